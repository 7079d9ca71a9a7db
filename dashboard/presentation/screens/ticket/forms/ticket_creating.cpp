#include "dashboard/presentation/screens/ticket/forms/ticket_creating.h"

#include <QGraphicsColorizeEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_form_parts.h"
#include "dashboard/presentation/widgets/customer/hidephonenumber.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/keyboard_inset.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

using namespace ticket_form;
using Strings = user_interface::DashboardStrings;

namespace {

// Holds one row at its own height and lets it slide down inside itself, so that moving
// the row moves nothing around it.
class SlidingRow : public QWidget {
  public:
    explicit SlidingRow(QWidget* parent) : QWidget(parent), _row(new QWidget(this)) {
        _row->installEventFilter(this);
    }
    QWidget* row() const { return _row; }
    void setOffset(int offset) {
        _offset = offset;
        _row->move(0, offset);
    }
    QSize sizeHint() const override { return _row->sizeHint(); }
    QSize minimumSizeHint() const override { return _row->minimumSizeHint(); }

  protected:
    void resizeEvent(QResizeEvent*) override { _row->setGeometry(0, _offset, width(), height()); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The row's own layout asks again when its content changes.
        if (watched == _row && e->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::eventFilter(watched, e);
    }

  private:
    QWidget* _row;
    int _offset = 0;
};

// The fields checked before sending, in the order the first gap is looked for.
const QStringList& requiredOrder() {
    static const QStringList names = {"type",    "serviceCategory", "processUnit", "owner",
                                      "content", "priority",        "status"};
    return names;
}

qint64 firstId(const user_interface::PickerItems& items) {
    return items.isEmpty() ? -1 : items.first().id.toLongLong();
}

bool holds(const user_interface::PickerItems& items, qint64 id) {
    for (const auto& item : items)
        if (item.id.toLongLong() == id) return true;
    return false;
}

}  // namespace

TicketCreating::TicketCreating(Deps deps, Params params, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _p(std::move(params)), _items(_d.items) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("TicketCreating"));
    const auto& s = ModuleLocalization::of(parent ? parent : this);
    _customer = _p.customer;
    _expanded = _customer.has_value();
    if (_items) {
        const bool failed = _items->is<TicketItemsError>();
        _items->add(GetTicketItemsEvent{});
        if (failed) _items->add(GetTicketItemsEvent{});
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!_p.isBottomSheet) {
        auto* bar = new user_interface::AppbarCustom1(s.ticketCreating,
                                                      user_interface::Scale::current(), this);
        // A tap on the title bar goes back to the top.
        user_interface::onEvent(bar, QEvent::MouseButtonRelease, [this] { _scrollTo(0); });
        column->addWidget(bar);
    }
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    user_interface::keepFocusedVisible(_scroll);
    auto* body = new QWidget(_scroll);
    body->setObjectName(QStringLiteral("TicketCreatingBody"));
    auto* form = new QVBoxLayout(body);
    const int side = int(user_interface::sx(16));
    form->setContentsMargins(side, 0, side, 0);
    form->addWidget(_renderAppBar(body));
    form->addWidget(_renderCustomerField(body));
    form->addWidget(_renderTicketInfoField(body));
    form->addWidget(_renderCreateField(body));
    form->addStretch(1);
    _scroll->setWidget(body);
    column->addWidget(_scroll, 1);

    // The title of the section under the top edge stays there while the section scrolls.
    _sticky = sectionHeader(QString(), _scroll->viewport());
    _sticky->setObjectName(QStringLiteral("StickyHeader"));
    _sticky->hide();
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        _followBar(top);
        QLabel* current = nullptr;
        for (QLabel* h : _headers)
            if (h->mapTo(_scroll->widget(), QPoint(0, 0)).y() < top) current = h;
        _sticky->setVisible(current);
        if (!current) return;
        _sticky->setText(current->text());
        _sticky->setGeometry(0, 0, _scroll->viewport()->width(), current->height());
        _sticky->raise();
    });

    if (_items) {
        _takeDependentLists(_items->data());
        _items->listen(this, [this](const TicketItemsState& state) {
            _takeDependentLists(ticketItemsData(state));
            _renderOptions();
        });
    }
    _renderCustomer();
    _renderOptions();
    _renderRequired();
}

QList<QWidget*> TicketCreating::customerButtons() const {
    QList<QWidget*> out = _barButtons;
    if (_headerButton) out << _headerButton;
    return out;
}

user_interface::NormalTextFieldCsView* TicketCreating::field(const QString& name) const {
    return findChild<user_interface::NormalTextFieldCsView*>(name);
}

// ---- sections ------------------------------------------------------------------

QWidget* TicketCreating::_renderAppBar(QWidget* parent) {
    const auto& s = ModuleLocalization::of(parent);
    auto* slider = new SlidingRow(parent);
    slider->setObjectName(QStringLiteral("CustomerButtonsSection"));
    auto* box = slider->row();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, int(user_interface::sy(8)), 0, int(user_interface::sy(8)));
    if (!(_d.permissions.createCustomer && _d.permissions.listCustomer)) return slider;
    _bar = slider;
    auto* tint = new QGraphicsColorizeEffect(box);
    tint->setColor(QColor::fromRgba(user_interface::colors::brand));
    tint->setStrength(0);
    tint->setEnabled(false);
    box->setGraphicsEffect(tint);
    const auto add = [&](const QString& name, const QString& label, std::function<void()> tap) {
        auto* b = new user_interface::BoxButton({.onTap = std::move(tap), .label = label}, box);
        b->setObjectName(name);
        _barButtons << b;
        row->addWidget(b, 1);
    };
    add(QStringLiteral("CustomerCreatingButton"), s.customerCreating,
        [this] { _showCustomerCreating(); });
    add(QStringLiteral("CustomerSearchingButton"), s.customerSearching,
        [this] { _showCustomerList(); });
    return slider;
}

// While their section is pushed off the top the buttons go down with it, by up to 80,
// and fade into the accent colour, both in proportion to how far it has gone.
void TicketCreating::_followBar(int top) {
    if (!_bar || _bar->height() <= 0) return;
    const double gone = std::clamp(double(top - _bar->y()) / _bar->height(), 0.0, 1.0);
    if (gone == _barProgress) return;
    _barProgress = gone;
    auto* slider = static_cast<SlidingRow*>(_bar);
    slider->setOffset(int(gone * user_interface::sy(80)));
    auto* tint = static_cast<QGraphicsColorizeEffect*>(slider->row()->graphicsEffect());
    tint->setStrength(gone);
    tint->setEnabled(gone > 0);
}

QWidget* TicketCreating::_renderCustomerField(QWidget* parent) {
    const auto& s = ModuleLocalization::of(parent);
    auto* box = new QWidget(parent);
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    auto* headerRow = new QHBoxLayout;
    _headers << sectionHeader(s.customerInformation, box);
    headerRow->addWidget(_headers.back(), 1);
    // With exactly one of the two rights, its one button sits in the header.
    const bool create = _d.permissions.createCustomer, list = _d.permissions.listCustomer;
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
    delete _customerBody->layout();
    qDeleteAll(_customerBody->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    auto* c = new QVBoxLayout(_customerBody);
    c->setContentsMargins(0, 0, 0, 0);
    const bool missing = !_customer;
    const bool noPhone = missing || _customer->phone.empty();
    if (_headerButton)
        _headerButton->setStyleSheet(_validating && missing ? QStringLiteral("color: red;")
                                                            : QString());
    const auto arrow = [&](bool up) {
        auto* b = new QToolButton(_customerBody);
        b->setObjectName(QStringLiteral("CustomerToggle"));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, up] { setExpanded(!up); });
        c->addWidget(b, 0, Qt::AlignHCenter);
    };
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
    readOnly("mainPhone", s.mainPhoneNumber, s.inputMainPhoneNumber, QString(),
             _validating && noPhone, masked(0));
    readOnly("secondaryPhone", s.secondaryPhoneNumber, s.inputSecondaryPhoneNumber, QString(),
             std::nullopt, masked(1));
    readOnly("customerEmail", s.email, s.inputEmail, _customer ? _customer->email : QString(),
             std::nullopt);
    arrow(true);
}

QWidget* TicketCreating::_renderTicketInfoField(QWidget* parent) {
    const auto& s = ModuleLocalization::of(parent);
    auto* box = new QWidget(parent);
    _infoColumn = new QVBoxLayout(box);
    _infoColumn->setContentsMargins(0, 0, 0, 0);
    _infoColumn->setSpacing(int(user_interface::sy(12)));
    _headers << sectionHeader(s.ticketInformation, box);
    _infoColumn->addWidget(_headers.back());
    const TicketItemsData lists = _items ? _items->data() : TicketItemsData{};

    const auto text = [&](const char* name, const QString& label, const QString& hint,
                          QString TicketCreating::*value, bool multi) {
        auto* f = formField(QString::fromLatin1(name), FieldType::speakToText, label, hint, box);
        auto p = f->params();
        p.multi = multi;
        p.onChanged = [this, value](const QString& t) { this->*value = t; };
        f->setParams(p);
        return f;
    };
    const auto choice = [&](const char* name, const QString& label, const QString& hint,
                            user_interface::PickerItems items, qint64 initial,
                            std::function<void(qint64)> chosen) {
        auto* f = formField(QString::fromLatin1(name), FieldType::combobox, label, hint, box);
        auto p = f->params();
        p.items = std::move(items);
        if (initial != -1) p.selectedId = qlonglong(initial);
        p.onSelect = [chosen = std::move(chosen)](const QVariant& id) { chosen(id.toLongLong()); };
        f->setParams(p);
        return f;
    };

    _infoColumn->addWidget(
        text("name", s.ticketName, s.inputTicketName, &TicketCreating::_name, false));
    _infoColumn->addWidget(choice("type", s.ticketType, s.inputTicketType, itemsOf(lists.types),
                                  firstId(itemsOf(lists.types)),
                                  [this](qint64 id) { _idType = id; }));
    {
        auto* f = formField(QStringLiteral("followers"), FieldType::comboboxWithSearch, s.followers,
                            s.chooseFollowers, box);
        auto p = f->params();
        p.multi = true;
        p.items = itemsOf(lists.users);
        p.onMultiSelect = [this](const QList<int>& ids) {
            _followers = std::vector<qint64>(ids.begin(), ids.end());
        };
        f->setParams(p);
        _infoColumn->addWidget(f);
    }
    _infoColumn->addWidget(choice("serviceCategory", s.serviceCategory, s.chooseServiceCategory,
                                  itemsOf(lists.serviceCategories),
                                  firstId(itemsOf(lists.serviceCategories)),
                                  [this](qint64 id) { _onServiceCategorySelected(id); }));
    _infoColumn->addWidget(_choiceField(QStringLiteral("related")));
    _infoColumn->addWidget(_choiceField(QStringLiteral("reason")));
    const qint64 unit = _p.processUnit                ? _p.processUnit->id
                        : !_d.me.processUnits.empty() ? _d.me.processUnits.front().id
                                                      : -1;
    _infoColumn->addWidget(choice("processUnit", s.processUnit, s.chooseProcessUnit,
                                  itemsOf(lists.processUnits), unit,
                                  [this](qint64 id) { _onProcessUnitSelected(id); }));
    // The owner: the one given, else the agent when the form's unit is one of theirs.
    if (_p.userId)
        _pendingOwner = _p.userId;
    else if (_d.me.hasProcessUnit(_idProcessUnit))
        _pendingOwner = _d.me.id;
    _infoColumn->addWidget(_choiceField(QStringLiteral("owner")));

    auto* dates = new QHBoxLayout;
    const auto date = [&](const char* name, const QString& label, const QString& hint,
                          QString TicketCreating::*value) {
        auto* f = formField(QString::fromLatin1(name), FieldType::datePicker, label, hint, box);
        auto p = f->params();
        p.onDateTimeChanged = [this, value](std::optional<QDateTime> moment) {
            this->*value = momentText(moment);
        };
        f->setParams(p);
        dates->addWidget(f);
    };
    date("appointment", s.appointmentDate, s.chooseAppointmentDate, &TicketCreating::_dateAppoint);
    date("deadline", s.deadline, s.chooseDeadline, &TicketCreating::_dateDue);
    _infoColumn->addLayout(dates);
    _infoColumn->addWidget(
        text("content", s.content, s.inputTicketContent, &TicketCreating::_content, true));
    _attachments = new user_interface::FilesAndImagesPicker(
        {.onImagesChanged = [this](const QList<QFileInfo>& images) { _images = pathsOf(images); },
         .onFilesChanged = [this](const QList<QFileInfo>& files) { _files = pathsOf(files); },
         .pickImagesDialog = _p.pickImages,
         .pickFilesDialog = _p.pickFiles},
        box);
    _infoColumn->addWidget(_attachments);
    _infoColumn->addWidget(choice("priority", s.priority, s.choosePriority,
                                  itemsOf(lists.priorities), firstId(itemsOf(lists.priorities)),
                                  [this](qint64 id) { _idPriority = id; }));
    _infoColumn->addWidget(choice("contactChannel", s.feedbackChannel, s.chooseFeedbackChannel,
                                  itemsOf(lists.contactChannels), -1,
                                  [this](qint64 id) { _idContactChannel = id; }));
    _infoColumn->addWidget(choice("status", s.status, s.chooseStatus, itemsOf(lists.statuses), 1,
                                  [this](qint64 id) { _idStatus = id; }));
    _infoColumn->addWidget(
        text("solution", s.solution, s.inputSolution, &TicketCreating::_solution, true));
    return box;
}

// The three fields whose lists follow a choice above them.
user_interface::NormalTextFieldCsView* TicketCreating::_choiceField(const QString& name) {
    const auto& s = ModuleLocalization::of(this);
    QWidget* box = _infoColumn->parentWidget();
    if (name == QLatin1String("related")) {
        auto* f = formField(name, FieldType::combobox, s.relatedServiceCategories,
                            s.chooseRelatedServiceCategories, box);
        auto p = f->params();
        p.items = _related;
        p.onSelect = [this](const QVariant& id) {
            _onRelatedServiceCategorySelected(id.toLongLong());
        };
        f->setParams(p);
        f->setVisible(!_related.isEmpty());
        return f;
    }
    if (name == QLatin1String("reason")) {
        auto* f = formField(name, FieldType::combobox, s.serviceReason, s.chooseServiceReason, box);
        auto p = f->params();
        p.items = _reasons;
        p.onSelect = [this](const QVariant& id) { _idReason = id.toLongLong(); };
        f->setParams(p);
        f->setVisible(!_reasons.isEmpty());
        return f;
    }
    auto* f = formField(name, FieldType::comboboxWithSearch, s.owner, s.chooseOwner, box);
    auto p = f->params();
    p.items = _owners;
    p.onSelect = [this](const QVariant& id) { _idOwner = id.toLongLong(); };
    f->setParams(p);
    return f;
}

void TicketCreating::_clearChoice(const QString& name) {
    auto* old = field(name);
    if (!old) return;
    auto* fresh = _choiceField(name);
    delete _infoColumn->replaceWidget(old, fresh);
    delete old;
    _renderRequired();
}

QWidget* TicketCreating::_renderCreateField(QWidget* parent) {
    auto* slot = new QWidget(parent);
    _buttonSlot = new QVBoxLayout(slot);
    _buttonSlot->setContentsMargins(0, int(user_interface::sy(16)), 0,
                                    int(user_interface::sy(20)) + 75);
    _renderButton();
    return slot;
}

void TicketCreating::_renderButton() {
    delete _button;
    _button = new user_interface::BoxButton({.onTap = [this] { startCreating(); },
                                             .label = ModuleLocalization::of(this).create,
                                             .loading = _busy},
                                            _buttonSlot->parentWidget());
    _button->setObjectName(QStringLiteral("CreateTicket"));
    _buttonSlot->addWidget(_button);
}

// ---- lists and cascades ----------------------------------------------------------

void TicketCreating::_takeDependentLists(const TicketItemsData& data) {
    // Only the lists of this form's own choices count; another form's choice or a
    // reload that empties them leaves this form's lists as they are.
    if (data.relatedOf == _idServiceCategory && _idServiceCategory != -1)
        _related = itemsOf(data.relatedServiceCategories);
    if (_idRelated && data.reasonsOf == *_idRelated) _reasons = itemsOf(data.serviceReasons);
    if (data.ownersOf == _idProcessUnit && _idProcessUnit != -1) {
        _owners = itemsOf(data.processUnitOwners);
        if (_pendingOwner && holds(_owners, *_pendingOwner)) {
            _idOwner = *_pendingOwner;
            _pendingOwner.reset();
            if (auto* f = field(QStringLiteral("owner"))) {
                auto p = f->params();
                p.items = _owners;
                p.selectedId = qlonglong(_idOwner);
                // A new field applies the initial choice after its first frame.
                auto* fresh = new Field(std::move(p), nullptr, _infoColumn->parentWidget());
                fresh->setObjectName(QStringLiteral("owner"));
                delete _infoColumn->replaceWidget(f, fresh);
                delete f;
            }
        }
    }
}

void TicketCreating::_renderOptions() {
    if (!_items) return;
    const auto& lists = _items->data();
    setItems(this, QStringLiteral("type"), itemsOf(lists.types));
    setItems(this, QStringLiteral("followers"), itemsOf(lists.users));
    setItems(this, QStringLiteral("serviceCategory"), itemsOf(lists.serviceCategories));
    setItems(this, QStringLiteral("processUnit"), itemsOf(lists.processUnits));
    setItems(this, QStringLiteral("priority"), itemsOf(lists.priorities));
    setItems(this, QStringLiteral("contactChannel"), itemsOf(lists.contactChannels));
    setItems(this, QStringLiteral("status"), itemsOf(lists.statuses));
    setItems(this, QStringLiteral("related"), _related);
    setItems(this, QStringLiteral("reason"), _reasons);
    setItems(this, QStringLiteral("owner"), _owners);
    if (auto* f = field(QStringLiteral("related"))) f->setVisible(!_related.isEmpty());
    if (auto* f = field(QStringLiteral("reason"))) f->setVisible(!_reasons.isEmpty());
}

void TicketCreating::_onServiceCategorySelected(qint64 id) {
    if (id == _idServiceCategory) return;
    _idServiceCategory = id;
    // The choices below belong to the category before: they go with it.
    _idRelated.reset();
    _idReason.reset();
    _related.clear();
    _reasons.clear();
    _clearChoice(QStringLiteral("related"));
    _clearChoice(QStringLiteral("reason"));
    if (_items) _items->add(GetRelatedServiceCategoriesEvent{id});
}

void TicketCreating::_onRelatedServiceCategorySelected(qint64 id) {
    if (_idRelated == id) return;
    _idRelated = id;
    _idReason.reset();
    _reasons.clear();
    _clearChoice(QStringLiteral("reason"));
    if (_items) _items->add(GetServiceReasonsEvent{id});
}

void TicketCreating::_onProcessUnitSelected(qint64 id) {
    if (id == _idProcessUnit) return;
    _idProcessUnit = id;
    _idOwner = -1;
    _owners.clear();
    _clearChoice(QStringLiteral("owner"));
    if (_items) _items->add(GetProcessUnitOwnersEvent{id});
}

// ---- customer ----------------------------------------------------------------------

void TicketCreating::setExpanded(bool expanded) {
    _expanded = expanded;
    _renderCustomer();
}

void TicketCreating::chooseCustomer(const core::Customer& customer) {
    _customer = customer;
    _renderCustomer();
    _renderRequired();
}

void TicketCreating::_showCustomerList() {
    if (!_d.pickCustomer) return;
    QPointer<TicketCreating> self = this;
    _d.pickCustomer(this, [self](const core::Customer& customer) {
        if (self) self->chooseCustomer(customer);
    });
}

void TicketCreating::_showCustomerCreating() {
    if (!_d.createCustomer) return;
    QPointer<TicketCreating> self = this;
    _d.createCustomer(this, [self](const core::Customer& customer) {
        if (self) self->chooseCustomer(customer);
    });
}

// ---- sending -----------------------------------------------------------------------

TicketCreatingEntity TicketCreating::entity() const {
    TicketCreatingEntity e;
    if (_customer) {
        e.idCustomer = _customer->id;
        e.customerPhone = _customer->firstPhone();
        e.customerName = _customer->name;
        e.customerAddress = _customer->address;
    }
    e.name = _name;
    e.idType = _idType;
    e.idFollowers = _followers;
    e.idServiceCategory = _idServiceCategory;
    e.idRelated = _idRelated;
    e.idServiceReason = _idReason;
    e.idProcessUnit = _idProcessUnit;
    e.idOwner = _idOwner;
    e.dateDue = _dateDue;
    e.dateAppoint = _dateAppoint;
    e.content = _content;
    e.idPriority = _idPriority;
    e.idContactChannel = _idContactChannel;
    e.idStatus = _idStatus;
    e.solution = _solution;
    if (!_files.isEmpty()) e.files = _files;
    if (!_images.isEmpty()) e.images = _images;
    return e;
}

bool TicketCreating::_missing(const QString& name) const {
    if (name == QLatin1String("content")) return _content.isEmpty();
    const qint64 id = name == QLatin1String("type")              ? _idType
                      : name == QLatin1String("serviceCategory") ? _idServiceCategory
                      : name == QLatin1String("processUnit")     ? _idProcessUnit
                      : name == QLatin1String("owner")           ? _idOwner
                      : name == QLatin1String("priority")        ? _idPriority
                                                                 : _idStatus;
    if (id == -1) return true;
    // A choice its field cannot show (the agent's own unit missing from the units offered,
    // say) leaves the field blank: to the agent it is no choice, so it is asked for.
    const auto* f = field(name);
    return f && !holds(f->params().items, id);
}

void TicketCreating::_renderRequired() {
    for (const QString& name : requiredOrder())
        setRequired(this, name, _validating && _missing(name));
}

void TicketCreating::startCreating() {
    if (_busy) return;
    const bool noCustomer = !_customer || _customer->phone.empty();
    QString gap;
    for (const QString& name : requiredOrder()) {
        if (_missing(name)) {
            gap = name;
            break;
        }
    }
    if (!noCustomer && gap.isEmpty()) {
        // Every entry is there now: no field stays marked while the ticket goes out (or
        // after a failed send, when the entries are kept).
        _renderRequired();
        foundation::spawn(_create());
        return;
    }
    user_interface::MyToast::show(ModuleLocalization::of(this).pleaseCompletelyFillInTheRequired,
                                  user_interface::MyToastType::fail);
    _validating = true;
    if (noCustomer) _expanded = true;
    _renderCustomer();
    _renderRequired();
    if (noCustomer) {
        _scrollTo(0);
        return;
    }
    if (auto* f = field(gap))
        _scrollTo(f->mapTo(_scroll->widget(), QPoint(0, 0)).y() - int(user_interface::sy(76)));
}

void TicketCreating::_scrollTo(int y) {
    auto* bar = _scroll->verticalScrollBar();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(320);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setEndValue(qBound(bar->minimum(), y, bar->maximum()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<> TicketCreating::_create() {
    const auto alive = foundation::guard(this);
    QPointer<core::AppBloc> app = _d.app;
    _busy = true;
    _renderButton();
    bool done = false;
    try {
        const core::Ticket created = co_await _d.repository->createNewTicket(entity());
        done = true;
        // The lists follow whether or not the form is still open.
        if (app) app->add(core::GoToMyCreatedTicket{});
        if (alive) {
            if (_p.onCreated) {
                auto onCreated = _p.onCreated;
                foundation::Navigator::closeRouteOf(this);
                onCreated(created);
            } else if (_d.showCreated) {
                _d.showCreated(this, created);
            }
        }
    } catch (...) {
    }
    toastOutcome(done, done ? &Strings::ticketHasBeenCreatedSuccessfully : &Strings::unachievable);
    if (!alive) co_return;
    _busy = false;
    _renderButton();
}

}  // namespace dashboard

#include "moc_ticket_creating.cpp"
