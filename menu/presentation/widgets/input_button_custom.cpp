/*
 * Keeps a line edit, its two icons and a message row consistent. The widgets themselves hold the
 * state: the echo mode tells whether the text is hidden, the label holds the message and the check
 * mark's hidden flag tells whether it is on. Every setter and each text change ends in _refresh(),
 * which works out the eye, the outline colour and the right padding. A text change is passed to
 * the owner afterwards, and the owner may answer by setting the message or the check mark.
 */
#include "menu/presentation/widgets/input_button_custom.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"

namespace menu {

namespace {

// The eye of a hidden text, struck through while the text shows.
QIcon eyeIcon(bool struck) {
    // Drawn at 40 pixels and shown at 20, so the pen of 3 appears about 1.5 wide.
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor orange = QColor::fromRgba(user_interface::colors::brand);
    p.setPen(QPen(orange, 3));
    QPainterPath lid;
    // Two curves share their end points. A quadratic curve goes halfway to its control point, so
    // the lid reaches from y 12 to y 28 and not from 4 to 36.
    lid.moveTo(4, 20);
    lid.quadTo(20, 4, 36, 20);
    lid.quadTo(20, 36, 4, 20);
    p.drawPath(lid);
    // The brush is set after the lid is drawn, which leaves the lid an outline and fills just the
    // pupil.
    p.setBrush(orange);
    p.drawEllipse(QPointF(20, 20), 5, 5);
    if (struck) p.drawLine(QPointF(8, 34), QPointF(32, 6));
    return QIcon(pm);
}

const QString kFieldStyle = QStringLiteral(
    "QLineEdit{background:white;border:1px solid %1;border-radius:10px;padding-left:10px;"
    "padding-right:%2px;}");
}  // namespace

InputButtonCustom::InputButtonCustom(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("InputField"));
    // Set before textChanged is connected, so the starting text does not call onChanged.
    _field->setText(_p.text);
    _field->setFixedHeight(45);
    _field->setMinimumWidth(240);
    _field->setMaximumWidth(370);
    _field->setFont(user_interface::interFont(14));
    _field->setInputMethodHints(_p.hints);
    _field->setEchoMode(_p.obscure ? QLineEdit::Password : _p.plainMode);
    _field->installEventFilter(this);
    column->addWidget(_field);

    // The layout sits on the line edit itself, which places the icons over its right end. The
    // stretch pushes them there, and the padding from _refresh() keeps the text from running under
    // them.
    auto* icons = new QHBoxLayout(_field);
    icons->setContentsMargins(0, 0, 10, 0);
    icons->setSpacing(2);
    icons->addStretch(1);
    _check = new QLabel(user_interface::symbols::heavyCheck(), _field);
    _check->setObjectName(QStringLiteral("CheckIcon"));
    _check->setStyleSheet(QStringLiteral("color:%1;font-size:18px;")
                              .arg(user_interface::cssColor(user_interface::colors::green)));
    _check->hide();
    icons->addWidget(_check);
    _eye = new QToolButton(_field);
    _eye->setObjectName(QStringLiteral("EyeButton"));
    _eye->setAutoRaise(true);
    _eye->setCursor(Qt::PointingHandCursor);
    _eye->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;font-size:16px;}")
                            .arg(user_interface::cssColor(user_interface::colors::brand)));
    _eye->setVisible(false);
    connect(_eye, &QToolButton::clicked, this, [this] {
        _field->setEchoMode(isHidden() ? QLineEdit::Normal : QLineEdit::Password);
        _refresh();
    });
    icons->addWidget(_eye);

    _messageRow = new QWidget(this);
    auto* row = new QHBoxLayout(_messageRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto* info = new QLabel(QStringLiteral("!"), _messageRow);
    info->setAlignment(Qt::AlignCenter);
    info->setFixedSize(14, 14);
    info->setStyleSheet(
        QStringLiteral(
            "background:%1;color:white;border-radius:7px;font-size:10px;font-weight:700;")
            .arg(user_interface::cssColor(user_interface::colors::profileFieldError)));
    row->addWidget(info, 0, Qt::AlignTop);
    _message = new QLabel(_messageRow);
    _message->setObjectName(QStringLiteral("InputMessage"));
    _message->setWordWrap(true);
    _message->setStyleSheet(
        QStringLiteral("color:%1;")
            .arg(user_interface::cssColor(user_interface::colors::profileFieldError)));
    _message->setFont(user_interface::interFont(13));
    row->addWidget(_message, 1);
    _messageRow->hide();
    column->addWidget(_messageRow);

    // textChanged also fires for setText() from code. _refresh() runs first, so a message set
    // inside onChanged has the last word on the look.
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        _refresh();
        if (_p.onChanged) _p.onChanged(text);
    });
    _refresh();
}

// Only observes: the base class returns false, so the field still handles the event. onTap runs on
// any gain of focus, including by the Tab key.
bool InputButtonCustom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::FocusIn && _p.onTap) _p.onTap();
    return QWidget::eventFilter(watched, event);
}

void InputButtonCustom::setErrorText(const QString& message) {
    _message->setText(message);
    _messageRow->setVisible(!message.isEmpty());
    _refresh();
}

QString InputButtonCustom::errorText() const { return _message->text(); }

void InputButtonCustom::setShowCheckIcon(bool show) {
    _check->setVisible(show);
    _refresh();
}

// Asks for the label's own hidden flag. isVisible() would be false until the window is shown, and
// the padding would then be worked out without the check mark.
bool InputButtonCustom::checkIconShown() const { return !_check->isHidden(); }

void InputButtonCustom::_refresh() {
    // Depends on the parameter and not on the current echo mode, so the eye stays after the text
    // is revealed and can hide it again.
    const bool eye = _p.obscure && !_field->text().isEmpty();
    _eye->setVisible(eye);
    _eye->setIcon(eyeIcon(!isHidden()));
    _eye->setIconSize(QSize(20, 20));
    // The base of 10 grows by the room for each icon shown: 34 with the eye, 32 with the check
    // mark, 56 with both.
    const int right = 10 + (eye ? 24 : 0) + (checkIconShown() ? 22 : 0);
    _field->setStyleSheet(
        kFieldStyle
            .arg(user_interface::cssColor(_message->text().isEmpty()
                                              ? user_interface::colors::brand
                                              : user_interface::colors::profileFieldError))
            .arg(right));
}

// With obscure off the eye never appears, whatever the text is.
InputButtonCustomInitvalue::InputButtonCustomInitvalue(
    QString text, std::function<void(const QString&)> onChanged, std::function<void()> onTap,
    QWidget* parent)
    : InputButtonCustom({.obscure = false,
                         .text = std::move(text),
                         .onChanged = std::move(onChanged),
                         .onTap = std::move(onTap)},
                        parent) {}

}  // namespace menu

#include "moc_input_button_custom.cpp"
