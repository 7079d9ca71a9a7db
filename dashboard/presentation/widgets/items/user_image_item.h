#pragma once

#include <QList>
#include <QWidget>
#include <vector>

#include "core/data/models/user.h"

namespace user_interface {
class MyNetworkAvatar;
}

namespace dashboard {

// A wrapping row of staff avatars, the signed-in agent's ringed in orange; a tap on one
// opens that colleague's profile, the avatar flying into it.
class UserImageItem : public QWidget {
    Q_OBJECT

  public:
    UserImageItem(std::vector<core::User> users, QWidget* parent = nullptr);

    QList<user_interface::MyNetworkAvatar*> avatars() const { return _avatars; }
    // The hero tag of `user` in this view: unique per view.
    QString heroTag(const core::User& user) const;
    void openProfile(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _rebuild();
    void _place(int width);

    std::vector<core::User> _users;
    QList<user_interface::MyNetworkAvatar*> _avatars;
};

}  // namespace dashboard
