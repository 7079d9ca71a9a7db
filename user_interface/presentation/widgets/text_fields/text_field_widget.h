#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/presentation/widgets/text_fields/input_kit.h"

class QLabel;
class QLineEdit;

namespace user_interface {

class PressButton;

// The filled input of the sign-in form and the provisioning-code sheet: a password
// eye, a clear button and an optional valid/invalid mark. The owner reads the text
// and runs the validation (`validate`); the view reports nothing by itself.
class TextFieldWidget : public QWidget {
    Q_OBJECT
  public:
    // An error text, or nothing when the text is valid.
    using Validator = std::function<std::optional<QString>(const QString&)>;
    enum class AutovalidateMode { disabled, onUserInteraction };

    struct Params {
        QString label;  // none when empty
        QString hint;
        QString text;  // what the input holds when it is built
        bool isPassword = false;
        Validator validator;
        AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
        bool enableSuggestions = true;
        bool showValidity = false;
    };

    explicit TextFieldWidget(Params params, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* input() const { return _input; }
    // Runs the validator and shows its error under the input; true when valid.
    bool validate();
    QString errorText() const;

    bool obscured() const { return _obscured; }
    QString shownText() const { return _shownText; }
    std::optional<QString> validity() const { return _validity; }
    // "valid", "invalid" or "" (no mark shown).
    QString validityMark() const;
    PressButton* eyeButton() const { return _eye; }
    PressButton* clearButton() const { return _clear; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

  private:
    void _textChanged(const QString& text);
    void _refresh();
    QRect _inputBox() const;

    Params _p;
    bool _obscured = true;
    QString _shownText;
    std::optional<QString> _validity;
    bool _listening = false;
    bool _userEdited = false;

    QLabel* _label = nullptr;
    QWidget* _box = nullptr;
    QLineEdit* _input = nullptr;
    QLabel* _mark = nullptr;
    QWidget* _markDivider = nullptr;
    PressButton* _eye = nullptr;
    QWidget* _eyeDivider = nullptr;
    PressButton* _clear = nullptr;
    QLabel* _error = nullptr;
};

}  // namespace user_interface
