#pragma once

#include <QVariant>
#include <QWidget>

class QLabel;

namespace user_interface {
class MyNetworkAvatar;
}

namespace chatting {

// One person in a list of the staff screens (a group's members, a profile's leaders):
// the avatar with the initial as fallback, the name in bold and the user name under it.
// A tap anywhere on the row is reported.
class PersonRow : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        QString avatar;
        QString name;
        QString username;
        QVariant heroTag;
        double avatarSize = 48;
        bool separator = false;  // a thin line under the row
    };
    explicit PersonRow(Params params, QWidget* parent = nullptr);

    QString name() const;
    QString username() const;

  Q_SIGNALS:
    void tapped();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool _separator = false;
    QLabel* _name = nullptr;
    QLabel* _username = nullptr;
};

}  // namespace chatting
