#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "user_interface/utils/relative_builder.h"

namespace dashboard {

class SwipeTabView;

// The first page of the home's chat panel: the customer conversations for an agent with
// the social right, else a message that says the right is missing. It follows the right
// while the home is up.
//
// Opened push messages and the conversation left pending at start are routed once for
// the whole window (the menu tab and the customer chat tab open them), so this page
// does not open them a second time.
class ChatCs : public QWidget {
    Q_OBJECT

  public:
    explicit ChatCs(user_interface::Scale scale, QWidget* parent = nullptr);
    ~ChatCs() override;

    // The conversation list, or none while the agent lacks the right.
    QWidget* list() const { return _list; }
    QWidget* deniedView() const { return _denied; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _render();
    QString _deniedText() const;

    user_interface::Scale _scale;
    std::optional<bool> _shownSocial;
    QPointer<QWidget> _list;
    QPointer<QWidget> _denied;
};

// The home's chat panel: a rounded orange box with the "Tin nhắn" / "Chat" and "ZNS"
// tabs over swipeable pages (the conversations and the ZNS contacts).
class TabChatSocial : public QWidget {
    Q_OBJECT

  public:
    explicit TabChatSocial(user_interface::Scale scale = user_interface::Scale::current(),
                           QWidget* parent = nullptr);

    SwipeTabView* tabs() const { return _tabs; }
    ChatCs* chatPage() const { return _chat; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QStringList _titles() const;

    user_interface::Scale _scale;
    SwipeTabView* _tabs = nullptr;
    ChatCs* _chat = nullptr;
};

}  // namespace dashboard
