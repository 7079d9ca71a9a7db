/*
 * Dictation panel that turns speech into text and hands it to a callback. The microphone button
 * starts and stops the shared recogniser, whose results reach onResult(), which joins them to the
 * text committed so far. _shownText is what the user sees, _committedText the part later results
 * build on. Changes to the text or the listening state go through _redraw(), which derives labels,
 * icon and button visibility from them. done() delivers the shown text and closes the sheet; the
 * destructor cancels a session still running.
 */
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/my_speech_to_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/circle_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

namespace user_interface {

MySpeechToText::MySpeechToText(Scale scale, QString startText,
                               std::function<void(const QString&)> onDone, QWidget* parent)
    : QWidget(parent), _startText(std::move(startText)), _onDone(std::move(onDone)) {
    scale = orCurrent(std::move(scale));
    _sy = scale.sy;
    _sx = scale.sx;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("shownText"));
    _text->setWordWrap(true);
    _text->setTextFormat(Qt::PlainText);
    _text->setFont(interFont(_sy(18), QFont::Medium));
    _text->setStyleSheet(QStringLiteral("color: black;"));
    column->addWidget(_text);
    column->addSpacing(px(_sy, 16));

    auto* row = new QGridLayout;
    // Equal stretch keeps three equal columns, so the microphone stays in the middle while the
    // buttons beside it are hidden.
    row->setColumnStretch(0, 1);
    row->setColumnStretch(1, 1);
    row->setColumnStretch(2, 1);
    const int d = px(_sy, 72), icon = px(_sy, 32);
    _clear = new CircleButton(FieldIcon::close, Qt::red, Qt::white, d, icon, this);
    _mic = new CircleButton(FieldIcon::microphone, Qt::white, QColor::fromRgba(colors::brand), d,
                            icon, this);
    _done = new CircleButton(FieldIcon::check, QColor::fromRgba(colors::green), Qt::white, d, icon,
                             this);
    _clear->setObjectName(QStringLiteral("clear"));
    _mic->setObjectName(QStringLiteral("microphone"));
    _done->setObjectName(QStringLiteral("done"));
    row->addWidget(_clear, 0, 0, Qt::AlignCenter);
    row->addWidget(_mic, 0, 1, Qt::AlignCenter);
    row->addWidget(_done, 0, 2, Qt::AlignCenter);
    row->setRowMinimumHeight(0, d);
    column->addLayout(row);
    _caption = new QLabel(this);
    _caption->setAlignment(Qt::AlignCenter);
    _caption->setFont(interFont(_sy(14)));
    _caption->setStyleSheet(QStringLiteral("color: black;"));
    column->addSpacing(px(_sy, 8));
    column->addWidget(_caption);

    connect(_clear, &QAbstractButton::clicked, this, &MySpeechToText::clear);
    connect(_done, &QAbstractButton::clicked, this, &MySpeechToText::done);
    connect(_mic, &QAbstractButton::clicked, this, [this] {
        if (_listening)
            stopListening();
        else
            startListening();
    });

    // The outcome is kept because both the deferred check below and the destructor depend on it.
    _available = SpeechRecognizer::shared().initialize();
    // Without a recogniser there is nothing to do here: close after the first frame.
    QTimer::singleShot(0, this, [this] {
        if (!_available) _close();
    });
    // Sets the first caption and hides the clear and done buttons, as there is no text yet.
    _redraw();
}

MySpeechToText::~MySpeechToText() {
    if (_available && SpeechRecognizer::shared().isListening()) SpeechRecognizer::shared().cancel();
}

QString MySpeechToText::caption() const { return _caption->text(); }

void MySpeechToText::startListening() {
    if (!_listening) {
        _listening = true;
        _redraw();
    }
    // The recogniser's locale is the kit table's id row: "vi-VN" or "en_US".
    const QString locale = ModuleLocalization::of(this).id;
    // The recogniser is shared and may call back after this widget is gone; the guarded pointer
    // turns such a late result into a no-op.
    QPointer<MySpeechToText> self(this);
    SpeechRecognizer::shared().listen(locale, [self](const SpeechRecognizer::Result& r) {
        if (self) self->onResult(r);
    });
}

void MySpeechToText::stopListening() {
    SpeechRecognizer::shared().stop();
    if (_listening) {
        _listening = false;
        _redraw();
    }
}

void MySpeechToText::onResult(const SpeechRecognizer::Result& result) {
    // Case and spacing depend on what comes before: the committed text, or the start text if
    // nothing is committed. After "Hello." the words "World" give "Hello. World"; after "hello"
    // they give "hello world". With neither text, the words are taken unchanged.
    const QString c = _committedText.trimmed();
    QString piece;
    if (!c.isEmpty() || !_startText.isEmpty()) {
        const QString b = !c.isEmpty() ? c : _startText;
        static const QString sentenceEnds = QStringLiteral(".?!:\\-");
        // back() needs a non-empty string, which the branch condition guarantees for either choice
        // of b.
        const bool keepCase = sentenceEnds.contains(b.back());
        piece = QStringLiteral(" ") + (keepCase ? result.words : result.words.toLower());
    } else {
        piece = result.words;
    }
    // Rebuilt from the committed text each time, so a partial result replaces the one before it:
    // "good" followed by "good morning" shows "good morning", not both. The start text itself is
    // never added.
    _shownText = c + piece;
    // Only a final result becomes the base for the next one.
    if (result.isFinal) _committedText = _shownText;
    _redraw();
}

// Leaves the listening state alone, so a running session can go on filling the empty text. The
// start text is kept and again decides the case of the next words.
void MySpeechToText::clear() {
    _shownText.clear();
    _committedText.clear();
    _redraw();
}

void MySpeechToText::done() {
    // Copied first, so the callback's argument stays valid even if the callback destroys this
    // widget. It holds partial words too, if no final result has replaced them.
    const QString text = _shownText;
    QPointer<MySpeechToText> self(this);
    if (_onDone) _onDone(text);
    // The callback may already have destroyed the widget; then there is nothing left to close.
    if (self) _close();
}

void MySpeechToText::_close() { InputSheets::closeSheetOf(this); }

void MySpeechToText::_redraw() {
    const bool hasText = !_shownText.isEmpty();
    _text->setText(_shownText);
    _text->setVisible(hasText);
    // Clearing and confirming are offered only once there is text, so done() is not reachable by
    // button with an empty one.
    _clear->setVisible(hasText);
    _done->setVisible(hasText);
    _mic->setIconLook(_listening ? FieldIcon::stop : FieldIcon::microphone, Qt::white);
    const auto& strings = ModuleLocalization::of(this);
    _caption->setText(_listening ? strings.recording : strings.tapToSpeak);
}

}  // namespace user_interface

#include "moc_my_speech_to_text.cpp"
