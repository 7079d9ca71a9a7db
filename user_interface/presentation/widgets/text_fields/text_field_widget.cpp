/*
 * Builds a rounded input with an optional label, a validity mark, a password eye, a clear button
 * and an error line. The row of controls sits in _box, while the fill and the focus border behind
 * it are painted by the outer widget. Changes of text arrive in _textChanged, which stores the
 * text, updates the verdict, may validate, and ends in _refresh, where the visibility of the mark,
 * eye, dividers and clear button is decided. The mark and the error line are separate results: the
 * first follows _validity, the second changes only in validate.
 */
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace user_interface {
namespace {

const QColor kFill = QColor::fromRgba(colors::shadow);
const QColor kAccent = QColor::fromRgba(colors::deepRed);
const QColor kValid = QColor::fromRgba(colors::validGreen);
const QColor kHint = QColor::fromRgba(colors::hintGrey);

// A thin upright line between the controls; an alpha of 64 out of 255 makes it about a quarter
// opaque.
QWidget* divider(QWidget* parent) {
    auto* d = new QWidget(parent);
    d->setFixedSize(2, 24);
    d->setAttribute(Qt::WA_StyledBackground);
    d->setStyleSheet(QStringLiteral("background: rgba(103,112,121,64);"));
    return d;
}

// The clear button draws the kit's close picture.
class CloseButton : public PressButton {
  public:
    explicit CloseButton(QWidget* parent) : PressButton(FieldIcon::close, Qt::black, 20, parent) {
        setBoxSize(QSize(40, 40));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(faceOpacity());
        const QPixmap pm = assetPixmap(QStringLiteral("assets/svgs/close.svg"), QSizeF(20, 20),
                                       QColor(), devicePixelRatioF());
        const QRect target((width() - 20) / 2, (height() - 20) / 2, 20, 20);
        // When the asset gives no picture, the drawn icon takes its place in the same square, so
        // the button is never blank. In the 40 by 40 box that square starts at (40 - 20) / 2 = 10.
        if (!pm.isNull())
            p.drawPixmap(target, pm);
        else
            p.drawPixmap(target, fieldPixmap(FieldIcon::close, Qt::black, 20, devicePixelRatioF()));
    }
};

}  // namespace

TextFieldWidget::TextFieldWidget(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without a label text no widget is made and _label stays null.
    if (!_p.label.isEmpty()) {
        _label = new QLabel(_p.label, this);
        _label->setTextFormat(Qt::PlainText);
        _label->setFont(interFont(16, 500));
        _label->setContentsMargins(16, 0, 0, 0);
        column->addWidget(_label);
        column->addSpacing(6);
    }
    _box = new QWidget(this);
    _box->setObjectName(QStringLiteral("box"));
    auto* row = new QHBoxLayout(_box);
    row->setContentsMargins(16, 4, 6, 4);
    row->setSpacing(0);
    _input = new QLineEdit(_box);
    _input->setObjectName(QStringLiteral("input"));
    _input->setFrame(false);
    _input->setFont(interFont(16, 500));
    _input->setPlaceholderText(_p.hint);
    _input->setText(_p.text);
    _input->setEchoMode(_p.isPassword ? QLineEdit::Password : QLineEdit::Normal);
    if (!_p.enableSuggestions)
        _input->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    _input->setStyleSheet(QStringLiteral(
        "QLineEdit { color: black; background: transparent; border: none; padding: 8px 0; }"));
    QPalette pal = _input->palette();
    pal.setColor(QPalette::PlaceholderText, kHint);
    pal.setColor(QPalette::Text, Qt::black);
    _input->setPalette(pal);
    _input->installEventFilter(this);
    row->addWidget(_input, 1);

    _mark = new QLabel(_box);
    _mark->setObjectName(QStringLiteral("validity"));
    row->addWidget(_mark);
    row->addSpacing(10);
    _markDivider = divider(_box);
    row->addWidget(_markDivider);
    row->addSpacing(4);

    _eye = new PressButton(FieldIcon::check, Qt::black, 20, _box);  // look set in _refresh
    _eye->setObjectName(QStringLiteral("eye"));
    _eye->setBoxSize(QSize(40, 40));
    connect(_eye, &PressButton::tapped, this, [this] {
        _obscured = !_obscured;
        _refresh();
    });
    row->addWidget(_eye);
    _eyeDivider = divider(_box);
    row->addSpacing(10);
    row->addWidget(_eyeDivider);
    row->addSpacing(4);

    _clear = new CloseButton(_box);
    _clear->setObjectName(QStringLiteral("clear"));
    connect(_clear, &PressButton::tapped, this, [this] { _input->clear(); });
    row->addWidget(_clear);
    column->addWidget(_box);

    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("error"));
    _error->setTextFormat(Qt::PlainText);
    _error->setFont(interFont(14));
    _error->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(colors::deepRed)));
    _error->setContentsMargins(16, 4, 0, 0);
    _error->hide();
    column->addWidget(_error);

    // The flag is not reset, so after the first edit by hand, changes from setText or the clear
    // button are validated too when the mode is onUserInteraction.
    connect(_input, &QLineEdit::textEdited, this, [this] { _userEdited = true; });
    // After the first build: take the text as it is, then follow every change.
    QPointer<TextFieldWidget> self(this);
    QTimer::singleShot(0, this, [this] {
        // This runs once control is back in the event loop. Text the owner sets right after
        // construction therefore counts as starting text: it is picked up here and does not go
        // through _textChanged, so it triggers no validation. Until then _shownText is empty,
        // though text() already reads the input.
        _shownText = _input->text();
        _listening = true;
        connect(_input, &QLineEdit::textChanged, this, &TextFieldWidget::_textChanged);
        _refresh();
    });
    _refresh();
}

QString TextFieldWidget::text() const { return _input->text(); }
void TextFieldWidget::setText(const QString& text) { _input->setText(text); }

void TextFieldWidget::_textChanged(const QString& text) {
    _shownText = text;
    // With no validator the verdict stays empty, which validityMark reads as valid for any text
    // that is not blank.
    if (_p.showValidity) _validity = _p.validator ? _p.validator(text) : std::nullopt;
    if (_p.autovalidateMode == AutovalidateMode::onUserInteraction && _userEdited) validate();
    _refresh();
}

// It checks what the input holds now and touches neither _validity nor the mark. Having an error
// at all is what counts, so a validator that returns an empty string still makes the text invalid.
// With no validator the result is true and the error line is hidden.
bool TextFieldWidget::validate() {
    const std::optional<QString> error = _p.validator ? _p.validator(_input->text()) : std::nullopt;
    _error->setText(error.value_or(QString()));
    _error->setVisible(error.has_value());
    return !error.has_value();
}

QString TextFieldWidget::errorText() const {
    return _error->isVisible() ? _error->text() : QString();
}

QString TextFieldWidget::validityMark() const {
    // Blank text gets no mark, so an input holding only spaces is called neither valid nor
    // invalid.
    if (!_p.showValidity || _shownText.trimmed().isEmpty()) return QString();
    return _validity ? QStringLiteral("invalid") : QStringLiteral("valid");
}

// Brings the controls in line with the stored state. Any code that changes _obscured, _shownText
// or _validity has to call it afterwards, or the buttons and the echo mode keep their old look.
void TextFieldWidget::_refresh() {
    const QString mark = validityMark();
    _mark->setVisible(!mark.isEmpty());
    _markDivider->setVisible(!mark.isEmpty());
    if (!mark.isEmpty())
        _mark->setPixmap(mark == QLatin1String("valid")
                             ? fieldPixmap(FieldIcon::check, kValid, 20, devicePixelRatioF())
                             : fieldPixmap(FieldIcon::close, kAccent, 20, devicePixelRatioF()));
    _eye->setVisible(_p.isPassword);
    _eye->setIconLook(_obscured ? FieldIcon::eye : FieldIcon::eyeOff, Qt::black, 20);
    // This line parts the eye from the clear button, so it shows only when both of them do.
    _eyeDivider->setVisible(_p.isPassword && !_shownText.isEmpty());
    _clear->setVisible(!_shownText.isEmpty());
    // Text is masked only when the field is a password and the eye is closed to it; _obscured
    // starts true for plain fields as well and has no effect there.
    _input->setEchoMode(_p.isPassword && _obscured ? QLineEdit::Password : QLineEdit::Normal);
    update();
}

// The border depends on the input's focus but is painted by this widget, which would not be
// repainted when a child gains or loses focus. update() only schedules the painting, so hasFocus()
// has settled by then.
bool TextFieldWidget::eventFilter(QObject* watched, QEvent* e) {
    if (watched == _input && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, e);
}

// _box is a direct child, so its geometry is already in the coordinates paintEvent draws in.
QRect TextFieldWidget::_inputBox() const { return _box->geometry(); }

void TextFieldWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the centre of the one-pixel pen on pixel centres, which keeps the
    // straight edges sharp and inside the box: a width of 200 is drawn from 0.5 to 199.5.
    const QRectF r = QRectF(_inputBox()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(kFill);
    // Without focus the pen takes the fill colour, so the border disappears while the shape keeps
    // its size.
    p.setPen(QPen(_input->hasFocus() ? kAccent : kFill, 1));
    p.drawRoundedRect(r, 24, 24);
}

}  // namespace user_interface

#include "moc_text_field_widget.cpp"
