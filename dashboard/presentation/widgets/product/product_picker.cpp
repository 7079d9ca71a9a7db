/*
 * Lets the user set a quantity and a note for one product, shows the amount that follows, and
 * hands over the finished cart line. The stepper's signals feed _quantity, and _redraw turns it
 * into the amount text and the button's state. add() either delivers the line straight to onAdded
 * or sends it to the store, in which case _answered finishes the job when a matching state
 * arrives. _waiting marks a save under way and _done a line already delivered; together they
 * decide which store states count and whether another add is accepted.
 */
#include "dashboard/presentation/widgets/product/product_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/widgets/cart/box_button_slot.h"
#include "dashboard/presentation/widgets/cart/quantity_stepper.h"
#include "dashboard/presentation/widgets/product/product_style.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/images/my_network_image.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

ProductPicker::ProductPicker(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    setObjectName(QStringLiteral("ProductPicker"));
    const auto& s = _p.scale;
    const auto& t = ModuleLocalization::of(this);
    const auto bounds = QuantityBounds::of(_p.product);
    // The stepper starts at the same bound, so _quantity and the field agree before the first
    // signal.
    _quantity = bounds.lower;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(s.sx(20)), int(s.sy(24)), int(s.sx(20)), int(s.sy(16)));
    column->setSpacing(int(s.sy(12)));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(s.sx(14)));
    QColor ground = QColor::fromRgba(product_style::addButton);
    ground.setAlphaF(0.25);
    row->addWidget(new user_interface::MyNetworkImage({.sy = s.sy,
                                                       .url = QString(),
                                                       .name = _p.product.name,
                                                       .backgroundColor = ground,
                                                       .height = s.sy(88),
                                                       .width = s.sy(88),
                                                       .radius = s.sy(20)},
                                                      this),
                   0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(int(s.sy(6)));
    auto* name = new QLabel(_p.product.name, this);
    name->setObjectName(QStringLiteral("PickerName"));
    name->setWordWrap(true);
    name->setFont(user_interface::interFont(s.sy(16), 600));
    // Room for two wrapped lines plus 2 pixels: with a line spacing of 20 the label stops at 42,
    // however long the name is.
    name->setMaximumHeight(QFontMetrics(name->font()).lineSpacing() * 2 + 2);
    _amount = new QLabel(this);
    _amount->setObjectName(QStringLiteral("PickerAmount"));
    _amount->setFont(user_interface::interFont(s.sy(18), 700));
    QPalette amountPalette = _amount->palette();
    amountPalette.setColor(QPalette::WindowText, QColor::fromRgba(product_style::amount));
    _amount->setPalette(amountPalette);
    _stepper = new QuantityStepper(bounds, bounds.lower, s, this);
    text->addWidget(name);
    text->addWidget(_amount);
    text->addWidget(_stepper);
    row->addLayout(text, 1);
    column->addLayout(row);

    _note = new QPlainTextEdit(this);
    _note->setObjectName(QStringLiteral("PickerNote"));
    _note->setPlaceholderText(t.inputNote);
    _note->setFont(user_interface::interFont(s.sy(14)));
    _note->setMaximumHeight(int(s.sy(120)));
    _note->setMinimumHeight(int(s.sy(72)));
    _note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the note.
    _note->setTabChangesFocus(true);
    column->addWidget(_note);

    _add = new BoxButtonSlot({.onTap = [this] { add(); },
                              .scale = s,
                              .label = t.addToCart,
                              .borderColor = QColor::fromRgba(product_style::cartButton)},
                             this);
    _add->setObjectName(QStringLiteral("PickerAdd"));
    column->addWidget(_add);

    connect(_stepper, &QuantityStepper::stepped, this, [this](qint64 v) {
        _quantity = v;
        _redraw();
    });
    connect(_stepper, &QuantityStepper::typed, this, [this](std::optional<qint64> v) {
        // An emptied field brings no value, so the last number stays. After typing 3 and clearing,
        // the amount still shows 3 units, while canAdd() reads the stepper itself and turns the
        // button off.
        if (v) _quantity = *v;
        _redraw();
    });
    connect(_stepper, &QuantityStepper::left, this, [this] {
        // Leaving the field with a number in it changes nothing; leaving it empty puts the lower
        // bound back in both the stepper and _quantity.
        if (_stepper->value()) return;
        _stepper->setValue(_stepper->bounds().lower);
        _quantity = _stepper->bounds().lower;
        _redraw();
    });

    if (auto* scope = foundation::Scope::maybeOf(this)) _store = scope->findOrBuild<MyCartsBloc>();
    if (_store) _store->listen(this, [this](const MyCartsState& state) { _answered(state); });
    // Must come after the stepper, the amount label and the button exist, since it uses all three.
    _redraw();
}

bool ProductPicker::canAdd() const {
    const auto v = _stepper->value();
    // A missing value and 0 both refuse the add, and so does a line already delivered.
    return v && *v >= 1 && !_done;
}

Cart ProductPicker::line() const {
    return cartOf(_p.product, _stepper->value().value_or(_quantity), _note->toPlainText());
}

void ProductPicker::add() {
    if (!canAdd()) return;
    const Cart built = line();
    if (_p.addToCart) {
        // Without a store there is nobody to save the line, so the sheet stays as it is.
        if (!_store) return;
        // Set before the event goes out, because _answered drops any state that comes while it is
        // false.
        _waiting = true;
        _store->add(SaveCartEvent{signedInUserId(this), built});
        return;
    }
    // Set before the callback, so an add() called from within onAdded is refused by canAdd().
    _done = true;
    QPointer<ProductPicker> self(this);
    // The navigator is looked up before onAdded runs, as the callback may remove this sheet; the
    // guarded pointers turn null if either object is deleted on the way.
    QPointer<foundation::Navigator> nav = foundation::Navigator::of(this);
    if (_p.onAdded) _p.onAdded(built);
    if (nav) nav->pop();
    if (self) _redraw();
}

void ProductPicker::_answered(const MyCartsState& state) {
    // The store's states may have causes other than this sheet's add, so they count only while an
    // answer is awaited.
    if (!_waiting || _done) return;
    if (std::holds_alternative<MyCartReachMaxError>(state)) {
        // Ends the wait but leaves _done false, so the user can lower the quantity and add again.
        _waiting = false;
        user_interface::MyToast::show(ModuleLocalization::of(this).theTotalNumberOfProductsExceeds,
                                      user_interface::MyToastType::fail);
        return;
    }
    const auto* loaded = std::get_if<MyCartsLoaded>(&state);
    // A loaded state without a cart, or with another product's, is not the answer; the wait goes
    // on.
    if (!loaded || !loaded->cart || loaded->cart->idProduct != _p.product.id) return;
    _waiting = false;
    _done = true;
    // Copied because the callback may set the store going again while `state` is only a reference
    // to what it reported.
    const Cart saved = *loaded->cart;
    QPointer<foundation::Navigator> nav = foundation::Navigator::of(this);
    if (_p.onAdded) _p.onAdded(saved);
    if (nav) nav->pop();
}

void ProductPicker::_redraw() {
    // The amount needs no note, so an empty one stands in; line() is what carries the real text.
    Cart c = cartOf(_p.product, _quantity, QString());
    _amount->setText(money::simpleCurrency(amountOf(c), c.currency));
    _add->setLook(ModuleLocalization::of(this).addToCart, canAdd());
}

}  // namespace dashboard

#include "moc_product_picker.cpp"
