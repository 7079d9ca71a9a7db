#pragma once

#include <QWidget>

class QToolButton;

namespace chatting {

// The buttons of a staff chat's header: back (on a page of its own), the gallery under
// the composer, and the call of a direct chat (shown only when the chat has a number).
class InternalHeaderActions : public QWidget {
    Q_OBJECT
  public:
    InternalHeaderActions(bool withBack, QWidget* parent);

    QToolButton* galleryButton() const { return _gallery; }
    QToolButton* callButton() const { return _call; }
    void setCallable(bool callable);

  Q_SIGNALS:
    void backRequested();
    void galleryRequested();
    void callRequested();

  private:
    QToolButton* _gallery = nullptr;
    QToolButton* _call = nullptr;
};

}  // namespace chatting
