#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "chatting/presentation/widgets/chat_text_field/my_chat_text_field.h"
#include "chatting/presentation/widgets/items/message_list_view.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace chatting {

class ConversationFeedBase;

// What both conversation screens draw around their feed: a header, the message list
// with its empty and failed views (the failed one with a retry, so a failed load never
// looks like a real empty conversation), the reply banner and the composer. Older pages
// are asked for when the list comes near its oldest end; the position of what the user
// reads is kept when they arrive.
class ConversationPane : public QWidget {
    Q_OBJECT
  public:
    explicit ConversationPane(QWidget* parent = nullptr);

    MessageListView* list() const { return _list; }
    MyChatTextField* composer() const { return _composer; }
    QLabel* title() const { return _title; }
    QLabel* subtitle() const { return _subtitle; }
    QHBoxLayout* headerActions() const { return _actions; }
    // Space between the header and the list (banners of the customer screen).
    QVBoxLayout* bannerArea() const { return _banners; }
    QPushButton* retryButton() const { return _retry; }
    QWidget* statusView() const { return _status; }
    QWidget* replyBanner() const { return _reply; }

    // Follows a feed's flags: which of list, empty view and failed view shows.
    void bindFeed(ConversationFeedBase* feed, std::function<void()> loadOlder,
                  std::function<void()> retry);
    // Shows the rows again after the feed changed, keeping the reading position.
    void rowsChanged(std::function<void()> applyRows);
    void setReplyText(const QString& text);  // empty hides the banner
    bool vietnamese() const;

  Q_SIGNALS:
    void replyCancelled();

  private:
    void _updateStatus();
    void _onScroll(int value);

    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
    QHBoxLayout* _actions = nullptr;
    QVBoxLayout* _banners = nullptr;
    MessageListView* _list = nullptr;
    QWidget* _status = nullptr;
    QLabel* _statusText = nullptr;
    QPushButton* _retry = nullptr;
    QWidget* _reply = nullptr;
    QLabel* _replyText = nullptr;
    MyChatTextField* _composer = nullptr;
    QPointer<ConversationFeedBase> _feed;
    std::function<void()> _loadOlder;
    std::function<void()> _retryFn;
    bool _stickToNewest = true;
    bool _applying = false;
};

}  // namespace chatting
