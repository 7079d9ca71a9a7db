#pragma once

#include <QWidget>
#include <functional>

#include "auth/domain/repositories/auth_repository.h"

class QPushButton;
class QLabel;

namespace user_interface {
class SameColorIconButton;
}

namespace calling {

// The rating page after a call announced by a call notification, dark as the call
// screen: good or not good (their pictures with their words), sent once. The thanks show at once
// and the page closes 800 ms later, whatever the network does (the request runs on); the close
// button leaves without sending anything.
class CallRating : public QWidget {
    Q_OBJECT
  public:
    using Send = std::function<QCoro::Task<bool>(auth::NotificationCallAction, QString)>;
    CallRating(QString notificationId, Send send, QWidget* parent = nullptr);

    user_interface::SameColorIconButton* goodButton() const { return _good; }
    user_interface::SameColorIconButton* badButton() const { return _bad; }
    QPushButton* closeButton() const { return _close; }
    QLabel* questionLabel() const { return _question; }
    bool sent() const { return _sent; }

  Q_SIGNALS:
    void finished();

  private:
    QCoro::Task<> _rate(auth::NotificationCallAction action);

    QString _notificationId;
    Send _send;
    bool _sent = false;
    QLabel* _question = nullptr;
    user_interface::SameColorIconButton* _good = nullptr;
    user_interface::SameColorIconButton* _bad = nullptr;
    QPushButton* _close = nullptr;
};

}  // namespace calling
