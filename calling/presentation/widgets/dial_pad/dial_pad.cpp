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
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

namespace calling {

namespace {
const QString kKeys = QStringLiteral("123456789*0#");
const char* const kLetters[] = {"",     "ABC", "DEF",  "GHI", "JKL", "MNO",
                                "PQRS", "TUV", "WXYZ", "",    "+",   ""};
}  // namespace

QString DialPad::dialable(const QString& text) {
    QString out;
    for (const QChar c : text) {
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
    : QWidget(parent), _scale(std::move(scale)) {
    setObjectName(QStringLiteral("DialPad"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("DialPadNumber"));
    _field->setAlignment(Qt::AlignCenter);
    _field->setFont(user_interface::interFont(24, 500));
    _field->setFrame(false);
    _field->setMaxLength(20);
    _field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\+?[0-9*#]{0,20}$")), _field));
    _field->installEventFilter(this);
    connect(_field, &QLineEdit::returnPressed, this, [this] { Q_EMIT callRequested(number()); });
    layout->addWidget(_field);

    using user_interface::colors::green;
    using user_interface::colors::ink;
    using user_interface::colors::shadow;
    const auto name = [](QColor c) { return c.name(); };
    const QString keyStyle =
        QStringLiteral(
            "QPushButton{background:%1;border:none;border-radius:26px;color:%2}"
            "QPushButton:pressed{background:%3}")
            .arg(name(QColor::fromRgba(shadow)), name(QColor::fromRgba(ink)),
                 name(QColor::fromRgba(shadow).darker(108)));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    for (int i = 0; i < kKeys.size(); ++i) {
        const QChar c = kKeys[i];
        auto* key = new QPushButton(this);
        key->setObjectName(QStringLiteral("DialKey_") + c);
        const QString letters = QString::fromLatin1(kLetters[i]);
        key->setText(letters.isEmpty() ? QString(c) : QString(c) + u'\n' + letters);
        key->setFont(user_interface::interFont(18, 500));
        key->setMinimumSize(64, 52);
        key->setFocusPolicy(Qt::NoFocus);
        key->setStyleSheet(keyStyle);
        connect(key, &QPushButton::clicked, this, [this, c] { _press(c); });
        // Long press on 0 types "+".
        if (c == u'0') {
            key->setAutoRepeat(false);
            connect(key, &QPushButton::pressed, this, [this, key] {
                QTimer::singleShot(600, key, [this, key] {
                    if (key->isDown() && _field->text().isEmpty()) {
                        _field->setText(QStringLiteral("+"));
                        key->setDown(false);
                    }
                });
            });
        }
        grid->addWidget(key, i / 3, i % 3);
        _keys << key;
    }
    layout->addLayout(grid);

    auto* row = new QHBoxLayout;
    _call = new QPushButton(this);
    _call->setObjectName(QStringLiteral("DialPadCall"));
    _call->setIcon(QIcon(QStringLiteral(":/assets/icons/call.png")));
    _call->setIconSize(QSize(26, 26));
    _call->setMinimumSize(64, 52);
    _call->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;border:none;border-radius:26px}"
                       "QPushButton:pressed{background:%2}")
            .arg(name(QColor::fromRgba(green)), name(QColor::fromRgba(green).darker(110))));
    connect(_call, &QPushButton::clicked, this, [this] { Q_EMIT callRequested(number()); });
    _delete = new QPushButton(QStringLiteral("⌫"), this);
    _delete->setObjectName(QStringLiteral("DialPadDelete"));
    _delete->setFont(user_interface::interFont(18));
    _delete->setFlat(true);
    _delete->setFocusPolicy(Qt::NoFocus);
    connect(_delete, &QPushButton::clicked, this, [this] { _field->backspace(); });
    row->addStretch(1);
    row->addWidget(_call, 2);
    row->addWidget(_delete, 1);
    layout->addLayout(row);
    layout->addStretch(1);

    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
}

void DialPad::_retranslate() {
    _field->setPlaceholderText(ModuleLocalization::of(this).inputPhoneNumber);
    _call->setToolTip(ModuleLocalization::of(this).call);
}

QString DialPad::number() const { return _field->text(); }

void DialPad::setNumber(const QString& number) { _field->setText(dialable(number)); }

QPushButton* DialPad::key(QChar c) const {
    const qsizetype i = kKeys.indexOf(c);
    return i < 0 ? nullptr : _keys[i];
}

void DialPad::_press(QChar c) {
    _field->insert(QString(c));
    Q_EMIT keyPressed(c);
}

void DialPad::paste() {
    const QString text = QApplication::clipboard()->text();
    _field->setText(dialable(_field->text() + text).left(_field->maxLength()));
}

bool DialPad::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace calling
