#pragma once

#include <QList>

#include "user_interface/presentation/widgets/dialog/dialog_frame.h"

class QPushButton;

namespace chatting {

// A question over the page: a title, the views given (a sentence, a field), and a row
// with the cancel button at one end and the confirm button at the other. Either button
// closes the dialog, right after its signal. A barrier tap or Esc closes it as
// cancel does.
class ConfirmDialog : public user_interface::DialogFrame {
    Q_OBJECT
  public:
    ConfirmDialog(const QString& title, QList<QWidget*> content, const QString& cancelLabel,
                  const QString& confirmLabel, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* confirmButton() const { return _confirm; }

    // Shows the dialog over the window of `context`; false when it has no navigator.
    bool open(QWidget* context);

  Q_SIGNALS:
    void confirmed();
    void cancelled();

  private:
    void _finish(bool confirm);

    QPushButton* _cancel;
    QPushButton* _confirm;
};

}  // namespace chatting
