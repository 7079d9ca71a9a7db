/*
 * Builds the form for a new table reservation and sends it to the booking bloc. Choices narrow
 * step by step: a restaurant asks for its halls, a hall and a time ask for the tables, and each
 * answer returns through _onItems, which rebuilds only the fields whose data changed. The chosen
 * values live in the page's own members, not in the widgets, so a field can be deleted and made
 * again without losing them. Create checks those members, fills one entity from them and locks
 * itself through _creating until _onBookingState sees the outcome.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/booking/booking_creating.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/booking/booking_bloc.h"
#include "dashboard/presentation/blocs/booking_items/booking_items_bloc.h"
#include "dashboard/presentation/widgets/creating_form/customer_form_part.h"
#include "dashboard/presentation/widgets/creating_form/form_sections.h"
#include "dashboard/presentation/widgets/selectors/tables_selector.h"
#include "dashboard/utils/booking_rules.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

using user_interface::NormalTextField;
using user_interface::NormalTextFieldType;

// The order of the records is kept, so comparing two results notices added, removed and reordered
// records, but not a changed name under the same id.
template <class T>
std::vector<qint64> idsOf(const std::vector<T>& records) {
    std::vector<qint64> out;
    for (const T& r : records) out.push_back(r.id);
    return out;
}

// Asks for the date and then the time, and reports both in a single call to done. The time picker
// opens whatever the first one answered, so either value may arrive empty.
void kitPickTime(QWidget* context, QDateTime current,
                 std::function<void(std::optional<QDate>, std::optional<QTime>)> done) {
    const auto& t = ModuleLocalization::of(context);
    const QDate today = QDate::currentDate();
    QPointer<QWidget> alive(context);
    // The bounds are today and 1 January two years on, which puts the far one between just over
    // one year and two years ahead.
    user_interface::DateTimePickers::pickDate(
        context, current.date(), today, QDate(today.year() + 2, 1, 1), t.choose,
        [alive, current, done, confirm = t.choose](std::optional<QDate> date) {
            // The page may be destroyed while the date picker is open, and the second picker needs
            // it as its context.
            if (!alive) return;
            user_interface::DateTimePickers::pickTime(
                alive, current.time(), confirm,
                [date, done](std::optional<QTime> time) { done(date, time); });
        });
}

}  // namespace

BookingCreating::BookingCreating(Deps deps, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("BookingCreating"));
    // Both defaults must be in place before the lines below, which call now without testing it;
    // pickTime is later called the same way.
    if (!_d.now) _d.now = [] { return QDateTime::currentDateTime(); };
    if (!_d.pickTime) _d.pickTime = kitPickTime;
    _bookingTime = booking_rules::initialTime(_d.now());
    _build();
    if (_d.items) {
        const auto& d = _d.items->data();
        // The lists are asked again whenever the form finds them missing.
        if (_d.items->is<BookingItemsError>() || d.restaurants.empty() || d.statuses.empty())
            _d.items->add(GetBookingItemsEvent{});
        // Run once by hand for the data already held, while the listener covers later states. It
        // fills fields that _build creates, so _build has to come first.
        _onItems(d);
        _d.items->listen(this, [this](const BookingItemsState&) { _onItems(_d.items->data()); });
    }
    if (_d.bookings)
        _d.bookings->listen(this, [this](const BookingBloc::State&) { _onBookingState(); });
}

BookingCreating::~BookingCreating() {
    // Leaving: the shared holder drops its halls and tables.
    if (_d.items) _d.items->add(RefreshBookingItemsEvent{});
}

// The hall field is kept apart from _fields because it is deleted and rebuilt with the halls. The
// result can be null, for the hall while no halls are shown and for any name that was never
// inserted.
NormalTextField* BookingCreating::field(const QString& name) const {
    if (name == QLatin1String("hall")) return _hallField;
    return _fields.value(name);
}

QWidget* BookingCreating::createButton() const { return _createButton; }

// Makes a text field that writes each change straight into slot, which has to live as long as the
// field; the callers pass members of this page. A slot is empty only until the first change: text
// typed and then erased leaves an empty string, which is why required values are tested with
// isGiven and not just for presence.
NormalTextField* BookingCreating::_textField(const QString& name, const QString& label,
                                             const QString& hint, std::optional<QString>* slot,
                                             bool required, bool numeric, bool multi, bool speak) {
    NormalTextField::Params p;
    p.type = speak ? NormalTextFieldType::speakToText : NormalTextFieldType::textWIcon;
    p.label = label;
    p.hint = hint;
    p.multi = multi;
    if (required) p.requiredError = false;
    // Counts call up the number keys and are kept as typed.
    if (numeric) p.keyboardType = Qt::ImhFormattedNumbersOnly;
    p.onChanged = [this, slot, required](const QString& s) {
        *slot = s;
        // After a failed attempt the mark goes as soon as the value is given.
        if (required && _showErrors) _renderErrors();
    };
    auto* f = new NormalTextField(std::move(p), this);
    f->setObjectName(name);
    _fields.insert(name, f);
    return f;
}

// Creates the widgets from top to bottom. Several members have to exist before later steps use
// them: _pins before the first section, _eventSlot before setEvent, and _createSlot before
// _renderCreateButton.
void BookingCreating::_build() {
    const auto& t = ModuleLocalization::of(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(_scroll);
    auto* body = new QWidget(_scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    _pins = new PinnedSectionHeaders(_scroll);
    _customer = new CustomerFormPart(this, _scroll, _pins);
    // The customer part can turn the marks on for the whole form, so the fields of this page are
    // marked along with its own.
    _customer->setOnShowErrors([this] {
        _showErrors = true;
        _renderErrors();
    });
    column->addWidget(_customer->actionRow());
    column->addWidget(_customer->section());

    // Adds a titled section and returns the inner column for the caller to fill. The widget placed
    // on top is the one _pins gives back for the header, not the header itself. A caller that
    // wants to add to the header passes a pointer to receive it.
    const auto section = [&](const QString& title, FormSectionHeader** header) {
        auto* s = new QWidget(body);
        auto* c = new QVBoxLayout(s);
        c->setContentsMargins(0, 0, 0, 0);
        auto* h = new FormSectionHeader(title, s);
        c->addWidget(_pins->add(s, h));
        if (header) *header = h;
        column->addWidget(s);
        auto* inner = new QVBoxLayout;
        inner->setContentsMargins(16, 8, 16, 8);
        inner->setSpacing(12);
        c->addLayout(inner);
        return inner;
    };

    // Reservation information.
    _infoColumn = section(t.reservationInformation, nullptr);
    {
        NormalTextField::Params p;
        p.type = NormalTextFieldType::combobox;
        p.label = t.restaurant;
        p.hint = t.chooseRestaurant;
        p.requiredError = false;
        p.onSelect = [this](const QVariant& id) { selectRestaurant(id.toString()); };
        if (_d.items && !_d.items->data().restaurants.empty())
            p.selectedId = _d.items->data().restaurants.front().id;
        auto* f = new NormalTextField(std::move(p), body);
        f->setObjectName(QStringLiteral("restaurant"));
        _fields.insert(QStringLiteral("restaurant"), f);
        _infoColumn->addWidget(f);
    }
    _tablesBlock = new QWidget(body);
    _tablesBlock->setObjectName(QStringLiteral("TablesAndTime"));
    {
        auto* c = new QVBoxLayout(_tablesBlock);
        c->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(
            t.tablesAndTime + QStringLiteral(" <span style='color:red'>*</span>"), _tablesBlock);
        c->addWidget(title);
        _timeLabel = new QLabel(_tablesBlock);
        _timeLabel->setObjectName(QStringLiteral("BookingTime"));
        _timeLabel->setCursor(Qt::PointingHandCursor);
        _timeLabel->setAlignment(Qt::AlignCenter);
        // A QLabel has no clicked signal, so the page watches the label's mouse events in
        // eventFilter.
        _timeLabel->installEventFilter(this);
        c->addWidget(_timeLabel);
        // Stays empty until _onItems has tables to offer and puts a selector here.
        _selectorSlot = new QVBoxLayout;
        c->addLayout(_selectorSlot);
    }
    _infoColumn->addWidget(_tablesBlock);
    // Time and tables mean nothing without a hall, so the block stays hidden until selectHall
    // shows it.
    _tablesBlock->hide();
    _renderTimeLabel();

    // Extra information.
    auto* extra = section(t.extraInformation, nullptr);
    extra->addWidget(_textField(QStringLiteral("guests"), t.guestNumber, t.inputGuestNumber,
                                &_guests, true, true, false, false));
    extra->addWidget(_textField(QStringLiteral("duration"), t.lastHour, t.inputHours, &_duration,
                                true, true, false, false));
    {
        NormalTextField::Params p;
        p.type = NormalTextFieldType::combobox;
        p.label = t.status;
        p.hint = t.chooseStatus;
        p.requiredError = false;
        p.onSelect = [this](const QVariant& id) {
            _statusId = id.toLongLong();
            _marksLater();
        };
        if (_d.items && !_d.items->data().statuses.empty())
            p.selectedId =
                QVariant::fromValue(_d.items->data().statuses.front().id.to_number<qint64>());
        auto* f = new NormalTextField(std::move(p), body);
        f->setObjectName(QStringLiteral("status"));
        _fields.insert(QStringLiteral("status"), f);
        extra->addWidget(f);
    }
    extra->addWidget(_textField(QStringLiteral("staff"), t.staffInCharge,
                                t.inputNameOfStaffInCharge, &_refCode, false, false, false, true));
    extra->addWidget(_textField(QStringLiteral("promotions"), t.promotions, t.inputPromotions,
                                &_promotions, false, false, true, true));
    extra->addWidget(
        _textField(QStringLiteral("note"), t.note, t.inputNote, &_note, false, false, true, true));

    // Event.
    FormSectionHeader* eventHeader = nullptr;
    _eventSlot = section(t.event, &eventHeader);
    auto* eventSwitch = new QCheckBox(eventHeader);
    eventSwitch->setObjectName(QStringLiteral("EventSwitch"));
    connect(eventSwitch, &QCheckBox::toggled, this, [this](bool on) { setEvent(on); });
    eventHeader->setTrailing(eventSwitch);
    // An unchecked box does not emit toggled for its starting state, so the hint has to be put in
    // by a direct call.
    setEvent(false);

    // Create.
    auto* panel = new QWidget(body);
    auto* pc = new QVBoxLayout(panel);
    pc->setContentsMargins(16, 8, 16, 8);
    auto* sms = new QCheckBox(t.sendMessage, panel);
    sms->setObjectName(QStringLiteral("SendMessage"));
    connect(sms, &QCheckBox::toggled, this, [this](bool on) { _sendSms = on; });
    pc->addWidget(sms);
    _createSlot = new QVBoxLayout;
    pc->addLayout(_createSlot);
    column->addWidget(panel);
    column->addStretch(1);
    // The scroll area takes ownership of body, and Qt wants the layout to be set on it before this
    // call.
    _scroll->setWidget(body);
    _renderCreateButton();
}

bool BookingCreating::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _timeLabel && event->type() == QEvent::MouseButtonRelease) pickTime();
    return QWidget::eventFilter(watched, event);
}

// Swaps the section's content between the event fields and a hint. Only widgets are deleted: the
// fields work on _event through a pointer, and _event belongs to the page, so it is not cleared
// here when the switch goes off.
void BookingCreating::setEvent(bool on) {
    _isEvent = on;
    const auto& t = ModuleLocalization::of(this);
    delete _eventFields;
    delete _eventHint;
    if (on) {
        _eventFields = new BookingEventFields(&_event, t, _eventSlot->parentWidget());
        _eventSlot->addWidget(_eventFields);
    } else {
        _eventHint = new QLabel(t.eventReservationHint, _eventSlot->parentWidget());
        _eventHint->setWordWrap(true);
        _eventHint->setAlignment(Qt::AlignCenter);
        _eventSlot->addWidget(_eventHint);
    }
}

void BookingCreating::_marksLater() {
    // After the first failed attempt the marks follow the choices (a turn later: a field
    // is not rebuilt inside its own callback).
    if (!_showErrors) return;
    // With this as the context, the call is dropped if the page is destroyed before the next turn
    // of the event loop.
    QTimer::singleShot(0, this, [this] { _renderErrors(); });
}

void BookingCreating::selectRestaurant(const QString& id) {
    // Choosing the same restaurant again keeps the hall and tables. The first choice always gets
    // past this, since an empty optional equals no id.
    if (_restaurantId == id) return;
    // Can stand before the assignments because the marks are drawn a turn later, when the new
    // values are already in place.
    _marksLater();
    // A new restaurant: its halls and tables are asked; the old hall and tables go.
    _restaurantId = id;
    _hallId.reset();
    _tableIds.clear();
    _tablesBlock->hide();
    if (_d.items) _d.items->add(GetHallEvent{id});
}

// Unlike selectRestaurant, this does not skip a repeated choice: picking the same hall again
// clears the tables and asks for them anew.
void BookingCreating::selectHall(qint64 id) {
    _marksLater();
    _tableIds.clear();
    _hallId = id;
    // The chosen tables have just been cleared, so an earlier change of time has nothing left to
    // drop and must not act on the coming answer.
    _timeChanged = false;
    _tablesBlock->show();
    _askTables();
}

// Sets the ids only and leaves a selector already on screen as it is; the next one built by
// _onItems starts from them.
void BookingCreating::setTableIds(std::vector<qint64> ids) { _tableIds = std::move(ids); }

void BookingCreating::_askTables() {
    // Tables depend on restaurant, hall and time together. The time is always set, so only the
    // other two can hold the request back.
    if (!_d.items || !_restaurantId || !_hallId) return;
    _d.items->add(GetTableEvent{*_restaurantId, *_hallId, _bookingTime});
}

// Lets the user choose a new time and applies it unless it has passed. The answer may come after
// the page is closed, so it is reached through a guarded pointer.
void BookingCreating::pickTime() {
    QPointer<BookingCreating> self(this);
    _d.pickTime(this, _bookingTime, [self](std::optional<QDate> date, std::optional<QTime> time) {
        if (!self) return;
        const auto& t = ModuleLocalization::of(self);
        const booking_rules::Picked p = booking_rules::picked(self->_bookingTime, date, time);
        // Compared with the clock at the moment of the answer, since time runs on while the
        // pickers are open. A value equal to now still passes.
        if (p.value < self->_d.now()) {
            user_interface::MyToast::show(t.bookingTimePassed, user_interface::MyToastType::fail);
            return;
        }
        if (p.rounded)
            user_interface::MyToast::show(
                t.timeRoundedTo(p.value.toString(QStringLiteral("HH:mm"))));
        self->_applyTime(p.value);
    });
}

void BookingCreating::_applyTime(const QDateTime& value) {
    _bookingTime = value;
    _renderTimeLabel();
    // Has to be set before the tables are asked, because _onItems reads it when the answer
    // arrives. Until then the chosen tables are kept.
    _timeChanged = true;
    _askTables();
}

void BookingCreating::_renderTimeLabel() {
    _timeLabel->setText(
        QStringLiteral("<span style='font-size:20px;font-weight:600;color:%1'>%2</span>")
            .arg(QColor::fromRgba(user_interface::colors::brand).name(),
                 _bookingTime.toString(QStringLiteral("dd/MM/yyyy - HH:mm"))));
}

// Brings the form in line with the bloc's data and runs on every state, so each part first
// compares old with new. Without that, a state with the same lists would rebuild fields the user
// is working in.
void BookingCreating::_onItems(const BookingItemsData& d) {
    const auto& t = ModuleLocalization::of(this);
    const auto itemsOf = [](const auto& records, auto idOf) {
        user_interface::PickerItems items;
        for (const auto& r : records)
            items.append(user_interface::PickerItem::idName(idOf(r), r.name));
        return items;
    };
    if (auto* f = _fields.value(QStringLiteral("restaurant"))) {
        auto items = itemsOf(d.restaurants, [](const Restaurant& r) { return QVariant(r.id); });
        if (items != f->params().items) {
            // The parameters are copied and handed back with only the items replaced, so label,
            // hint and callback stay as _build set them.
            auto p = f->params();
            p.items = std::move(items);
            f->setParams(std::move(p));
        }
    }
    if (auto* f = _fields.value(QStringLiteral("status"))) {
        auto items = itemsOf(d.statuses, [](const core::IdName& s) {
            // A status whose id is not a number gets -1 here, because the conversion is only made
            // for numeric ids.
            return QVariant::fromValue(s.id.is_number() ? s.id.to_number<qint64>() : qint64(-1));
        });
        if (items != f->params().items) {
            auto p = f->params();
            p.items = std::move(items);
            f->setParams(std::move(p));
        }
    }
    // The hall field comes and goes with the halls; a new list brings it back unchosen.
    if (idsOf(d.halls) != _shownHalls) {
        _shownHalls = idsOf(d.halls);
        delete _hallField;
        if (!d.halls.empty()) {
            NormalTextField::Params p;
            p.type = NormalTextFieldType::combobox;
            p.label = t.hall;
            p.hint = t.chooseHall;
            // A field built after a failed attempt has to carry its mark from the start, since
            // _renderErrors skips the hall while it has no field.
            p.requiredError = _showErrors && !_hallId;
            p.items = itemsOf(d.halls, [](const Hall& h) { return QVariant::fromValue(h.id); });
            p.onSelect = [this](const QVariant& id) { selectHall(id.toLongLong()); };
            // After a change of restaurant _hallId is empty and nothing is selected. If the list
            // changes while a hall is chosen, that hall is selected again.
            if (_hallId) p.selectedId = QVariant::fromValue(*_hallId);
            _hallField = new NormalTextField(std::move(p), _tablesBlock->parentWidget());
            _hallField->setObjectName(QStringLiteral("hall"));
            // Inserted at the index of the tables block, which moves the block down and keeps the
            // hall directly above it.
            _infoColumn->insertWidget(_infoColumn->indexOf(_tablesBlock), _hallField);
        }
    }
    // A new time: once its tables are in, what is not offered at that time is no longer
    // chosen (a slot with no free table, or a failed call, leaves nothing chosen), so
    // Create never sends a table the agent cannot see.
    for (const Table& table : d.tables) _tableNames.insert(table.id, table.name);
    const bool answered =
        _d.items && (_d.items->is<BookingItemsLoaded>() || _d.items->is<BookingItemsError>());
    if (_timeChanged && answered) {
        // Cleared at the first answer, so later states do not check the choice again. Other
        // states, such as one still loading, leave it set.
        _timeChanged = false;
        const std::vector<qint64> offered = idsOf(d.tables);
        QStringList dropped;
        std::vector<qint64> kept;
        // With tables 3 and 5 chosen and 2 and 5 offered, 5 is kept and the name of 3 goes into
        // the message; a name never seen would appear as #3.
        for (const qint64 id : _tableIds) {
            if (std::find(offered.begin(), offered.end(), id) != offered.end())
                kept.push_back(id);
            else
                dropped << _tableNames.value(id, QLatin1Char('#') + QString::number(id));
        }
        // Must happen before the selector below is built, as that one starts from _tableIds.
        _tableIds = std::move(kept);
        // A failed call says nothing of the tables: they go without a word.
        if (!dropped.isEmpty() && _d.items->is<BookingItemsLoaded>())
            user_interface::MyToast::show(t.tablesNoLongerFree(dropped.join(QStringLiteral(", "))),
                                          user_interface::MyToastType::fail);
    }
    // Tables: a new list, a new selector starting from the chosen ids.
    if (idsOf(d.tables) != _shownTables) {
        _shownTables = idsOf(d.tables);
        delete _selector;
        if (!d.tables.empty()) {
            _selector = new TablesSelector(
                d.tables, _tableIds, [this](const std::vector<qint64>& ids) { _tableIds = ids; },
                user_interface::Scale::current(), _tablesBlock);
            _selectorSlot->addWidget(_selector);
        }
    }
}

// Sets each mark on or off from the current values, so a repeated call also clears marks that no
// longer apply. Fields not on screen are skipped.
void BookingCreating::_renderErrors() {
    const auto mark = [this](const QString& name, bool missing) {
        if (auto* f = field(name)) f->setRequiredError(missing);
    };
    mark(QStringLiteral("restaurant"), !_restaurantId);
    mark(QStringLiteral("hall"), !_hallId);
    mark(QStringLiteral("guests"), !booking_rules::isGiven(_guests));
    mark(QStringLiteral("duration"), !booking_rules::isGiven(_duration));
    mark(QStringLiteral("status"), !_statusId);
}

// Checks the whole form, copies it into one entity and hands that to the booking bloc. The outcome
// arrives later in _onBookingState.
void BookingCreating::startCreating() {
    if (_creating) return;  // one reservation per Create
    const auto& t = ModuleLocalization::of(this);
    // Each item pairs whether a value is given with the widget that stands for it. The optionals
    // read further down without a test rely on this list, so an item taken out of it needs a check
    // of its own.
    std::vector<CustomerFormPart::RequiredItem> further = {
        {bool(_restaurantId), field(QStringLiteral("restaurant"))},
        // Without halls on screen the restaurant is where to look.
        {bool(_hallId),
         _hallField ? static_cast<QWidget*>(_hallField) : field(QStringLiteral("restaurant"))},
        {!_tableIds.empty(), _tablesBlock},
        {booking_rules::isGiven(_guests), field(QStringLiteral("guests"))},
        {booking_rules::isGiven(_duration), field(QStringLiteral("duration"))},
        {bool(_statusId), field(QStringLiteral("status"))},
    };
    if (!_customer->startCreating(further)) return;
    // Checked again because the form may stay open past the chosen time: 18:00 picked at 17:50 is
    // refused at 18:02. The starting time has not been through the check in pickTime at all.
    if (_bookingTime < _d.now()) {
        user_interface::MyToast::show(t.bookingTimePassed, user_interface::MyToastType::fail);
        scrollFormTo(_scroll, _tablesBlock);
        return;
    }
    BookingCreatingEntity e;
    e.customer = *_customer->customer();
    e.restaurantId = *_restaurantId;
    e.hallId = *_hallId;
    e.tableIds = _tableIds;
    e.bookingDate = _bookingTime;
    e.idBookingStatus = *_statusId;
    e.guestNumber = *_guests;
    e.waitingTime = *_duration;
    e.refCode = _refCode;
    e.promotions = _promotions;
    e.note = _note;
    // The event values below are copied whatever the switch says; isEvent carries the choice
    // itself.
    e.isEvent = _isEvent;
    e.evPersonInCharge = _event.personInCharge;
    e.evReferralCode = _event.referralCode;
    e.evPaymentMethods = _event.paymentMethods;
    e.evEstimatedAmount = _event.estimatedAmount;
    e.evDrinks = _event.drinks;
    e.evDescription = _event.description;
    e.evIt = _event.it;
    e.evArrangement = _event.arrangement;
    e.evCashier = _event.cashier;
    e.evLocation = _event.location;
    e.evSetup = _event.setup;
    e.evCustomerGuarantee = _event.customerGuarantee;
    e.evBackupCustomer = _event.backupCustomer;
    e.evDateFrom = _event.dateFrom;
    e.evDateTo = _event.dateTo;
    e.evBillingInfo = _event.billingInfo;
    e.evMenu = _event.menu;
    e.sendSms = _sendSms;
    // Set before the event is added, because _onBookingState ignores every state while this is
    // false, and before the button is drawn, which takes its loading look from it.
    _creating = true;
    _renderCreateButton();
    _d.bookings->add(AddNewBooking{std::move(e)});
}

void BookingCreating::_onBookingState() {
    // The bloc also changes state for reasons other than this form, and those states must not show
    // a message or close the page.
    if (!_creating) return;
    const auto& t = ModuleLocalization::of(this);
    if (_d.bookings->is<AddBookingError>()) {
        _creating = false;
        _renderCreateButton();
        user_interface::MyToast::show(t.unachievable, user_interface::MyToastType::fail);
        return;
    }
    const auto& created = _d.bookings->listData().newRecord;
    // A settled state alone is not enough: the new record has to be there as well, since its code
    // goes into the message.
    if (created && (_d.bookings->is<BookingLoaded>() || _d.bookings->is<BookingInitial>())) {
        _creating = false;
        user_interface::MyToast::show(t.bookingCreated(created->code));
        // Kept as the last step, so nothing here touches the page after it has been closed.
        if (_d.close) _d.close();
    }
}

// Replaces the button instead of changing it, as the loading look is passed at construction.
// _creating therefore has to hold its new value before this is called.
void BookingCreating::_renderCreateButton() {
    delete _createButton;
    _createButton = new user_interface::BoxButton({.onTap = [this] { startCreating(); },
                                                   .label = ModuleLocalization::of(this).create,
                                                   .loading = _creating},
                                                  _createSlot->parentWidget());
    _createButton->setObjectName(QStringLiteral("BookingCreate"));
    _createSlot->addWidget(_createButton);
}

}  // namespace dashboard

#include "moc_booking_creating.cpp"
