#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace chatting {

// The question a case action asks before it goes on: a title, optionally a second line
// in bold (the target's name), and "Cancel" / "Confirm" at the two ends of one row.
// Both buttons only report; the opener closes the dialog. Texts are plain, never markup.
class CaseConfirmDialog : public QWidget {
    Q_OBJECT
  public:
    CaseConfirmDialog(const QString& title, const QString& emphasis, bool vietnamese,
                      QWidget* parent = nullptr);

    QLabel* titleLabel() const { return _title; }
    QLabel* emphasisLabel() const { return _emphasis; }
    QToolButton* cancelButton() const { return _cancel; }
    QToolButton* confirmButton() const { return _confirm; }

    // Opens the dialog on the window's root navigator over `context`; `onConfirm` runs
    // after the dialog closed. False when there is no navigator to open it on.
    static bool ask(QWidget* context, const QString& title, const QString& emphasis,
                    std::function<void()> onConfirm);

  Q_SIGNALS:
    void confirmed();
    void cancelled();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QLabel* _title;
    QLabel* _emphasis;
    QToolButton* _cancel;
    QToolButton* _confirm;
};

}  // namespace chatting
