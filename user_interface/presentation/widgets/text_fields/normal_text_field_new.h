#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/text_fields/input_kit.h"

class QLabel;
class QLineEdit;

namespace user_interface {

class FieldBox;
class PressButton;

enum class NormalTextFieldTypeNew { speakToText };

// The chat-name field of the chat editor: a one-line input with clear and dictation
// buttons on a light grey box, under a white label that is always marked required.
class NormalTextFieldNew : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        NormalTextFieldTypeNew type = NormalTextFieldTypeNew::speakToText;  // has no effect
        QString hint;
        Scale scale = Scale::current();
        QMargins margin;
        QString label;
        QString value;
        bool requiredError = false;
        std::function<void(const QString&)> onChanged;
    };

    explicit NormalTextFieldNew(Params params, QWidget* parent = nullptr);

    QString text() const;
    bool speechAvailable() const { return _speechAvailable; }
    QLabel* labelView() const { return _label; }
    FieldBox* box() const { return _box; }
    QLineEdit* input() const { return _input; }
    PressButton* button(const QString& name) const;

  private:
    void _initSpeech();
    void _enableTextField();
    void _onChanged(const QString& text);
    void _clearText();
    void _startStt();
    void _refreshButtons();

    Params _p;
    bool _speechAvailable = false;
    QLabel* _label = nullptr;
    FieldBox* _box = nullptr;
    QLineEdit* _input = nullptr;
    PressButton* _clear = nullptr;
    PressButton* _mic = nullptr;
};

}  // namespace user_interface
