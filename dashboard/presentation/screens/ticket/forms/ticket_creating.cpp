/*
 * Builds the ticket form as one scrolling column: customer buttons, customer section, ticket
 * fields and the create button. Each field writes its value into a member through a callback, so
 * the ticket's data gathers in the form object rather than being read back from the widgets. Lists
 * come from the optional items bloc, once while building and again on each state change. Scrolling
 * drives two effects from the same signal: the customer buttons slide and tint, and a pinned copy
 * of the current section title appears. The section builders run before the scroll handler is
 * connected, since it reads the titles and the button row they register.
 */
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
    // The row sits in no layout, so this widget places it by hand and watches its events to learn
    // when its size needs change.
    explicit SlidingRow(QWidget* parent) : QWidget(parent), _row(new QWidget(this)) {
        _row->installEventFilter(this);
    }
    QWidget* row() const { return _row; }
    void setOffset(int offset) {
        // Remembered as well as applied, because resizeEvent places the row again and would
        // otherwise put it back at 0.
        _offset = offset;
        _row->move(0, offset);
    }
    // Both hints are passed on from the row, so the surrounding layout reserves the height the row
    // needs, whatever the offset.
    QSize sizeHint() const override { return _row->sizeHint(); }
    QSize minimumSizeHint() const override { return _row->minimumSizeHint(); }

  protected:
    // The row keeps the full height even when shifted; the part pushed below this widget's edge is
    // clipped, as with any child widget.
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

// The id a field preselects when its first entry is the default; -1 for an empty list, which the
// choice fields read as no preselection.
qint64 firstId(const user_interface::PickerItems& items) {
    return items.isEmpty() ? -1 : items.first().id.toLongLong();
}

}  // namespace

TicketCreating::TicketCreating(Deps deps, Params params, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _p(std::move(params)), _items(_d.items) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("TicketCreating"));
    const auto& s = ModuleLocalization::of(parent ? parent : this);
    _customer = _p.customer;
    // The customer section starts open only when a customer was handed in.
    _expanded = _customer.has_value();
    if (_items) {
        // The error state is read before the first event is sent, since handling that event may
        // already change the state. After a failure the event goes out twice, otherwise once.
        const bool failed = _items->is<TicketItemsError>();
        _items->add(GetTicketItemsEvent{});
        if (failed) _items->add(GetTicketItemsEvent{});
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title bar belongs to the page version only; in a sheet the column starts with the scroll
    // area.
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
    // The order of these calls is the order on screen, and the section titles are collected along
    // the way. The scroll handler below depends on that top-to-bottom order.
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
        // The last title above the edge wins, which works because the list runs from top to
        // bottom. With titles at 120 and 400, a scroll of 120 pins nothing, 300 pins the first and
        // 450 the second.
        for (QLabel* h : _headers)
            if (h->mapTo(_scroll->widget(), QPoint(0, 0)).y() < top) current = h;
        _sticky->setVisible(current);
        // With no title past the edge there is nothing to copy, and the label has just been
        // hidden.
        if (!current) return;
        _sticky->setText(current->text());
        // Width and height are taken anew on each scroll step, so the pinned copy follows a
        // resized viewport and the title it stands for.
        _sticky->setGeometry(0, 0, _scroll->viewport()->width(), current->height());
        _sticky->raise();
    });

    if (_items) {
        // The dependent lists are taken in before the first _renderOptions call below, and the
        // listener keeps the same order for each later state.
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

// Combines the top row's buttons with the one in the customer header, where there is one; without
// the rights for the top row, its part of the list is empty.
QList<QWidget*> TicketCreating::customerButtons() const {
    QList<QWidget*> out = _barButtons;
    if (_headerButton) out << _headerButton;
    return out;
}

// Searches all descendants by object name and type; a name that matches no such field gives null,
// so callers must test the result.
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
    // Both rights are needed for the buttons. Without them an empty row is returned and _bar stays
    // null, which also switches off _followBar.
    if (!(_d.permissions.createCustomer && _d.permissions.listCustomer)) return slider;
    _bar = slider;
    // The effect starts disabled because an enabled one would render the buttons through an extra
    // pass even at strength 0. _followBar turns it on once the row begins to leave.
    auto* tint = new QGraphicsColorizeEffect(box);
    tint->setColor(QColor::fromRgba(user_interface::colors::brand));
    tint->setStrength(0);
    tint->setEnabled(false);
    // The widget takes ownership of the effect, and _followBar fetches it back from there instead
    // of keeping a pointer.
    box->setGraphicsEffect(tint);
    // Each button gets an equal share of the width and is also kept in _barButtons, from which
    // customerButtons answers.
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
    // There is nothing to move without the rights, and before the first layout the height may be
    // 0, which must not become a divisor.
    if (!_bar || _bar->height() <= 0) return;
    // With the section at 0 and 60 high, a scroll of 30 gives 0.5: the row drops by half of the
    // scaled 80 and the tint has half strength. The section's own position and height do not
    // change as the row slides, so the result does not feed back into itself.
    const double gone = std::clamp(double(top - _bar->y()) / _bar->height(), 0.0, 1.0);
    // Clamping yields exactly 0 or 1 outside the section, so scrolling further down the form ends
    // here without repainting the buttons.
    if (gone == _barProgress) return;
    _barProgress = gone;
    // Both unchecked casts rely on _renderAppBar: it sets _bar only to a SlidingRow, and in that
    // same case gives the row its colorize effect. Another widget or effect there would break
    // this.
    auto* slider = static_cast<SlidingRow*>(_bar);
    slider->setOffset(int(gone * user_interface::sy(80)));
    auto* tint = static_cast<QGraphicsColorizeEffect*>(slider->row()->graphicsEffect());
    tint->setStrength(gone);
    tint->setEnabled(gone > 0);
}

QWidget* TicketCreating::_renderTicketInfoField(QWidget* parent) {
    const auto& s = ModuleLocalization::of(parent);
    auto* box = new QWidget(parent);
    _infoColumn = new QVBoxLayout(box);
    _infoColumn->setContentsMargins(0, 0, 0, 0);
    _infoColumn->setSpacing(int(user_interface::sy(12)));
    _headers << sectionHeader(s.ticketInformation, box);
    _infoColumn->addWidget(_headers.back());
    // A copy of the lists as they are now, empty without a bloc; entries that arrive later reach
    // the form through the listener.
    const TicketItemsData lists = _items ? _items->data() : TicketItemsData{};

    // Makes a text field bound to one QString member: the member pointer is captured, and each
    // edit stores the whole text there.
    const auto text = [&](const char* name, const QString& label, const QString& hint,
                          QString TicketCreating::*value, bool multi) {
        auto* f = formField(QString::fromLatin1(name), FieldType::speakToText, label, hint, box);
        // The parameters are read, changed and set again, so whatever formField put in them, such
        // as label and hint, is kept.
        auto p = f->params();
        p.multi = multi;
        p.onChanged = [this, value](const QString& t) { this->*value = t; };
        f->setParams(p);
        return f;
    };
    // Makes a single-choice field. An initial id of -1 leaves it without a selection; any other id
    // is preselected, and later choices go to the `chosen` callback.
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
    // The first type in the list is the default, so with an empty list the field starts without
    // one.
    _infoColumn->addWidget(choice("type", s.ticketType, s.inputTicketType, itemsOf(lists.types),
                                  firstId(itemsOf(lists.types)),
                                  [this](qint64 id) { _idType = id; }));
    {
        auto* f = formField(QStringLiteral("followers"), FieldType::comboboxWithSearch, s.followers,
                            s.chooseFollowers, box);
        auto p = f->params();
        p.multi = true;
        p.items = itemsOf(lists.users);
        // Each report replaces the whole selection. Once the user has touched the field, clearing
        // it leaves an empty list, which differs from the unset optional of a field never used.
        p.onMultiSelect = [this](const QList<int>& ids) {
            _followers = std::vector<qint64>(ids.begin(), ids.end());
        };
        f->setParams(p);
        _infoColumn->addWidget(f);
    }
    // This choice has its own handler instead of a plain assignment, because the related category
    // and the reason depend on it.
    _infoColumn->addWidget(choice("serviceCategory", s.serviceCategory, s.chooseServiceCategory,
                                  itemsOf(lists.serviceCategories),
                                  firstId(itemsOf(lists.serviceCategories)),
                                  [this](qint64 id) { _onServiceCategorySelected(id); }));
    _infoColumn->addWidget(_choiceField(QStringLiteral("related")));
    _infoColumn->addWidget(_choiceField(QStringLiteral("reason")));
    // The unit passed in comes first, then the first of the agent's own units, else none. An agent
    // with units 7 and 9 and no unit passed in starts with 7.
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
    // Added like the related and reason fields, through _choiceField, because its entries depend
    // on another choice: the handling unit.
    _infoColumn->addWidget(_choiceField(QStringLiteral("owner")));

    // Both dates share one row, and each stores its moment as text in its own member, converted by
    // momentText.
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
    // The picker's two callbacks each replace the stored list with the paths of the current
    // selection, so a removed attachment leaves the member too. The dialogs come from the form's
    // parameters.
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
    // No contact channel is preselected: -1 is passed, and the member is an optional that starts
    // unset.
    _infoColumn->addWidget(choice("contactChannel", s.feedbackChannel, s.chooseFeedbackChannel,
                                  itemsOf(lists.contactChannels), -1,
                                  [this](qint64 id) { _idContactChannel = id; }));
    // Status id 1 is asked for by value, not as the first entry, so the default does not depend on
    // the order of the list.
    _infoColumn->addWidget(choice("status", s.status, s.chooseStatus, itemsOf(lists.statuses), 1,
                                  [this](qint64 id) { _idStatus = id; }));
    _infoColumn->addWidget(
        text("solution", s.solution, s.inputSolution, &TicketCreating::_solution, true));
    return box;
}

QWidget* TicketCreating::_renderCreateField(QWidget* parent) {
    auto* slot = new QWidget(parent);
    _buttonSlot = new QVBoxLayout(slot);
    // The last 75 is added after scaling, so that part of the space under the button is the same
    // at every scale.
    _buttonSlot->setContentsMargins(0, int(user_interface::sy(16)), 0,
                                    int(user_interface::sy(20)) + 75);
    _renderButton();
    return slot;
}

// Replaces the button so that its label and loading look match the current language and _busy. On
// the first call _button is null and the delete does nothing. The slot layout must exist already,
// since it supplies the parent; _renderCreateField therefore creates it first.
void TicketCreating::_renderButton() {
    delete _button;
    _button = new user_interface::BoxButton({.onTap = [this] { startCreating(); },
                                             .label = ModuleLocalization::of(this).create,
                                             .loading = _busy},
                                            _buttonSlot->parentWidget());
    _button->setObjectName(QStringLiteral("CreateTicket"));
    _buttonSlot->addWidget(_button);
}

}  // namespace dashboard

#include "moc_ticket_creating.cpp"
