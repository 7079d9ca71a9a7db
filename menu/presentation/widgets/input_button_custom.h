#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace menu {

// A one-line input of the menu's forms: a white field with an orange outline (red
// while a message shows), the green check mark at its right end while
// `showCheckIcon`, and the message under it while it is not empty. The parent
// owns the text: it reads the field and hands in the message and the check mark
// at every change. With `obscure` the text is hidden until the eye beside it (shown
// while there is text) reveals it.
class InputButtonCustom : public QWidget {
    Q_OBJECT

  public:
    struct Params {
        bool obscure = true;
        QString text;
        std::function<void(const QString&)> onChanged;
        std::function<void()> onTap;
        QLineEdit::EchoMode plainMode = QLineEdit::Normal;
        Qt::InputMethodHints hints = Qt::ImhNone;
    };
    explicit InputButtonCustom(Params params, QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    QString text() const { return _field->text(); }
    void setText(const QString& text) { _field->setText(text); }

    void setErrorText(const QString& message);
    QString errorText() const;
    void setShowCheckIcon(bool show);
    bool checkIconShown() const;
    bool isHidden() const { return _field->echoMode() == QLineEdit::Password; }
    QToolButton* eyeButton() const { return _eye; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _refresh();

    Params _p;
    QLineEdit* _field = nullptr;
    QLabel* _check = nullptr;
    QToolButton* _eye = nullptr;
    QWidget* _messageRow = nullptr;
    QLabel* _message = nullptr;
};

// The plain input: its text is never hidden and it starts with the text handed in.
class InputButtonCustomInitvalue : public InputButtonCustom {
    Q_OBJECT

  public:
    InputButtonCustomInitvalue(QString text, std::function<void(const QString&)> onChanged,
                               std::function<void()> onTap = {}, QWidget* parent = nullptr);
};

}  // namespace menu
