#pragma once

#include <QPointer>
#include <QWidget>

#include "user_interface/presentation/widgets/images/my_network_avatar.h"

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
    // The avatar at the start of the strip: the picture at `url` (or the initials of
    // `name`), the channel's picture `badgeUrl` at its lower right, shown large when
    // tapped. Unchanged values keep the avatar that shows.
    void setAvatar(const QString& url, const QString& badgeUrl, const QString& name);
    user_interface::MyNetworkAvatar* avatar() const { return _avatar; }

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
    QHBoxLayout* _actions = nullptr;
    QHBoxLayout* _row = nullptr;
    QPointer<user_interface::MyNetworkAvatar> _avatar;
    QStringList _avatarKey;
};

}  // namespace chatting
