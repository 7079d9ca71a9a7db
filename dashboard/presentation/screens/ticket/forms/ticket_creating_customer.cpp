/*
 * Builds the customer section of the ticket creating form: a header with an optional button, and a
 * body that _renderCustomer throws away and builds again from _customer, _expanded and
 * _validating. Code that changes one of these has to render again for the change to show. Picking
 * and creating a customer go through callbacks in _d, and both end in chooseCustomer, which stores
 * the result and redraws. _renderCustomerField has to run before the first _renderCustomer, since
 * it makes _customerBody, which the render uses without a null check.
 */
#include <QToolButton>
#include <QVBoxLayout>

#include "dashboard/presentation/screens/ticket/forms/ticket_creating.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_form_parts.h"
#include "dashboard/presentation/widgets/customer/hidephonenumber.h"

namespace dashboard {

using namespace ticket_form;
using Strings = user_interface::DashboardStrings;

void TicketCreating::setExpanded(bool expanded) {
    _expanded = expanded;
    _renderCustomer();
}

// Keeps its own copy of the customer. The section's red marks are redone by the rebuild, while
// _renderRequired redoes those of the other required fields.
void TicketCreating::chooseCustomer(const core::Customer& customer) {
    _customer = customer;
    _renderCustomer();
    _renderRequired();
}

// Does nothing when no picker was supplied. The answer may arrive after the form has closed, so
// the callback holds a QPointer, which turns null when the form is destroyed, instead of a bare
// this.
void TicketCreating::_showCustomerList() {
    if (!_d.pickCustomer) return;
    QPointer<TicketCreating> self = this;
    _d.pickCustomer(this, [self](const core::Customer& customer) {
        if (self) self->chooseCustomer(customer);
    });
}

// Works like _showCustomerList: a newly created customer becomes the form's choice at once, unless
// the form is gone by then.
void TicketCreating::_showCustomerCreating() {
    if (!_d.createCustomer) return;
    QPointer<TicketCreating> self = this;
    _d.createCustomer(this, [self](const core::Customer& customer) {
        if (self) self->chooseCustomer(customer);
    });
}

QWidget* TicketCreating::_renderCustomerField(QWidget* parent) {
    const auto& s = ModuleLocalization::of(parent);
    auto* box = new QWidget(parent);
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    auto* headerRow = new QHBoxLayout;
    // The title is also kept in _headers; back() is the one just appended, and the stretch of 1
    // pushes a button to the right end.
    _headers << sectionHeader(s.customerInformation, box);
    headerRow->addWidget(_headers.back(), 1);
    // With exactly one of the two rights, its one button sits in the header.
    const bool create = _d.permissions.createCustomer, list = _d.permissions.listCustomer;
    // True when the two rights differ: create without list gives the "+" button, list without
    // create the search button. With both or neither no button is made here, which is why
    // _renderCustomer tests _headerButton before styling it.
    if (create != list) {
        _headerButton = new QToolButton(box);
        _headerButton->setObjectName(create ? QStringLiteral("CustomerCreatingIcon")
                                            : QStringLiteral("CustomerSearchingIcon"));
        _headerButton->setText(create ? QStringLiteral("+") : QStringLiteral("\U0001F50D"));
        _headerButton->setAutoRaise(true);
        connect(_headerButton, &QToolButton::clicked, this, [this, create] {
            if (create)
                _showCustomerCreating();
            else
                _showCustomerList();
        });
        headerRow->addWidget(_headerButton);
    }
    c->addLayout(headerRow);
    _customerBody = new QWidget(box);
    _customerBody->setObjectName(QStringLiteral("CustomerSection"));
    c->addWidget(_customerBody);
    return box;
}

void TicketCreating::_renderCustomer() {
    const auto& s = ModuleLocalization::of(this);
    // A widget does not accept a new layout while it has one, so the old layout goes first.
    // Deleting a layout leaves its widgets alive, so they are deleted separately. Only direct
    // children are listed, because each one takes its own children with it and a nested widget
    // would otherwise be deleted twice.
    delete _customerBody->layout();
    qDeleteAll(_customerBody->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    auto* c = new QVBoxLayout(_customerBody);
    c->setContentsMargins(0, 0, 0, 0);
    // missing is tested first, so _customer is not read when it is empty. A customer with a name
    // but no phone gives missing false and noPhone true: the header button stays unmarked while
    // the main phone field can still turn red.
    const bool missing = !_customer;
    const bool noPhone = missing || _customer->phone.empty();
    if (_headerButton)
        _headerButton->setStyleSheet(_validating && missing ? QStringLiteral("color: red;")
                                                            : QString());
    // up tells that the section is open now, and a click asks for the opposite: arrow(false) draws
    // a down arrow whose click calls setExpanded(true).
    const auto arrow = [&](bool up) {
        auto* b = new QToolButton(_customerBody);
        b->setObjectName(QStringLiteral("CustomerToggle"));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, up] { setExpanded(!up); });
        c->addWidget(b, 0, Qt::AlignHCenter);
    };
    // The closed section shows a note, the first phone if there is one, and the toggle. It returns
    // before the read-only fields are made, so those exist only while the section is open.
    if (!_expanded) {
        auto* note = new QLabel(_customerBody);
        note->setObjectName(QStringLiteral("CustomerNote"));
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        if (missing) {
            note->setText(s.noCustomerInformationYet);
            const bool red = _validating;
            note->setFont(user_interface::interFont(user_interface::sy(14), red ? 600 : 400));
            note->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
            c->addWidget(note);
        } else {
            note->setText(s.name + QStringLiteral(": ") + _customer->name);
            c->addWidget(note);
            if (!_customer->phone.empty()) {
                auto* line = new QHBoxLayout;
                line->addStretch(1);
                line->addWidget(new QLabel(s.phoneNumber + QStringLiteral(": "), _customerBody));
                line->addWidget(
                    new Hidephonenumber({.phone = _customer->firstPhone()}, _customerBody));
                line->addStretch(1);
                c->addLayout(line);
            }
        }
        arrow(false);
        return;
    }
    // Adds one disabled field to the body. required has three cases: nullopt for an entry that may
    // be blank, false for a required one without an error, true for a required one shown as
    // failing.
    const auto readOnly = [&](const char* name, const QString& label, const QString& hint,
                              const QString& value, std::optional<bool> required,
                              QWidget* view = nullptr) {
        Field::Params p;
        p.type = FieldType::text;
        p.label = label;
        p.hint = hint;
        p.enabled = false;
        p.value = value;
        p.requiredError = required;
        auto* f = new Field(std::move(p), view, _customerBody);
        f->setObjectName(QString::fromLatin1(name));
        c->addWidget(f);
    };
    // Gives an empty string when there is no customer or the list is too short: with one number,
    // phoneAt(0) is that number and phoneAt(1) is empty.
    const auto phoneAt = [&](std::size_t i) {
        return _customer && _customer->phone.size() > i ? _customer->phone[i] : QString();
    };
    const auto masked = [&](std::size_t i) -> QWidget* {
        const QString phone = phoneAt(i);
        // Built under the section, so it reads the agent's masking (alone it hid every digit).
        return phone.isEmpty()
                   ? nullptr
                   : new Hidephonenumber({.phone = phone, .fontSize = 16}, _customerBody);
    };
    readOnly("customerCode", s.customerCode, s.inputCustomerCode,
             _customer ? _customer->customerCode : QString(), std::nullopt);
    readOnly("customerName", s.customerName, s.inputCustomerName,
             _customer ? _customer->name : QString(),
             _validating && (missing || _customer->name.isEmpty()));
    // The value stays empty even when there is a number, because the number is shown by the masked
    // view instead.
    readOnly("mainPhone", s.mainPhoneNumber, s.inputMainPhoneNumber, QString(),
             _validating && noPhone, masked(0));
    readOnly("secondaryPhone", s.secondaryPhoneNumber, s.inputSecondaryPhoneNumber, QString(),
             std::nullopt, masked(1));
    readOnly("customerEmail", s.email, s.inputEmail, _customer ? _customer->email : QString(),
             std::nullopt);
    arrow(true);
}

}  // namespace dashboard
