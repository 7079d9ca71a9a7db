/*
 * Builds the number pad around one text field, which holds the whole state: whether the call
 * button is enabled and the delete key is visible both follow from its text. A clicked key and the
 * same key typed on the keyboard meet in _press, which edits the field and then announces the key.
 * Pasting and setNumber write the field directly, and textChanged brings the buttons in line
 * however the text changed. The number leaves through callRequested, from the call button or the
 * Return key.
 */
#include "calling/presentation/widgets/dial_pad/dial_pad.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/metrics.h"

namespace calling {

namespace {
// The position in this string ties together the key, its letters in kLetters, its button in _keys
// and its grid cell, so both tables must stay in the same order. "5" is index 4: letters "JKL",
// row 4 / 3 = 1, column 4 % 3 = 1.
const QString kKeys = QStringLiteral("123456789*0#");
const char* const kLetters[] = {"",     "ABC", "DEF",  "GHI", "JKL", "MNO",
                                "PQRS", "TUV", "WXYZ", "",    "",    ""};
}  // namespace

// Drops what does not fit instead of refusing the text: "(+84) 12-3" gives "+84123", while "00+84"
// gives "0084" because the plus no longer comes first.
QString DialPad::dialable(const QString& text) {
    QString out;
    for (const QChar c : text) {
        // isDigit() also accepts the decimal digits of other scripts; the limit of 128 leaves just
        // 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            out += c;
        else if (c == u'*' || c == u'#')
            out += c;
        else if (c == u'+' && out.isEmpty())
            out += c;
    }
    return out;
}

DialPad::DialPad(user_interface::Scale scale, QWidget* parent)
    : DialPad(std::move(scale), user_interface::metrics::dialKey, parent) {}

DialPad::DialPad(user_interface::Scale scale, double keySize, QWidget* parent)
    : QWidget(parent), _scale(std::move(scale)) {
    namespace m = user_interface::metrics;
    // Widths use the vertical scale too, so margins and gaps stay even and the keys stay square.
    const auto sy = [this](double v) { return int(_scale.sy(v)); };
    setObjectName(QStringLiteral("DialPad"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sy(m::gapL), sy(m::gapL), sy(m::gapL), sy(m::gapL));
    layout->setSpacing(sy(m::gapM));

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    _contacts = new QPushButton(this);
    _contacts->setObjectName(QStringLiteral("DialPadContacts"));
    _contacts->setIcon(QIcon(QStringLiteral(":/assets/icons/icon_search_contact.png")));
    _contacts->setIconSize(QSize(sy(m::dialIcon), sy(m::dialIcon)));
    _contacts->setFlat(true);
    _contacts->setFocusPolicy(Qt::NoFocus);
    _contacts->setCursor(Qt::PointingHandCursor);
    _contacts->hide();
    connect(_contacts, &QPushButton::clicked, this, &DialPad::contactsRequested);
    top->addWidget(_contacts, 0, Qt::AlignLeft);
    top->addStretch(1);
    layout->addLayout(top);

    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("DialPadNumber"));
    _field->setAlignment(Qt::AlignCenter);
    _field->setFont(user_interface::interFont(_scale.sy(m::dialNumberFont), 500));
    _field->setFrame(false);
    _field->setMaxLength(20);
    // An edit that breaks the pattern is undone by the field, such as a "+" inserted after "12".
    // The empty text matches, so the field can be cleared.
    _field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\+?[0-9*#]{0,20}$")), _field));
    // The filter sees key presses before the field does, which lets pad keys and the paste
    // shortcut be handled here.
    _field->installEventFilter(this);
    connect(_field, &QLineEdit::returnPressed, this, [this] {
        // The validator accepts an empty field, so Return can arrive without a number and has to
        // be checked here.
        if (!number().isEmpty()) Q_EMIT callRequested(number());
    });
    layout->addWidget(_field);

    using user_interface::colors::green;
    using user_interface::colors::ink;
    using user_interface::colors::shadow;
    const auto name = [](QColor c) { return c.name(); };
    // Round keys of the pad's design size.
    const int key = sy(keySize);
    // The three-argument arg() fills %1 to %3 in one go and leaves %4, the radius, for the second
    // call. Half the key's side as radius makes the square button a circle.
    const QString keyStyle =
        QStringLiteral(
            "QPushButton{background:%1;border:none;border-radius:%4px;color:%2}"
            "QPushButton:pressed{background:%3}")
            .arg(name(QColor::fromRgba(shadow)), name(QColor::fromRgba(ink)),
                 name(QColor::fromRgba(shadow).darker(108)))
            .arg(key / 2);
    auto* grid = new QGridLayout;
    grid->setSpacing(sy(m::dialKeyGap));
    for (int i = 0; i < kKeys.size(); ++i) {
        const QChar c = kKeys[i];
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("DialKey_") + c);
        const QString letters = QString::fromLatin1(kLetters[i]);
        button->setText(letters.isEmpty() ? QString(c) : QString(c) + u'\n' + letters);
        button->setFont(user_interface::interFont(_scale.sy(m::dialKeyFont), 500));
        button->setFixedSize(key, key);
        // A click leaves the keyboard focus where it was, so the user can go on typing in the
        // number field.
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(keyStyle);
        connect(button, &QPushButton::clicked, this, [this, c] { _press(c); });
        grid->addWidget(button, i / 3, i % 3, Qt::AlignCenter);
        _keys << button;
    }
    layout->addLayout(grid);

    // Call under "0", delete under "#".
    _call = new QPushButton(this);
    _call->setObjectName(QStringLiteral("DialPadCall"));
    _call->setIcon(QIcon(QStringLiteral(":/assets/icons/call.png")));
    _call->setIconSize(QSize(sy(m::dialIcon), sy(m::dialIcon)));
    _call->setFixedSize(key, key);
    _call->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;border:none;border-radius:%3px}"
                       "QPushButton:pressed{background:%2}")
            .arg(name(QColor::fromRgba(green)), name(QColor::fromRgba(green).darker(110)))
            .arg(key / 2));
    // No check for an empty number is needed: _followText disables the button while the field is
    // empty.
    connect(_call, &QPushButton::clicked, this, [this] { Q_EMIT callRequested(number()); });
    _delete = new QPushButton(user_interface::symbols::backspace(), this);
    _delete->setObjectName(QStringLiteral("DialPadDelete"));
    _delete->setFont(user_interface::interFont(_scale.sy(m::dialKeyFont)));
    _delete->setFlat(true);
    _delete->setFocusPolicy(Qt::NoFocus);
    // A tap removes the last character; held, it goes on removing one every
    // kClearInterval until the number is empty.
    _delete->setAutoRepeat(true);
    _delete->setAutoRepeatDelay(kLongPress);
    _delete->setAutoRepeatInterval(kClearInterval);
    connect(_delete, &QPushButton::clicked, this, [this] {
        if (_field->text().isEmpty()) {
            _delete->setDown(false);  // nothing left: the repeat stops
            return;
        }
        _field->backspace();
        if (_field->text().isEmpty()) _delete->setDown(false);
    });
    grid->addWidget(_call, 4, 1, Qt::AlignCenter);
    grid->addWidget(_delete, 4, 2, Qt::AlignCenter);
    layout->addStretch(1);
    // The call key needs a number; the backspace shows only while there is one.
    connect(_field, &QLineEdit::textChanged, this, &DialPad::_followText);
    // textChanged has not fired yet for the empty field, so the buttons get their first state
    // here.
    _followText();

    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
}

// Runs once during construction, after the field and the call button exist, and again at each
// language change.
void DialPad::_retranslate() {
    _field->setPlaceholderText(ModuleLocalization::of(this).inputPhoneNumber);
    _call->setToolTip(ModuleLocalization::of(this).call);
}

void DialPad::setContactsButtonShown(bool shown) { _contacts->setVisible(shown); }

void DialPad::setKeysEnabled(bool enabled) {
    for (QPushButton* key : std::as_const(_keys)) key->setEnabled(enabled);
}

void DialPad::_followText() {
    const bool empty = _field->text().isEmpty();
    _call->setEnabled(!empty);
    // Hidden, it keeps its place: the keys above do not move.
    QSizePolicy policy = _delete->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    _delete->setSizePolicy(policy);
    _delete->setVisible(!empty);
}

QString DialPad::number() const { return _field->text(); }

// Text longer than the field's maximum of 20 characters is cut by the field after the filtering.
void DialPad::setNumber(const QString& number) { _field->setText(dialable(number)); }

QPushButton* DialPad::key(QChar c) const {
    const qsizetype i = kKeys.indexOf(c);
    // Null for a character without a button, "+" included.
    return i < 0 ? nullptr : _keys[i];
}

void DialPad::_press(QChar c) {
    // Goes in at the cursor and replaces a selection, as typing would. The field is edited before
    // the signal, so a listener that reads number() sees the result. The signal goes out even when
    // a full field takes no more characters.
    _field->insert(QString(c));
    Q_EMIT keyPressed(c);
}

void DialPad::paste() {
    // The clipboard's text without its white space replaces the number; an
    // empty or blank clipboard changes nothing.
    QString text = QApplication::clipboard()->text();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    if (text.isEmpty()) return;
    _field->setText(text);
}

bool DialPad::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste();
            // Consuming the event keeps the field from pasting a second time by itself.
            return true;
        }
        // A key typed on the keyboard counts as its button (the in-call pad
        // sends its tone).
        const QString typed = key->text();
        // Shift and the keypad modifier are let through, since "*" and "#" need Shift on many
        // layouts and the numeric keypad sets its own flag. Other input, such as "+", Backspace or
        // the arrows, goes on to the field.
        if (typed.size() == 1 && kKeys.contains(typed.front()) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            _press(typed.front());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace calling

#include "moc_dial_pad.cpp"
