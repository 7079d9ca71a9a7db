#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "foundation/nav/navigator.h"

namespace core {
class CustomNavigatorObserver;
class NavigatorKey;
}  // namespace core

namespace chatting {

class InternalChat;
class SocialChat;

// The staff chat panel: the staff chat tab, which it refreshes when it is
// built, and the opening of staff chats named from outside the chat module.
// Only staff chats open here; customer conversations belong to the other panel.
class InternalChatDesktop : public QWidget {
    Q_OBJECT

  public:
    explicit InternalChatDesktop(QWidget* parent);
    InternalChat* tab() const { return _tab; }
    // Opens the staff chat `id` in the tab (when the agent may use the staff chat
    // and it is not the one shown already).
    void goToInternalDetail(qint64 id);

  private:
    QCoro::Task<> _goToInternalDetail(qint64 id);
    InternalChat* _tab = nullptr;
};

// The customer chat panel: the customer chat tab, the first loads of its filter
// choices and list, the group counters whenever it shows again, and the opening
// of customer conversations named from outside.
class SocialChatDesktop : public QWidget {
    Q_OBJECT

  public:
    explicit SocialChatDesktop(QWidget* parent);
    SocialChat* tab() const { return _tab; }
    void goToSocialDetail(qint64 id);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QCoro::Task<> _goToSocialDetail(qint64 id);
    SocialChat* _tab = nullptr;
    bool _shownOnce = false;
};

// A chat tab's frame: its own navigator, whose first page is the panel, known
// to the rest of the app by its navigator key.
class ChatFrame : public foundation::Navigator {
    Q_OBJECT

  public:
    enum class Kind { internal, social };
    ChatFrame(Kind kind, QWidget* parent);
    ~ChatFrame() override;

    Kind kind() const { return _kind; }
    QWidget* panel() const { return _panel; }

  private:
    Kind _kind;
    QWidget* _panel = nullptr;
    core::NavigatorKey* _key = nullptr;
    core::CustomNavigatorObserver* _observer = nullptr;
};

}  // namespace chatting
