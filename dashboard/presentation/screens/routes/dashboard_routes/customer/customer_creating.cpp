/*
 * Collects the values of a scrolling form in two plain structs and hands them to the shared
 * customer bloc as one creation request. Each field writes its value through a pointer to member,
 * so entity() reads the structs and not the widgets. The option lists come from three other blocs,
 * whose listeners all end in _renderOptions(). create() checks the required values and sends;
 * _listener() picks out the answer by request id and closes the form on success. The sections must
 * be built before any render method runs, because those methods find their fields by object name.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/presentation/blocs/address_items_bloc.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "dashboard/presentation/blocs/customer/customer_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::DashboardStrings>;
using Field = user_interface::NormalTextField;
using Type = user_interface::NormalTextFieldType;
using Kind = core::CustomerState::Kind;

// Turns any of the blocs' lists into picker rows of id and name, keeping the list's order.
template <class List>
user_interface::PickerItems itemsOf(const List& list) {
    user_interface::PickerItems out;
    for (const auto& item : list) {
        // The branch is chosen at compile time per element type, since only entries with nameEn
        // have an id that must be asked for its type. Such an entry is left out when its id is not
        // an integer, because the form stores every choice as a qint64.
        if constexpr (requires { item.nameEn; }) {
            if (item.id.is_int64())
                out << user_interface::PickerItem::idName(qlonglong(item.id.as_int64()), item.name);
        } else {
            out << user_interface::PickerItem::idName(qlonglong(item.id), item.name);
        }
    }
    return out;
}

// A cleared choice or a value that does not convert gives no id: "12" gives 12, "abc" gives
// nothing. Zero still counts as an id, so test the optional and not the number.
std::optional<qint64> idOf(const QVariant& v) {
    bool ok = false;
    const qint64 id = v.toLongLong(&ok);
    return v.isValid() && ok ? std::optional<qint64>(id) : std::nullopt;
}
}  // namespace

// The request id is drawn once and kept for the form's life. A second try after an error goes out
// under the same id, which is what create() and _listener() compare with the bloc's state.
CustomerCreating::CustomerCreating(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)), _requestId(core::CustomerBloc::newRequestId()) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("CustomerCreating"));
    const auto& s = Strings::of(this);
    auto& scope = foundation::Scope::of(this);
    // The blocs are held in QPointers, which turn null when a bloc is destroyed. That is why the
    // later uses, the destructor's included, test them first.
    _customers = scope.findOrBuild<core::CustomerBloc>();
    _items = scope.findOrBuild<CustomerItemsBloc>();
    _address = scope.findOrBuild<core::AddressItemsBloc>();
    _ticketItems = scope.findOrBuild<TicketItemsBloc>();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!_p.isBottomSheet)
        column->addWidget(new user_interface::AppbarCustom1(
            s.customerCreating, user_interface::Scale::current(), this));
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(_scroll);
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(int(user_interface::sx(16)), 0, int(user_interface::sx(16)), 0);
    form->addWidget(_renderCommonInfoField(body));
    form->addWidget(_renderPersonalInfoField(body));
    form->addWidget(_renderAddressField(body));
    form->addWidget(_renderCreateField(body));
    // The stretch takes the spare height when the form is shorter than the view, so the sections
    // stay together at the top.
    form->addStretch(1);
    _scroll->setWidget(body);
    column->addWidget(_scroll, 1);
    // The title of the section under the top edge stays there while the section scrolls.
    _sticky = _sectionHeader(QString(), _scroll->viewport());
    // This label is a child of the viewport and not of the body, so scrolling moves the form
    // beneath it. No layout manages it: _updateSticky() sets its text, size and visibility. It is
    // not in _headers, so it is never measured as a section of its own.
    _sticky->setObjectName(QStringLiteral("StickyHeader"));
    _sticky->hide();
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CustomerCreating::_updateSticky);

    // What is missing is asked for: the option lists load only here when no other
    // view loaded them.
    if (_items) {
        // A load already running is left alone, as its result reaches the listener added just
        // below.
        if (!_items->state().complete() &&
            !_items->state().is(CustomerItemsState::Kind::CustomerItemsLoading))
            _items->add(GetCustomerItemsEvent{});
        _items->listen(this, [this](const CustomerItemsState&) { _renderOptions(); });
    }
    if (_address) {
        // Only countries and provinces are tested. Empty districts and wards are normal here, as
        // they are asked for when a province or a district is chosen.
        const auto& data = core::addressItemsData(_address->state());
        if (std::holds_alternative<core::AddressItemsError>(_address->state()) ||
            data.countries.empty() || data.provinces.empty())
            _address->add(core::GetAddressItemsEvent{});
        _address->listen(this, [this](const core::AddressItemsState&) { _renderOptions(); });
    }
    if (_ticketItems) {
        // Of the ticket lists the form uses just the contact channels, so they alone decide
        // whether to ask.
        if (_ticketItems->data().contactChannels.empty() && !_ticketItems->is<TicketItemsLoading>())
            _ticketItems->add(GetTicketItemsEvent{});
        _ticketItems->listen(this, [this](const TicketItemsState&) { _renderOptions(); });
    }
    if (_customers)
        _customers->listen(this, [this](const core::CustomerState& state) { _listener(state); });
    // Lists that another view has loaded already are shown now, without waiting for the next state
    // change. This call also hides the district and ward fields while their lists are empty.
    _renderOptions();
    _renderRequired();
}

// The next form starts without districts and wards.
CustomerCreating::~CustomerCreating() {
    if (_address) _address->add(core::RefreshAddressItemsEvent{});
}

// Makes both the titles inside the form and the one that stays on top, so the two look alike. The
// opaque white background matters for the latter, as the fields pass beneath it.
QLabel* CustomerCreating::_sectionHeader(const QString& title, QWidget* parent) {
    auto* l = new QLabel(title, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(user_interface::interFont(user_interface::sy(20), 600));
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("border-bottom: 1px solid rgba(0,0,0,20); background: white;"));
    l->setMinimumHeight(int(user_interface::sy(44)));
    return l;
}

// Makes a text field bound to one member of _texts: each change is written there at once. The name
// becomes the object name that field() searches for, so it must be unique within the form.
// requiredError is set only for a required field, with false meaning that no mark shows yet; other
// fields keep the parameter's default.
Field* CustomerCreating::_text(const QString& name, const QString& label, const QString& hint,
                               QString Texts::*value, bool required, QWidget* parent) {
    Field::Params p;
    p.type = Type::speakToText;
    p.label = label;
    p.hint = hint;
    if (required) p.requiredError = false;
    p.onChanged = [this, value](const QString& text) { _texts.*value = text; };
    auto* f = new Field(p, parent);
    f->setObjectName(name);
    return f;
}

// Makes a picker bound to one member of _ids, where clearing the choice clears the id as well. It
// starts without rows: _renderOptions() fills them in by field name, except for gender, whose rows
// are fixed.
Field* CustomerCreating::_choice(const QString& name, const QString& label, const QString& hint,
                                 std::optional<qint64> Ids::*id, bool search, QWidget* parent) {
    Field::Params p;
    p.type = search ? Type::comboboxWithSearch : Type::combobox;
    p.label = label;
    p.hint = hint;
    p.onSelect = [this, id](const QVariant& v) { _ids.*id = idOf(v); };
    auto* f = new Field(p, parent);
    f->setObjectName(name);
    return f;
}

QWidget* CustomerCreating::_renderCommonInfoField(QWidget* parent) {
    const auto& s = Strings::of(parent);
    auto* box = new QWidget(parent);
    auto* c = new QVBoxLayout(box);
    // Titles are appended in the order in which they stand on the page. _updateSticky() relies on
    // this, so a new section must be built in its place from top to bottom.
    _headers << _sectionHeader(s.commonInformation, box);
    c->addWidget(_headers.back());
    c->addWidget(_text("code", s.customerCode, s.inputCustomerCode, &Texts::code, false, box));
    c->addWidget(
        _text("fullName", s.customerName, s.inputCustomerName, &Texts::fullName, true, box));
    c->addWidget(
        _text("companyName", s.company, s.inputCompanyName, &Texts::companyName, false, box));
    auto* phone1 =
        _text("phone1", s.mainPhoneNumber, s.inputMainPhoneNumber, &Texts::phone1, true, box);
    auto* phone2 = _text("phone2", s.secondaryPhoneNumber, s.inputSecondaryPhoneNumber,
                         &Texts::phone2, false, box);
    // The params are copied, changed and set back, so the onChanged callback from _text() stays in
    // place and the numbers still reach _texts.
    for (Field* f : {phone1, phone2}) {
        auto p = f->params();
        p.type = Type::textWIcon;
        p.keyboardType = Qt::ImhDialableCharactersOnly;
        f->setParams(p);
    }
    c->addWidget(phone1);
    c->addWidget(phone2);
    c->addWidget(_choice("type", s.customerType, s.chooseCustomerType, &Ids::type, false, box));
    c->addWidget(
        _choice("source", s.customerSource, s.chooseCustomerSource, &Ids::source, false, box));
    c->addWidget(_choice("owner", s.curator, s.chooseCurator, &Ids::owner, true, box));
    c->addWidget(_choice("card", s.customerCard, s.chooseCustomerCard, &Ids::card, false, box));
    return box;
}

QWidget* CustomerCreating::_renderPersonalInfoField(QWidget* parent) {
    const auto& s = Strings::of(parent);
    auto* box = new QWidget(parent);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(user_interface::colors::shadow));
    box->setPalette(pal);
    auto* c = new QVBoxLayout(box);
    _headers << _sectionHeader(s.personalInformation, box);
    c->addWidget(_headers.back());
    auto* email = _text("email", s.email, s.inputEmail, &Texts::email, false, box);
    auto* idNumber = _text("idNumber", s.idNumber, s.inputIdNumber, &Texts::idNumber, false, box);
    for (Field* f : {email, idNumber}) {
        auto p = f->params();
        p.type = Type::textWIcon;
        if (f == idNumber) p.keyboardType = Qt::ImhDigitsOnly;
        f->setParams(p);
    }
    c->addWidget(email);
    c->addWidget(idNumber);
    auto* pair = new QHBoxLayout;
    Field::Params birthday;
    birthday.type = Type::datePicker;
    birthday.label = s.birthday;
    birthday.hint = s.chooseDateOfBirth;
    // Opening the picker reports today at once: that alone stores nothing, so a
    // dismissed picker sends no birthday. A date the agent turns to is stored.
    birthday.onDateChanged = [this](std::optional<QDate> date) {
        // Only the first report can be dropped, and only if it is today's date. If today is
        // reported again after another date, the flag is already set and it is stored like any
        // other day.
        const bool opening = !_birthdayAsked && date && *date == QDate::currentDate();
        _birthdayAsked = true;
        if (opening) return;
        // Stored as text with padded month and day, for example 1990/03/07. A report without a
        // date empties the value again.
        _texts.birthday = date ? date->toString(QStringLiteral("yyyy/MM/dd")) : QString();
    };
    auto* date = new Field(birthday, box);
    date->setObjectName(QStringLiteral("birthday"));
    pair->addWidget(date);
    auto* gender = _choice("gender", s.gender, s.chooseGender, &Ids::gender, false, box);
    // These two rows come from no bloc, and _renderOptions() does not touch them. The ids 1 and 2
    // are exactly what entity() puts into gender.
    auto g = gender->params();
    g.items = {user_interface::PickerItem::idName(1, s.female),
               user_interface::PickerItem::idName(2, s.male)};
    gender->setParams(g);
    pair->addWidget(gender);
    c->addLayout(pair);
    auto* pair2 = new QHBoxLayout;
    pair2->addWidget(_choice("career", s.career, s.chooseCareer, &Ids::career, false, box));
    pair2->addWidget(_choice("contactChannel", s.contactChannel, s.chooseContactChannel,
                             &Ids::contactChannel, false, box));
    c->addLayout(pair2);
    auto* note = _text("note", s.note, s.inputNote, &Texts::note, false, box);
    auto n = note->params();
    n.multi = true;
    note->setParams(n);
    c->addWidget(note);
    return box;
}

QWidget* CustomerCreating::_renderAddressField(QWidget* parent) {
    const auto& s = Strings::of(parent);
    auto* box = new QWidget(parent);
    auto* c = new QVBoxLayout(box);
    _headers << _sectionHeader(s.address, box);
    c->addWidget(_headers.back());
    c->addWidget(_choice("country", s.country, s.chooseCountry, &Ids::country, false, box));
    auto* province =
        _choice("province", s.provinceCity, s.chooseProvinceCity, &Ids::province, false, box);
    // The new onSelect replaces the one from _choice(), which would only store the id. The handler
    // must therefore store the province itself before it deals with the fields below it. The
    // district is set up the same way.
    auto p = province->params();
    p.onSelect = [this](const QVariant& v) { _onProvinceSelected(idOf(v)); };
    province->setParams(p);
    c->addWidget(province);
    auto* district = _choice("district", s.district, s.chooseDistrict, &Ids::district, false, box);
    auto d = district->params();
    d.onSelect = [this](const QVariant& v) { _onDistrictSelected(idOf(v)); };
    district->setParams(d);
    c->addWidget(district);
    c->addWidget(_choice("ward", s.ward, s.chooseWard, &Ids::ward, false, box));
    c->addWidget(_text("street", s.streetName, s.inputStreetName, &Texts::street, false, box));
    c->addWidget(_text("address", s.detail, s.inputHouseNumber, &Texts::address, false, box));
    return box;
}

QWidget* CustomerCreating::_renderCreateField(QWidget* parent) {
    // The slot keeps the button's place in the form while the button itself is exchanged. It must
    // exist with its layout before _renderCreateButton() is called, as that uses both.
    _createSlot = new QWidget(parent);
    auto* c = new QVBoxLayout(_createSlot);
    c->setContentsMargins(0, int(user_interface::sy(16)), 0, int(user_interface::sy(20)) + 75);
    _renderCreateButton(false);
    return _createSlot;
}

// The kit's button takes its busy look once: a change makes a new button in its place.
void CustomerCreating::_renderCreateButton(bool busy) {
    // States that do not change the busy look end here, so the button is not rebuilt for each of
    // them. The first call passes because there is no button yet.
    if (_createButton && _createButton->params().loading == busy) return;
    user_interface::BoxButton::Params b;
    b.label = Strings::of(this).create;
    b.onTap = [this] { create(); };
    b.loading = busy;
    auto* button = new user_interface::BoxButton(b, _createSlot);
    button->setObjectName(QStringLiteral("CreateCustomer"));
    if (_createButton) {
        // replaceWidget() hands back the layout item of the old button, which the caller then
        // owns. Deleting it frees the item only, not the button.
        delete _createSlot->layout()->replaceWidget(_createButton, button);
        _createButton->hide();
        // Deletion waits for the event loop, because the old button's tap handler may still be
        // running when the state changes. Until then the button is hidden, so that two are not
        // seen.
        _createButton->deleteLater();
    } else {
        _createSlot->layout()->addWidget(button);
    }
    _createButton = button;
}

// Searches all descendants by object name and gives null when there is no such field.
Field* CustomerCreating::field(const QString& name) const { return findChild<Field*>(name); }

// Only the name and the main number are trimmed, so "  An " is sent as "An"; the other texts go as
// typed. Choices not made stay empty optionals, and a birthday not given is an empty string.
core::CustomerCreatingEntity CustomerCreating::entity() const {
    core::CustomerCreatingEntity e;
    e.fullName = _texts.fullName.trimmed();
    e.phone1 = _texts.phone1.trimmed();
    e.code = _texts.code;
    e.phone2 = _texts.phone2;
    e.companyName = _texts.companyName;
    e.idType = _ids.type;
    e.idSource = _ids.source;
    e.emailName = _texts.email;
    e.idOwner = _ids.owner;
    e.idCard = _ids.card;
    e.gender = _ids.gender;
    e.identificationNumber = _texts.idNumber;
    e.birthday = _texts.birthday;
    e.note = _texts.note;
    e.address = _texts.address;
    e.idCareer = _ids.career;
    e.idContactChannel = _ids.contactChannel;
    e.street = _texts.street;
    e.idWard = _ids.ward;
    e.idDistrict = _ids.district;
    e.idProvince = _ids.province;
    e.idCountry = _ids.country;
    return e;
}

void CustomerCreating::create() {
    if (!_customers) return;
    const auto& state = _customers->state();
    // A second press is ignored only while this form's own request runs. A creation started by
    // another form does not block this one.
    if (state.is(Kind::AddCustomerLoading) && state.addRequest == _requestId) return;
    const auto& s = Strings::of(this);
    const core::CustomerCreatingEntity body = entity();
    // The entity holds trimmed values, so a name of blanks alone counts as missing.
    if (body.fullName.isEmpty() || body.phone1.isEmpty()) {
        user_interface::MyToast::show(s.pleaseCompletelyFillInTheRequired,
                                      user_interface::MyToastType::fail);
        _showRequired = true;
        _renderRequired();
        // When both are missing, the form scrolls to the name, which stands first.
        Field* gap = body.fullName.isEmpty() ? field("fullName") : field("phone1");
        // The vertical margin keeps the field clear of the title that stays on top: 76 units
        // against that title's minimum height of 44 leaves 32 below it.
        _scroll->ensureWidgetVisible(gap, 0, int(user_interface::sy(76)));
        return;
    }
    // Set before the event is added, so that a state sent out during add() already passes the
    // check in _listener().
    _sent = true;
    _customers->add(core::AddNewCustomer{body, _requestId});
}

// The bloc is shared, so states caused by other forms arrive here too. Nothing is handled unless
// this form has sent a request, the state carries its id and no final answer has been handled yet.
void CustomerCreating::_listener(const core::CustomerState& state) {
    if (!_sent || state.addRequest != _requestId) return;
    const auto& s = Strings::of(this);
    // The Create button is busy (and takes no tap) while this form's creation runs.
    _renderCreateButton(state.is(Kind::AddCustomerLoading));
    if (state.is(Kind::AddCustomerError)) {
        // The form stays open with its values, and the next create() sets the flag again. Until
        // then further states are ignored, so the error is shown once per attempt.
        _sent = false;
        user_interface::MyToast::show(s.unachievable, user_interface::MyToastType::fail);
        return;
    }
    // A state with neither an error nor a customer, such as loading, leaves _sent as it is and the
    // form goes on waiting.
    if (!state.newCustomer) return;
    _sent = false;
    user_interface::MyToast::show(s.customerCreated(_texts.fullName.trimmed()));
    // The customer and the callback are copied first, because closing the route may destroy this
    // form. After closeRouteOf() only these local copies are used, so add nothing there that
    // touches a member.
    const core::Customer created = *state.newCustomer;
    auto onCreated = _p.onCustomerCreated;
    foundation::Navigator::closeRouteOf(this);
    if (onCreated) onCreated(created);
}

// Runs at construction and after a failed check in create(). No mark shows before the first failed
// check, however empty the fields are.
void CustomerCreating::_renderRequired() {
    for (const char* name : {"fullName", "phone1"}) {
        Field* f = field(QString::fromLatin1(name));
        if (!f) continue;
        auto p = f->params();
        const QString value = name == QStringLiteral("fullName") ? _texts.fullName : _texts.phone1;
        p.requiredError = _showRequired && value.trimmed().isEmpty();
        // The text from _texts goes in with the mark, because the value in the copied params may
        // be older than what was typed.
        p.value = value;
        f->setParams(p);
    }
}

// Runs after a change in any of the three blocs, so for most fields a call usually brings nothing
// new.
void CustomerCreating::_renderOptions() {
    const auto set = [this](const char* name, user_interface::PickerItems items,
                            std::optional<qint64> chosen) {
        Field* f = field(QString::fromLatin1(name));
        if (!f) return;
        auto p = f->params();
        const auto same = [](const user_interface::PickerItems& a,
                             const user_interface::PickerItems& b) {
            if (a.size() != b.size()) return false;
            for (int i = 0; i < a.size(); ++i)
                if (a[i].id != b[i].id || a[i].name != b[i].name) return false;
            return true;
        };
        // An unchanged list leaves the field untouched. The choice shown is thus rewritten only
        // along with new rows: after a change of province, the new districts arrive while
        // _ids.district is empty, which clears the old district from the field.
        if (same(p.items, items)) return;
        p.items = std::move(items);
        p.selectedId = chosen ? QVariant(qlonglong(*chosen)) : QVariant();
        f->setParams(p);
    };
    if (_items) {
        const auto& it = _items->state();
        set("type", itemsOf(it.types), _ids.type);
        set("source", itemsOf(it.sources), _ids.source);
        set("owner", itemsOf(it.creators), _ids.owner);
        set("card", itemsOf(it.cards), _ids.card);
        set("career", itemsOf(it.careers), _ids.career);
    }
    if (_ticketItems)
        set("contactChannel", itemsOf(_ticketItems->data().contactChannels), _ids.contactChannel);
    if (_address) {
        const auto& a = core::addressItemsData(_address->state());
        set("country", itemsOf(a.countries), _ids.country);
        set("province", itemsOf(a.provinces), _ids.province);
        set("district", itemsOf(a.districts), _ids.district);
        set("ward", itemsOf(a.wards), _ids.ward);
        // District and ward appear once their lists have entries. The address section must already
        // be built at this point.
        field("district")->setVisible(!a.districts.empty());
        field("ward")->setVisible(!a.wards.empty());
    }
}

// A district and ward belong to the province they were chosen under, so both are dropped at once.
// With district 12 and ward 120 chosen, picking another province makes entity() send neither until
// they are chosen again. Clearing the province loads nothing.
void CustomerCreating::_onProvinceSelected(std::optional<qint64> id) {
    _ids.province = id;
    _ids.district.reset();
    _ids.ward.reset();
    if (_address && id) _address->add(core::GetDistrictItemsEvent{*id});
}

// Only the ward depends on the district, so the province stays as it is.
void CustomerCreating::_onDistrictSelected(std::optional<qint64> id) {
    _ids.district = id;
    _ids.ward.reset();
    if (_address && id) _address->add(core::GetWardItemsEvent{*id});
}

// Finds the last title that has passed the top edge and shows a copy of it there. With titles at
// 10, 700 and 1200 and the form scrolled to 750, the second is shown; at 0 none has passed and the
// copy is hidden.
void CustomerCreating::_updateSticky() {
    const int top = _scroll->verticalScrollBar()->value();
    QLabel* current = nullptr;
    for (QLabel* h : _headers) {
        // Measured within the scrolled body, so that y and the scroll value share the same origin.
        // The titles lie in nested boxes, so their own y() would not do.
        const int y = h->mapTo(_scroll->widget(), QPoint(0, 0)).y();
        if (y < top) current = h;
    }
    _sticky->setVisible(current);
    if (!current) return;
    _sticky->setText(current->text());
    // The width is taken from the viewport at each call, since no layout adjusts this label.
    // Raising it keeps it above the body, which is its sibling in the viewport.
    _sticky->setGeometry(0, 0, _scroll->viewport()->width(), current->height());
    _sticky->raise();
}

// As a page the form lies over the chat picture; in the sheet it is the form alone.
void CustomerCreating::paintEvent(QPaintEvent*) {
    if (!_p.isBottomSheet) paintChatBackground(this);
}

}  // namespace dashboard

#include "moc_customer_creating.cpp"
