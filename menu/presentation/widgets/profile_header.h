#pragma once

#include <QWidget>

class QLabel;

namespace menu {

// The signed-in user at the top of the menu's pages: the avatar (initials while it
// has no picture), the full name and the user name, following the session state.
// `onEdit`, when given, shows the edit icon beside the name; `darkText` for a light
// background picture.
class ProfileHeader : public QWidget {
    Q_OBJECT

  public:
    explicit ProfileHeader(std::function<void()> onEdit = {}, QWidget* parent = nullptr,
                           bool darkText = false);

    QLabel* nameLabel() const { return _name; }
    QLabel* usernameLabel() const { return _username; }
    QWidget* editButton() const { return _edit; }

  private:
    void _refresh();

    std::function<void()> _onEdit;
    QWidget* _avatarHolder = nullptr;
    QWidget* _avatar = nullptr;
    QLabel* _name = nullptr;
    QLabel* _username = nullptr;
    QWidget* _edit = nullptr;
};

// A page of the menu tab: the background picture, a top bar with the back button
// and the title, and a scrolling body.
class MenuPage : public QWidget {
    Q_OBJECT

  public:
    MenuPage(const QString& background, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QWidget* backButton() const { return _back; }
    QWidget* bodyHolder() const { return _bodyHolder; }
    void setBody(QWidget* body);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString _background;
    QLabel* _title = nullptr;
    QWidget* _back = nullptr;
    QWidget* _bodyHolder = nullptr;
};

// A white card with rounded corners that holds a column of rows.
QWidget* menuCard(QWidget* parent);

}  // namespace menu
