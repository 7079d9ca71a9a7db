#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace chatting {

// The strip over a conversation: its name, a line under it and the screen's buttons
// on the right. A click on the strip outside the buttons is `clicked` (the staff
// screen opens the group page with it).
class ConversationHeader : public QWidget {
    Q_OBJECT
  public:
    explicit ConversationHeader(QWidget* parent = nullptr);

    QLabel* title() const { return _title; }
    QLabel* subtitle() const { return _subtitle; }
    QHBoxLayout* actions() const { return _actions; }
    // Whether a click shows as a link (a pointing hand).
    void setClickable(bool clickable);

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
    QHBoxLayout* _actions = nullptr;
};

}  // namespace chatting
