#pragma once

#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"

class QLabel;

namespace user_interface {

class CircleButton;

// Dictation into a text field. Partial results replace each other after the text
// committed by the last final result; Done hands the shown text over and closes the
// sheet. Without a recogniser the sheet closes itself right after it opens.
class MySpeechToText : public QWidget {
    Q_OBJECT
  public:
    MySpeechToText(Scale scale, QString startText, std::function<void(const QString&)> onDone,
                   QWidget* parent = nullptr);
    ~MySpeechToText() override;

    bool available() const { return _available; }
    bool listening() const { return _listening; }
    QString shownText() const { return _shownText; }

    void startListening();
    void stopListening();
    void clear();
    void done();
    // A result of the recogniser.
    void onResult(const SpeechRecognizer::Result& result);

    CircleButton* clearButton() const { return _clear; }
    CircleButton* micButton() const { return _mic; }
    CircleButton* doneButton() const { return _done; }
    QString caption() const;
    // Shows the texts again (after the sheet was given its language).
    void retranslate() { _redraw(); }

  private:
    void _redraw();
    void _close();

    ScaleFn _sy, _sx;
    QString _startText;
    std::function<void(const QString&)> _onDone;
    bool _available = false;
    bool _listening = false;
    QString _shownText;
    QString _committedText;

    QLabel* _text = nullptr;
    QLabel* _caption = nullptr;
    CircleButton* _clear = nullptr;
    CircleButton* _mic = nullptr;
    CircleButton* _done = nullptr;
};

}  // namespace user_interface
