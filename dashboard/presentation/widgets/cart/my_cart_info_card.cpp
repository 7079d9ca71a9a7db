/*
 * Shows an editable cart line and tells its owner about edits through callbacks. The owner's line
 * stays in `_p.cart`, while `_quantity`, `_checked` and the note's text hold the card's own state;
 * `reported` joins the two. Stepper signals, focus changes and check box clicks lead to `_pick`,
 * `_commit` or `_leave`, and the state is updated before the owner is called. `setCart` brings in
 * a newer line without calling back, so an owner may use it in answer to a report.
 */
#include "dashboard/presentation/widgets/cart/my_cart_info_card.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include "dashboard/presentation/widgets/cart/quantity_stepper.h"
#include "dashboard/presentation/widgets/product/product_style.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/images/my_network_image.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

MyCartInfoCard::MyCartInfoCard(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    setObjectName(QStringLiteral("MyCartInfoCard"));
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_StyledBackground, false);
    const auto& s = _p.scale;
    _checked = _p.checked;
    _quantity = _p.cart.quantity;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(s.sx(14)), int(s.sy(12)), int(s.sx(14)), int(s.sy(12)));
    column->setSpacing(int(s.sy(8)));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(s.sx(12)));
    // The line carries no picture: the name's initial on the accent's light ground.
    QColor ground = QColor::fromRgba(product_style::addButton);
    ground.setAlphaF(0.25);
    auto* picture = new user_interface::MyNetworkImage({.sy = s.sy,
                                                        .url = QString(),
                                                        .name = _p.cart.productName,
                                                        .backgroundColor = ground,
                                                        .height = s.sy(72),
                                                        .width = s.sy(72),
                                                        .radius = s.sy(16)},
                                                       this);
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(int(s.sy(4)));
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("CartLineName"));
    _name->setWordWrap(true);
    _name->setFont(user_interface::interFont(s.sy(15), 500));
    _name->setMaximumHeight(QFontMetrics(_name->font()).lineSpacing() * 2 + 2);
    _amount = new QLabel(this);
    _amount->setObjectName(QStringLiteral("CartLineAmount"));
    _amount->setFont(user_interface::interFont(s.sy(16), 700));
    QPalette amountPalette = _amount->palette();
    amountPalette.setColor(QPalette::WindowText, QColor::fromRgba(product_style::amount));
    _amount->setPalette(amountPalette);
    _stepper = new QuantityStepper(QuantityBounds::of(_p.cart), _p.cart.quantity, s, this);
    text->addWidget(_name);
    text->addWidget(_amount);
    text->addWidget(_stepper);
    row->addLayout(text, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(int(s.sy(8)));
    if (hasCheckBox()) {
        _box = new QCheckBox(this);
        _box->setObjectName(QStringLiteral("CartLineCheck"));
        _box->setChecked(_checked);
        // `clicked` is not emitted by `setChecked`, so the calls in `_pick` cannot start another
        // pick through it.
        connect(_box, &QCheckBox::clicked, this, [this](bool on) { _pick(on); });
        side->addWidget(_box, 0, Qt::AlignRight);
    }
    side->addStretch(1);
    if (_p.onRemove) {
        auto* remove =
            new user_interface::MyIconButton({.icon = user_interface::glyphs::trash,
                                              .scale = s,
                                              .color = QColor::fromRgba(product_style::removeIcon),
                                              .onTap =
                                                  [this] {
                                                      if (_p.onRemove) _p.onRemove();
                                                  },
                                              .size = s.sy(20),
                                              .noBackground = true},
                                             this);
        remove->setObjectName(QStringLiteral("CartLineRemove"));
        remove->setToolTip(ModuleLocalization::of(this).removeLine);
        _remove = remove;
        side->addWidget(remove, 0, Qt::AlignRight);
    }
    row->addLayout(side);
    column->addLayout(row);

    _note = new QPlainTextEdit(this);
    _note->setObjectName(QStringLiteral("CartLineNote"));
    _note->setPlaceholderText(ModuleLocalization::of(this).inputNote);
    _note->setPlainText(_p.cart.note);
    _note->setFont(user_interface::interFont(s.sy(14)));
    _note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _note->setTabChangesFocus(true);
    _note->installEventFilter(this);
    column->addWidget(_note);
    // Connected after the note is filled above, so the owner's own text is not reported back as an
    // edit.
    connect(_note, &QPlainTextEdit::textChanged, this, [this] {
        _fitNote();
        if (_p.onChanged) _p.onChanged(reported());
    });

    // A step is final at once, so it commits unless an unchecked box holds it back; typing waits
    // for `_leave` to commit. `_quantity` is set first because `_redraw` and `reported` read it.
    connect(_stepper, &QuantityStepper::stepped, this, [this](qint64 v) {
        _quantity = v;
        _redraw();
        if (_checked || !hasCheckBox()) _commit();
        if (_p.onChanged) _p.onChanged(reported());
    });
    // An emptied field reports nothing: `_quantity` keeps its last number, so after 5 is cleared
    // the amount is still that of 5 until a digit is typed or the field is left.
    connect(_stepper, &QuantityStepper::typed, this, [this](std::optional<qint64> v) {
        if (!v) {
            _redraw();
            return;
        }
        _quantity = *v;
        _redraw();
        if (_p.onChanged) _p.onChanged(reported());
    });
    connect(_stepper, &QuantityStepper::left, this, [this] { _leave(); });
    _redraw();
    _fitNote();
}

MyCartInfoCard::~MyCartInfoCard() {
    // Focus leaving the fields while the card ends reports nothing to its owner.
    _p.onPicked = {};
    _p.onCommitted = {};
    _p.onChanged = {};
    _p.onRemove = {};
    // The child fields are destroyed later, by the base class, when this class's part is gone;
    // with the filter and connections cut, their last events cannot reach it.
    _note->removeEventFilter(this);
    disconnect(_stepper, nullptr, this, nullptr);
}

Cart MyCartInfoCard::reported() const {
    Cart c = _p.cart;
    c.quantity = _quantity;
    c.note = _note->toPlainText();
    return c;
}

// Compares the new line with what the card shows, not with the owner's former line, so a report
// that comes back unchanged leaves the fields and the text cursor alone. New bounds switch the
// step buttons but do not alter the number in the field.
void MyCartInfoCard::setCart(const Cart& cart) {
    const Cart before = reported();
    _p.cart = cart;
    _stepper->setBounds(QuantityBounds::of(cart));
    if (!_stepper->hasEditFocus() && cart.quantity != before.quantity) {
        _stepper->setValue(cart.quantity);
        _quantity = cart.quantity;
    }
    if (!_note->hasFocus() && cart.note != before.note) {
        // The blocked signal would have fitted the height and reported an edit; the height is
        // therefore fitted by hand.
        const QSignalBlocker quiet(_note);
        _note->setPlainText(cart.note);
        _fitNote();
    }
    _redraw();
}

void MyCartInfoCard::setChecked(bool checked) {
    if (checked == _checked || !hasCheckBox()) return;
    if (checked && !_stepper->value()) return;  // an empty quantity is never checked
    _pick(checked);
}

void MyCartInfoCard::toggle() {
    if (hasCheckBox()) _pick(!_checked);
}

// Takes a new check state and reports it, or refuses it. Checking needs a quantity of at least 1
// in the field; unchecking goes through even with an empty field, and the line then keeps the last
// known `_quantity`.
void MyCartInfoCard::_pick(bool checked) {
    const auto v = _stepper->value();
    if (checked && (!v || *v < 1)) {
        if (_box) {
            // A click has already flipped the box by itself, so a refusal must set it back to
            // `_checked`.
            const QSignalBlocker quiet(_box);
            _box->setChecked(_checked);
        }
        user_interface::MyToast::show(ModuleLocalization::of(this).pleaseFillInQuantity,
                                      user_interface::MyToastType::fail);
        return;
    }
    if (v) _quantity = *v;
    _checked = checked;
    if (_box) {
        const QSignalBlocker quiet(_box);
        _box->setChecked(checked);
    }
    _redraw();
    if (_p.onPicked) _p.onPicked(reported(), _checked);
}

void MyCartInfoCard::_commit() {
    if (_p.onCommitted) _p.onCommitted(reported());
}

// Runs when the quantity field or the note loses focus. Going from the note into the quantity
// field returns early, and the commit waits until that field is left. An empty quantity falls back
// to the owner's value: with 3 in `_p.cart`, typing 5 and clearing it gives 3 again, not 5.
void MyCartInfoCard::_leave() {
    if (_stepper->hasEditFocus()) return;
    if (!_stepper->value()) _stepper->setValue(_p.cart.quantity);
    _quantity = _stepper->value().value_or(_p.cart.quantity);
    _redraw();
    if (_checked || !hasCheckBox()) _commit();
    if (_p.onChanged) _p.onChanged(reported());
}

QString MyCartInfoCard::amountText() const {
    Cart c = _p.cart;
    c.quantity = _quantity;
    return money::simpleCurrency(amountOf(c), c.currency);
}

void MyCartInfoCard::_redraw() {
    _name->setText(_p.cart.productName);
    _amount->setText(amountText());
    update();
}

// Grows the note with its text up to a cap, where scrolling takes over. With a line spacing of 17
// and unscaled sizes, 3 lines give 3 * 17 + 14 = 65, while 7 lines need 133, so the height stops
// at 120 and the scroll bar is allowed. An empty note counts as one line.
void MyCartInfoCard::_fitNote() {
    const auto& s = _p.scale;
    const int lines = std::max(1, _note->document()->lineCount());
    const int lineHeight = QFontMetrics(_note->font()).lineSpacing();
    const int height = int(std::min<double>(lines * lineHeight + s.sy(14), s.sy(120)));
    _note->setVerticalScrollBarPolicy(
        lines * lineHeight + s.sy(14) > s.sy(120) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    _note->setFixedHeight(height);
}

// The large width asks for as much as the row can give. Since wrapped text makes the height depend
// on the width, the height is worked out for the current width, or for 420 before the card has
// one.
QSize MyCartInfoCard::sizeHint() const {
    const int w = width() > 0 ? width() : 420;
    const int h =
        layout()->hasHeightForWidth() ? layout()->heightForWidth(w) : layout()->sizeHint().height();
    return {4096, h};
}

void MyCartInfoCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) toggle();
    QWidget::mouseReleaseEvent(event);
}

void MyCartInfoCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && _p.onRemove) {
        _p.onRemove();
        return;
    }
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && hasCheckBox()) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MyCartInfoCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _note && event->type() == QEvent::FocusOut) _leave();
    return QWidget::eventFilter(watched, event);
}

void MyCartInfoCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = _p.scale.sy(20);
    // The free space at the bottom holds the shadow: the shape ends 2 px above the edge, and the
    // shadow, 1.5 lower, still fits inside.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(product_style::cardShadow));
    p.drawRoundedRect(r.translated(0, 1.5), radius, radius);
    p.setBrush(QColor::fromRgba(product_style::card));
    p.drawRoundedRect(r, radius, radius);
    if (hasFocus()) {
        QPen pen(QColor::fromRgba(product_style::addButton), 1.5);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, radius, radius);
    }
}

}  // namespace dashboard

#include "moc_my_cart_info_card.cpp"
