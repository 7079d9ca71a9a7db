/*
 * Builds the sales order form, holds what is entered and sends it as one order. Choice lists come
 * from the OrderItemsBloc through _renderChoices into the three pickers, and a pick comes back as
 * an id, where -1 stands for nothing chosen. Product lines enter through _setCarts, which keeps
 * the currency list in step with them but draws nothing, so its callers redraw the cards or the
 * totals afterwards. _startCreating lets the customer part check the required items, _create sends
 * the order under this form's request id, and _listener picks the answer to that id out of the
 * OrderBloc's states.
 */
#include "dashboard/presentation/screens/order/order_creating.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/blocs/order/order_bloc.h"
#include "dashboard/presentation/blocs/order/order_items_bloc.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/widgets/cart/box_button_slot.h"
#include "dashboard/presentation/widgets/cart/cart_swipe_row.h"
#include "dashboard/presentation/widgets/cart/my_cart_info_card.h"
#include "dashboard/presentation/widgets/creating_form/customer_form_part.h"
#include "dashboard/presentation/widgets/creating_form/form_sections.h"
#include "dashboard/utils/money.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {
using Field = user_interface::NormalTextField;

QColor accent() { return QColor::fromRgba(user_interface::colors::brand); }
QColor errorRed() { return QColor::fromRgba(user_interface::colors::failRed); }

// Items whose id is an integer; any other id cannot go into an order.
user_interface::PickerItems itemsOf(const std::vector<core::IdName>& list) {
    user_interface::PickerItems out;
    for (const auto& item : list)
        if (item.id.is_int64())
            out << user_interface::PickerItem::idName(qlonglong(item.id.as_int64()), item.name);
    return out;
}
// Store ids are integers already, so no row is dropped here, unlike in the overload above.
user_interface::PickerItems itemsOf(const std::vector<StoreOrder>& list) {
    user_interface::PickerItems out;
    for (const auto& s : list) out << user_interface::PickerItem::idName(qlonglong(s.id), s.name);
    return out;
}

// Turns a picker's value into the form's id. An invalid value and one that is no number both give
// -1: an empty QVariant gives -1, the text "12" gives 12 and "abc" gives -1. The rest of the form
// reads any negative id as "not chosen".
qint64 idOf(const QVariant& v) {
    bool ok = false;
    const qint64 id = v.toLongLong(&ok);
    return v.isValid() && ok ? id : -1;
}

// Each state alternative has to convert to OrderListData. The spelled-out return type gives the
// visitor one common type and hands back a reference instead of a copy, so the result is valid
// only as long as the state it came from.
const OrderListData& dataOf(const OrderState& s) {
    return std::visit([](const auto& x) -> const OrderListData& { return x; }, s);
}
}  // namespace

OrderCreating::OrderCreating(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)), _requestId(OrderBloc::newRequestId()) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("OrderCreating"));
    const auto& s = ModuleLocalization::of(this);
    auto& scope = foundation::Scope::of(this);
    // Either lookup may leave a null pointer, so both are tested before use. Without the items
    // bloc the pickers stay empty, and without the orders bloc Create sends nothing.
    _orders = scope.findOrBuild<OrderBloc>();
    _items = scope.findOrBuild<OrderItemsBloc>();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A sheet gets no title bar. _bar then stays null and the event filter has nothing to match.
    if (!_p.asSheet) {
        auto* bar = new user_interface::AppbarCustom1(s.orderCreating,
                                                      user_interface::Scale::current(), this);
        bar->installEventFilter(this);
        _bar = bar;
        column->addWidget(bar);
    }
    // Made before the sections, because the customer part takes it and the section builders below
    // pass their headers through it.
    _pins = new PinnedSectionHeaders(_scroll);
    auto* body = new QWidget(_scroll);
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(int(user_interface::sx(16)), 0, int(user_interface::sx(16)), 0);
    form->setSpacing(int(user_interface::sy(8)));
    _customer = new CustomerFormPart(this, _scroll, _pins);
    // The customer part decides when errors are shown. This call lets the lines and the three
    // pickers take up their red marks at the same moment.
    _customer->setOnShowErrors([this] { _renderErrors(); });
    form->addWidget(_customer->actionRow());
    form->addWidget(_customer->section());
    form->addWidget(_renderCartField(body));
    form->addWidget(_renderOrderInfoField(body));
    form->addWidget(_renderCreateField(body));
    form->addStretch(1);
    _scroll->setWidget(body);
    column->addWidget(_scroll, 1);

    // The choice lists are asked for whenever they are missing or failed.
    if (_items) {
        if (_items->state().wanted()) _items->add(GetOrderItemsEvent{});
        _items->listen(this, [this](const OrderItemsState&) { _renderChoices(); });
    }
    if (_orders)
        _orders->listen(this, [this](const OrderState& state) {
            _listener(dataOf(state), std::holds_alternative<AddOrderLoading>(state),
                      std::holds_alternative<AddOrderError>(state));
        });
    // The first drawing comes after all sections are built: _renderChoices finds the pickers by
    // name, and _renderLines needs the products header, the empty label and the totals label.
    _renderChoices();
    _renderLines();
    if (_p.initialCarts) {
        QPointer<OrderCreating> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            self->_setCarts(*self->_p.initialCarts);
            for (const Cart& line : self->_carts)
                self->_usedProductIds.insert(self->_usedProductIds.begin(), line.idProduct);
            self->_renderLines();
        });
    }
}

OrderCreating::~OrderCreating() = default;

void OrderCreating::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Esc, a tap beside the sheet or a drag asks before the entries are thrown away.
    if (auto* route = foundation::Navigator::routeOf(this)) {
        // The route may still ask after the form is destroyed. The guard then answers true, so a
        // missing form never holds its route open.
        QPointer<OrderCreating> self(this);
        route->setLeaveGuard([self] { return !self || self->_mayLeave(); });
    }
}

bool OrderCreating::holdsEntries() const {
    return _customer->customer().has_value() || !_carts.empty() || _idStore != -1 ||
           _idService != -1 || _idPayment != -1;
}

// Answers the route at once, although the agent's decision comes later. False keeps the form open
// while the question shows, and choosing to discard closes the form from the question's own
// callback. _discardQuestion is a QPointer, so it clears itself when the question is destroyed and
// a later attempt to leave asks again.
bool OrderCreating::_mayLeave() {
    if (!holdsEntries()) return true;
    if (_discardQuestion) return false;  // already asked
    const auto& s = ModuleLocalization::of(this);
    QPointer<OrderCreating> self(this);
    // The callbacks are made before showConfirmation returns the route they must remove. They
    // share this holder, which is filled by the assignment below, and the QPointer inside turns
    // null if the question is destroyed first.
    auto question = std::make_shared<QPointer<foundation::ModalRoute>>();
    const auto close = [question] {
        if (*question && (*question)->navigator()) (*question)->navigator()->removeRoute(*question);
    };
    *question = user_interface::MyBottomSheet::showConfirmation(
        this, s.discardOrderMessage,
        [self, close] {
            // The question goes before the form's own route, which is closed only if the form
            // still exists.
            close();
            if (self) foundation::Navigator::closeRouteOf(self);
        },
        close, user_interface::Scale::current(), s.discardOrderTitle, s.discard, s.keepEditing);
    _discardQuestion = *question;
    return false;
}

bool OrderCreating::eventFilter(QObject* watched, QEvent* event) {
    // The release is only observed here. The base class result is returned, so the bar still gets
    // its event.
    if (watched == _bar && event->type() == QEvent::MouseButtonRelease) _customer->scrollToTop();
    return QWidget::eventFilter(watched, event);
}

QWidget* OrderCreating::_renderCartField(QWidget* parent) {
    const auto& s = ModuleLocalization::of(this);
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("ProductsSection"));
    // The whole section is the place that _startCreating names when lines are missing. The swipe
    // rows receive it too.
    _productsKey = section;
    auto* c = new QVBoxLayout(section);
    c->setContentsMargins(0, 0, 0, 0);
    _productsHeader = new FormSectionHeader(s.products, section);
    c->addWidget(_pins->add(section, _productsHeader));
    // A layout of its own for the cards, so that _renderLines can empty and refill it without
    // touching the header above or the empty label below.
    _lines = new QVBoxLayout;
    _lines->setSpacing(int(user_interface::sy(8)));
    c->addLayout(_lines);
    _noLines = new QLabel(s.pleaseChooseAProduct, section);
    _noLines->setObjectName(QStringLiteral("NoLines"));
    _noLines->setAlignment(Qt::AlignCenter);
    _noLines->setMinimumHeight(int(user_interface::sy(48)));
    c->addWidget(_noLines);
    return section;
}

QWidget* OrderCreating::_renderOrderInfoField(QWidget* parent) {
    const auto& s = ModuleLocalization::of(this);
    auto* section = new QWidget(parent);
    auto* c = new QVBoxLayout(section);
    c->setContentsMargins(0, 0, 0, 0);
    auto* header = new FormSectionHeader(s.orderInformation, section);
    c->addWidget(_pins->add(section, header));
    // One builder serves the three pickers: the member pointer says which id a choice writes. The
    // object name is the key by which _renderChoices, _renderErrors and _startCreating find the
    // field again, so a name changed here must change there as well.
    const auto choice = [&](const char* name, const QString& label, const QString& hint,
                            bool search, qint64 OrderCreating::*id) {
        Field::Params p;
        p.type = search ? user_interface::NormalTextFieldType::comboboxWithSearch
                        : user_interface::NormalTextFieldType::combobox;
        p.label = label;
        p.hint = hint;
        p.requiredError = false;
        // The member pointer is captured by value because this handler outlives the builder. The
        // errors are drawn again right after the id changes, so a red mark goes as soon as its
        // field is filled.
        p.onSelect = [this, id](const QVariant& v) {
            this->*id = idOf(v);
            _renderErrors();
        };
        auto* f = new Field(p, section);
        f->setObjectName(QString::fromLatin1(name));
        c->addWidget(f);
    };
    choice("store", s.storeName, s.chooseStore, true, &OrderCreating::_idStore);
    choice("service", s.service, s.chooseService, true, &OrderCreating::_idService);
    choice("payment", s.paymentMethod, s.choosePaymentMethod, false, &OrderCreating::_idPayment);
    return section;
}

QWidget* OrderCreating::_renderCreateField(QWidget* parent) {
    const auto& s = ModuleLocalization::of(this);
    auto* box = new QWidget(parent);
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, int(user_interface::sy(12)), 0, int(user_interface::sy(20)) + 75);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(s.total + QStringLiteral(": "), box);
    label->setFont(user_interface::interFont(user_interface::sy(18), 600));
    row->addWidget(label);
    _totals = new QLabel(box);
    _totals->setObjectName(QStringLiteral("Totals"));
    _totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _totals->setFont(user_interface::interFont(user_interface::sy(18), 600));
    // With the width ignored, a long text cannot widen the row. The label takes the room that is
    // left, and _renderTotals cuts the text to it.
    _totals->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Cut to the width the row gives it, again whenever that width changes.
    user_interface::onEvent(_totals, QEvent::Resize, [this] { _renderTotals(); });
    row->addWidget(_totals, 1);
    c->addLayout(row);
    user_interface::BoxButton::Params b;
    b.label = s.create;
    b.onTap = [this] { _startCreating(); };
    _createSlot = new BoxButtonSlot(b, box);
    _createSlot->setObjectName(QStringLiteral("CreateOrder"));
    c->addWidget(_createSlot);
    return box;
}

user_interface::BoxButton* OrderCreating::createButton() const { return _createSlot->button(); }

// Looks through all descendants by object name and gives null for a name no field carries.
Field* OrderCreating::field(const QString& name) const { return findChild<Field*>(name); }

QList<MyCartInfoCard*> OrderCreating::lineCards() const {
    // Read from the layout and not from the child widgets: rows that _renderLines has replaced may
    // still await deletion as children, but they have left the layout.
    QList<MyCartInfoCard*> out;
    for (int i = 0; i < _lines->count(); ++i)
        if (auto* row = dynamic_cast<CartSwipeRow*>(_lines->itemAt(i)->widget()))
            out << row->card();
    return out;
}

// Each currency's total summed from its lines in exact minor units; the currencies stand
// in the order they came into the form.
QString OrderCreating::totalsText() const {
    money::Totals totals;
    for (const QString& currency : _currencies)
        for (const Cart& c : _carts)
            if (c.currency == currency) totals.add(amountOf(c), currency);
    return totals.text();
}

// The one place where _carts is replaced. Afterwards _currencies holds each currency of the lines
// once and no other. With USD, EUR held and new lines in EUR and GBP, USD is dropped, EUR keeps
// its place and GBP is appended, giving EUR, GBP. A currency that leaves and comes back later
// therefore stands last.
void OrderCreating::_setCarts(std::vector<Cart> carts) {
    _carts = std::move(carts);
    std::erase_if(_currencies, [this](const QString& code) {
        return std::none_of(_carts.begin(), _carts.end(),
                            [&](const Cart& c) { return c.currency == code; });
    });
    for (const Cart& c : _carts)
        if (std::find(_currencies.begin(), _currencies.end(), c.currency) == _currencies.end())
            _currencies.push_back(c.currency);
}

void OrderCreating::_renderTotals() {
    const QString text = totalsText();
    // The text is cut to at least 40 pixels, even while the label is narrower than that. The
    // tooltip keeps the full text.
    _totals->setText(QFontMetrics(_totals->font())
                         .elidedText(text, Qt::ElideRight, std::max(40, _totals->width())));
    _totals->setToolTip(text);
}

void OrderCreating::_renderLines() {
    // takeAt hands over the layout item, which must be deleted by hand. The row itself goes
    // through deleteLater, because this can run inside a handler of the very card being removed,
    // and destroying it at once would pull it from under its own call.
    while (QLayoutItem* item = _lines->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    for (std::size_t i = 0; i < _carts.size(); ++i) {
        MyCartInfoCard::Params p;
        p.cart = _carts[i];
        // A committed edit goes to _change, which redraws the totals only. The cards are not
        // rebuilt, so the one being edited stays in place.
        p.onCommitted = [this](const Cart& line) { _change(line); };
        // The handler keeps the product id and not the index, since lines added or removed above
        // would shift the index. The line is looked up when the handler runs, and nothing happens
        // if it is already gone.
        const qint64 product = _carts[i].idProduct;
        p.onRemove = [this, product] {
            const auto it = std::find_if(_carts.begin(), _carts.end(),
                                         [&](const Cart& c) { return c.idProduct == product; });
            if (it != _carts.end()) _onDismissed(int(it - _carts.begin()));
        };
        // A swipe either way removes the line, as the card's button and Del do.
        auto* card = new MyCartInfoCard(p);
        _lines->addWidget(new CartSwipeRow(card, p.onRemove, user_interface::Scale::current(),
                                           QMargins(), _productsKey));
    }
    _noLines->setVisible(_carts.empty());
    _renderErrors();
    _renderTotals();
}

void OrderCreating::_renderChoices() {
    if (!_items) return;
    const auto& st = _items->state();
    const auto set = [this](const char* name, user_interface::PickerItems items, qint64 chosen) {
        Field* f = field(QString::fromLatin1(name));
        auto p = f->params();
        // Runs on each state of the items bloc. A picker is set again only when the number, an id
        // or a name of its items differs, or the order has changed.
        bool same = p.items.size() == items.size();
        for (int i = 0; same && i < items.size(); ++i)
            same = p.items[i].id == items[i].id && p.items[i].name == items[i].name;
        if (same) return;
        p.items = std::move(items);
        // The new list is given the form's own id again, so a choice already made is carried over.
        // An id of 7 is passed as 7, and -1 as an empty value, meaning no selection.
        p.selectedId = chosen >= 0 ? QVariant(qlonglong(chosen)) : QVariant();
        f->setParams(p);
    };
    set("store", itemsOf(st.stores), _idStore);
    set("service", itemsOf(st.categories), _idService);
    set("payment", itemsOf(st.payments), _idPayment);
}

void OrderCreating::_renderErrors() {
    // Nothing turns red until the customer part shows errors. From then on each call marks what is
    // still missing and clears what has been filled.
    const bool errors = _customer->showErrors();
    const bool missing = errors && _carts.empty();
    // The buttons are built anew on each call because their colour depends on whether lines are
    // missing. The one with the cart opens the saved cart, the one with the plus opens the
    // catalogue.
    const auto icon = [this, missing](bool cart) {
        user_interface::MyIconButton::Params p;
        p.icon = cart ? user_interface::glyphs::cart : user_interface::glyphs::plus;
        p.color = missing ? errorRed() : accent();
        p.noBackground = true;
        p.size = user_interface::sy(26);
        p.onTap = [this, cart] {
            if (cart)
                _openCart();
            else
                _pickProduct();
        };
        auto* b = new user_interface::MyIconButton(p, _productsHeader);
        b->setObjectName(cart ? QStringLiteral("OpenCart") : QStringLiteral("PickProduct"));
        return b;
    };
    _productsHeader->setLeading(icon(true));
    _productsHeader->setTrailing(icon(false));
    QPalette pal = _noLines->palette();
    QColor ink(user_interface::colors::black);
    ink.setAlphaF(0.6);
    pal.setColor(QPalette::WindowText, missing ? errorRed() : ink);
    _noLines->setPalette(pal);
    _noLines->setFont(user_interface::interFont(user_interface::sy(16), missing ? 500 : 400));
    for (const auto& [name, id] : {std::pair{"store", _idStore}, std::pair{"service", _idService},
                                   std::pair{"payment", _idPayment}}) {
        Field* f = field(QString::fromLatin1(name));
        auto p = f->params();
        const bool error = errors && id < 0;
        // Fields whose mark is already right are left alone, so a call that changes nothing does
        // not set their parameters again.
        if (p.requiredError == error) continue;
        p.requiredError = error;
        f->setParams(p);
    }
}

// Replaces the line with the same product id and keeps its position. A line the form no longer
// holds is ignored. With update false the totals on screen stay as they were until the next
// redraw.
void OrderCreating::_change(const Cart& line, bool update) {
    const auto it = std::find_if(_carts.begin(), _carts.end(),
                                 [&](const Cart& c) { return c.idProduct == line.idProduct; });
    if (it == _carts.end()) return;
    std::vector<Cart> next = _carts;
    next[std::size_t(it - _carts.begin())] = line;
    _setCarts(std::move(next));
    if (update) _renderTotals();
}

// Puts the line on top of the form. A product already there is merged into one line and moved up,
// so that a product id can serve to find its line.
void OrderCreating::_onProductsChosen(const Cart& line, bool pop) {
    if (line.quantity < 1) return;  // a line of nothing is never an order's
    const auto it = std::find_if(_carts.begin(), _carts.end(),
                                 [&](const Cart& c) { return c.idProduct == line.idProduct; });
    std::vector<Cart> next;
    if (it == _carts.end()) {
        next.push_back(line);
        next.insert(next.end(), _carts.begin(), _carts.end());
    } else {
        const qint64 sum = line.quantity + it->quantity;
        // The limit applies to the merged quantity, and -1 means there is none. With 3 held, 4
        // chosen and a limit of 5, the sum 7 is refused: the toast shows, the lines stay unchanged
        // and the picker is not closed, so another quantity can be chosen.
        if (line.maxProductQuantity != -1 && sum > line.maxProductQuantity) {
            user_interface::MyToast::show(
                ModuleLocalization::of(this).theTotalNumberOfProductsExceeds,
                user_interface::MyToastType::fail);
            return;
        }
        // Apart from quantity and note, the merged line takes its values from the new one. Both
        // notes are kept with the new one first: "b" added to a held "a" gives "b", a line break,
        // then "a".
        Cart merged = line;
        merged.quantity = sum;
        if (!it->note.isEmpty())
            merged.note = line.note.isEmpty() ? it->note : line.note + QLatin1Char('\n') + it->note;
        next.push_back(merged);
        for (const Cart& c : _carts)
            if (c.idProduct != line.idProduct) next.push_back(c);
    }
    // A new currency comes after those the form holds already.
    std::vector<Cart> held = _carts;
    held.push_back(next.front());
    _setCarts(std::move(held));
    _setCarts(std::move(next));
    // A caller that passes false closes its sheet and redraws the lines itself.
    if (!pop) return;
    _renderLines();
    if (auto* nav = foundation::Navigator::of(this)) nav->pop();
}

void OrderCreating::_onMyCartsChosen(const std::vector<Cart>& lines,
                                     const std::vector<qint64>& ids) {
    if (auto* nav = foundation::Navigator::of(this)) nav->pop();
    // The sheet is closed already, so the lines go in without a pop and are drawn once at the end.
    // Each goes on top, so new products A, B end up as B, A above the earlier lines.
    for (const Cart& line : lines) _onProductsChosen(line, false);
    // The newly used ids come first and repeated ones are dropped after their first place: 5, 7
    // joined to 7, 2 gives 5, 7, 2.
    std::vector<qint64> used = ids;
    used.insert(used.end(), _usedProductIds.begin(), _usedProductIds.end());
    std::vector<qint64> unique;
    for (qint64 id : used)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    _usedProductIds = std::move(unique);
    _renderLines();
}

void OrderCreating::_onDismissed(int index) {
    if (index < 0 || index >= int(_carts.size())) return;
    const qint64 product = _carts[std::size_t(index)].idProduct;
    // A removed product also leaves the used ids. Otherwise creating the order would remove its
    // saved line from the cart although the order does not contain it.
    const auto used = std::find(_usedProductIds.begin(), _usedProductIds.end(), product);
    if (used != _usedProductIds.end()) _usedProductIds.erase(used);
    std::vector<Cart> next = _carts;
    next.erase(next.begin() + index);
    _setCarts(std::move(next));
    _renderLines();
}

void OrderCreating::_pickProduct() {
    QPointer<OrderCreating> self(this);
    showProductList(this, [self](const Cart& line) {
        if (self) self->_onProductsChosen(line);
    });
}

void OrderCreating::_openCart() {
    QPointer<OrderCreating> self(this);
    // The cart sheet is told which products the form holds at the moment it opens.
    std::vector<qint64> held;
    for (const Cart& c : _carts) held.push_back(c.idProduct);
    showCartList(held, this,
                 [self](const std::vector<Cart>& lines, const std::vector<qint64>& ids) {
                     if (self) self->_onMyCartsChosen(lines, ids);
                 });
}

void OrderCreating::_startCreating() {
    // One order per Create: nothing more while this form's creation runs.
    if (_sent) return;
    // Each pair says whether an item is present and which widget stands for it. The pairs follow
    // the order of the sections on the form, and a false result ends the attempt before anything
    // is sent.
    if (!_customer->startCreating({{!_carts.empty(), _productsKey},
                                   {_idStore >= 0, field(QStringLiteral("store"))},
                                   {_idService >= 0, field(QStringLiteral("service"))},
                                   {_idPayment >= 0, field(QStringLiteral("payment"))}}))
        return;
    _create();
}

// Reads the customer without a test, so it must be reached only through the check in
// _startCreating.
void OrderCreating::_create() {
    if (!_orders) return;
    OrderCreatingEntity e;
    // The payment method's id travels in the field named parent.
    e.parent = _idPayment;
    e.idCustomer = _customer->customer()->id;
    e.idStore = _idStore;
    e.idService = _idService;
    e.cart = _carts;
    // Set before the event is added, because _listener drops answers while it is false. It also
    // makes a second press of Create do nothing.
    _sent = true;
    _createSlot->setLook(ModuleLocalization::of(this).create, true, true);
    _orders->add(AddNewOrder{std::move(e), _requestId});
}

void OrderCreating::_listener(const OrderListData& data, bool adding, bool failed) {
    // The bloc's states can concern orders other than this form's. Only an answer with this form's
    // request id, after a send and past the loading state, goes on.
    if (!_sent || data.addRequest != _requestId || adding) return;
    const auto& s = ModuleLocalization::of(this);
    // Cleared on failure as well as on success, so after the failure message the entries are still
    // there and Create can be pressed again, with the same request id.
    _sent = false;
    _createSlot->setLook(s.create, true, false);
    if (failed) {
        user_interface::MyToast::show(s.unachievable, user_interface::MyToastType::fail);
        return;
    }
    if (!data.createdOrder) return;
    // Only the saved lines this order used are removed from the signed-in user's cart.
    if (auto* carts = foundation::Scope::of(this).findOrBuild<MyCartsBloc>())
        carts->add(RemoveMyCartsEvent{signedInUserId(this), _usedProductIds});
    user_interface::MyToast::show(s.orderCreated(QString::number(data.createdOrder->id)));
    // Comes last, after everything that still needs the form, since closing the route takes the
    // form away.
    foundation::Navigator::closeRouteOf(this);
}

}  // namespace dashboard

#include "moc_order_creating.cpp"
