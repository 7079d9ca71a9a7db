/*
 * Lets a number be stepped or typed within bounds. The field's text is the one store of the value:
 * `value` parses it, `setValue` writes it, and `_refresh` derives the button states and the
 * field's width from it. User actions correct the text first and then emit `stepped` or `typed`,
 * so a listener that reads the stepper sees the reported value.
 */
#include "dashboard/presentation/widgets/cart/quantity_stepper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "dashboard/presentation/widgets/product/product_style.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

StepButton::StepButton(bool plus, double diameter, QWidget* parent)
    : QAbstractButton(parent), _plus(plus), _diameter(diameter) {
    setCursor(Qt::PointingHandCursor);
    // Without focus of its own, a tap on the button leaves the keyboard in the field, so a step
    // does not emit `left`.
    setFocusPolicy(Qt::NoFocus);
    setObjectName(plus ? QStringLiteral("QuantityPlus") : QStringLiteral("QuantityMinus"));
}

QSize StepButton::sizeHint() const {
    const int d = int(std::ceil(_diameter));
    return {d, d};
}

void StepButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? (isDown() ? 0.6 : 1.0) : 0.4);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(product_style::addButton));
    p.drawEllipse(r);
    QPen pen(Qt::white, std::max(1.5, r.width() / 12));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QPointF c = r.center();
    const double arm = r.width() / 4;
    p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
    if (_plus) p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

QuantityStepper::QuantityStepper(QuantityBounds bounds, std::optional<qint64> initial,
                                 user_interface::Scale scale, QWidget* parent)
    : QWidget(parent), _bounds(bounds), _scale(std::move(scale)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(_scale.sx(6)));
    const double d = _scale.sy(28);
    _minus = new StepButton(false, d, this);
    _plus = new StepButton(true, d, this);
    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("QuantityField"));
    _field->setAlignment(Qt::AlignCenter);
    _field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(kMaxQuantityDigits)), _field));
    _field->setInputMethodHints(Qt::ImhDigitsOnly);
    _field->setFont(user_interface::interFont(_scale.sy(15), 600));
    _field->setFixedHeight(int(d));
    _field->installEventFilter(this);
    // `textEdited` follows the user's typing and not `setText`, so a correction made by `setValue`
    // does not come back into `_onEdited`.
    connect(_field, &QLineEdit::textEdited, this, &QuantityStepper::_onEdited);
    connect(_minus, &QAbstractButton::clicked, this, &QuantityStepper::decrease);
    connect(_plus, &QAbstractButton::clicked, this, &QuantityStepper::increase);
    row->addWidget(_minus);
    row->addWidget(_field);
    row->addWidget(_plus);
    row->addStretch(1);
    setValue(initial);
}

void QuantityStepper::setBounds(QuantityBounds bounds) {
    _bounds = bounds;
    _refresh();
}

std::optional<qint64> QuantityStepper::value() const { return quantityOfText(_field->text()); }

// Neither limits the number to the bounds nor emits a signal of this class; callers do both where
// they need it.
void QuantityStepper::setValue(std::optional<qint64> value) {
    _field->setText(value ? QString::number(*value) : QString());
    _refresh();
}

bool QuantityStepper::hasEditFocus() const { return _field->hasFocus(); }

// At the lower bound the call changes nothing and emits nothing. With a lower bound of 2, 3
// becomes 2 and an empty field becomes 2 as well.
void QuantityStepper::decrease() {
    const auto v = value();
    if (v && *v <= _bounds.lower) {
        _refresh();
        return;
    }
    setValue(!v || *v < _bounds.lower ? _bounds.lower : *v - 1);
    Q_EMIT stepped(*value());
}

// With an upper bound of 5, 4 becomes 5 and is reported; a further call leaves 5 in place without
// a signal.
void QuantityStepper::increase() {
    const auto v = value();
    if (v && _bounds.upper && *v >= *_bounds.upper) {
        _refresh();
        return;
    }
    setValue(!v ? _bounds.lower : *v + 1);
    Q_EMIT stepped(*value());
}

void QuantityStepper::_onEdited(const QString& text) {
    if (text.isEmpty()) {
        _refresh();
        Q_EMIT typed(std::nullopt);
        return;
    }
    const auto v = quantityOfText(text);
    if (!v) return;  // the validator lets nothing else through
    const qint64 corrected = _bounds.clamp(*v);
    // The second test catches leading zeros: where 7 is allowed, "007" is rewritten as "7" though
    // the number is the same.
    if (corrected != *v || text != QString::number(*v)) setValue(corrected);
    _refresh();
    Q_EMIT typed(corrected);
}

void QuantityStepper::_refresh() {
    const auto v = value();
    _minus->setEnabled(!v || *v > _bounds.lower);
    // With an upper bound set, an empty field turns the plus off, while the minus stays on and
    // fills in the lower bound.
    _plus->setEnabled(!_bounds.upper || (v && *v < *_bounds.upper));
    // 40 for one digit, 12 more for each further one, at most 160.
    const int digits = std::max<int>(1, int(_field->text().size()));
    // Three digits give 40 + 24 = 64 and nine give 136, before scaling.
    _field->setFixedWidth(int(_scale.sx(std::min(160.0, 40.0 + 12.0 * (digits - 1)))));
}

bool QuantityStepper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::FocusOut) Q_EMIT left();
    return QWidget::eventFilter(watched, event);
}

}  // namespace dashboard

#include "moc_quantity_stepper.cpp"
