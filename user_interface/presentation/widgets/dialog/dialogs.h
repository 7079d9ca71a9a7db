#pragma once

#include <QList>
#include <functional>

#include "user_interface/presentation/widgets/dialog/dialog_frame.h"

class QScrollArea;

namespace user_interface {

// A titled dialog with a scrolling column of views (the only title in use is "Không
// thành công"). It spans the window's width less the dialog insets.
class DialogBody : public DialogFrame {
    Q_OBJECT

  public:
    DialogBody(const QString& title, QList<QWidget*> content, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return _title; }

  private:
    QLabel* _title;
};

// The failure dialog: a red cross and the message, no button.
class ErrorDialog : public DialogFrame {
    Q_OBJECT

  public:
    explicit ErrorDialog(const QString& message, QWidget* parent = nullptr);
};

// A spinning ring and, when not empty, the message.
class LoadingDialog : public DialogFrame {
    Q_OBJECT

  public:
    explicit LoadingDialog(const QString& message, QWidget* parent = nullptr);
    QLabel* messageLabel() const { return _message; }

  private:
    QLabel* _message = nullptr;
};

// The success card with a check circle over its top edge and a cancel / confirm row.
// Cancel closes the dialog; confirm closes it and then runs the confirm action.
class SuccessDialog : public DialogFrame {
    Q_OBJECT

  public:
    SuccessDialog(QList<QWidget*> content, const QString& cancelLabel, const QString& confirmLabel,
                  std::function<void()> onConfirm, QWidget* parent = nullptr);

    QWidget* cancelButton() const { return _cancel; }
    QWidget* confirmButton() const { return _confirm; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* _cancel;
    QWidget* _confirm;
    QWidget* _card;
};

}  // namespace user_interface
