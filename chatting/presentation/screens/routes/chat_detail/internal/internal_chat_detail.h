#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

#include "chatting/presentation/screens/routes/chat_detail/conversation_feed.h"
#include "chatting/presentation/widgets/popup/message_action_menu.h"
#include "core/data/models/chat_info.h"

class QToolButton;

namespace core {
class SaveChatDetailBloc;
}

namespace chatting {

class ConversationPane;
class InternalChatRepository;
class InternalChatBloc;
class PinChatBloc;
struct BubbleMessage;

// The staff conversation screen: one direct chat or group. It opens from the message
// cache when the cache is current, else from the backend; pages back through history;
// reloads when the broker tells of a change in this chat; sends text, pictures, files
// and videos optimistically; replies, edits (on this screen only), reacts, pins and
// deletes. The desktop panel keeps one and re-targets it with `reloadWithNewChat`.
class InternalChatDetail : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        core::ChatInfo chatInfo;
        std::function<void(qint64 chatId)> onRead;
        bool hideBackButton = true;
        QVariant heroTag;  // of the chat's picture, for the group page
    };
    // `parent` must lie below the scope that provides the chat module's holders.
    InternalChatDetail(Params params, QWidget* parent);
    ~InternalChatDetail() override;

    void reloadWithNewChat(core::ChatInfo info);

    const core::ChatInfo& chatInfo() const { return _chatInfo; }
    InternalConversationFeed* feed() const { return _feed; }
    ConversationPane* pane() const { return _pane; }
    const std::optional<core::ChatDetail>& replyTo() const { return _replyTo; }
    qint64 editMessageId() const { return _editMessageId; }

    // The user's actions, as the list and composer signals reach them.
    void sendMessage(const QString& text);
    void reply(qint64 messageId);
    void startEdit(qint64 messageId);
    void cancelReply();
    QCoro::Task<> react(qint64 messageId, QString emoji);
    void pin(qint64 messageId);
    QCoro::Task<> deleteMessage(qint64 messageId);

    // The key of the stored last-read id of this chat and user ("" before the user is known).
    QString lastReadKey() const;

    // The group page, the profiles, the reactions sheet and the call of this chat.
    QToolButton* callButton() const { return _callButton; }
    void _goToInfo();
    void _onUsernameTap(const QString& username);
    void _onInfoUpdated(const core::ChatInfo& updated);

  Q_SIGNALS:
    void backRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _open(bool fromCache);
    void _renderHeader();
    void _openSender(const BubbleMessage& message);
    void _showReactions(const BubbleMessage& message);
    void _showRows();
    void _onMenu(MessageAction action, const BubbleMessage& message);
    void _onBroker();
    void _saveLastRead();
    void _leave();
    void _toast(const QString& text, bool failure, bool longToast = false);
    const core::ChatDetail* _message(qint64 id) const;

    Params _params;
    core::ChatInfo _chatInfo;
    FeedUser _user;
    InternalChatRepository* _repository = nullptr;
    QPointer<InternalChatBloc> _chats;
    QPointer<core::SaveChatDetailBloc> _cache;
    QPointer<PinChatBloc> _pins;
    ConversationPane* _pane = nullptr;
    InternalConversationFeed* _feed = nullptr;
    std::optional<core::ChatDetail> _replyTo;
    qint64 _editMessageId = 0;
    QToolButton* _callButton = nullptr;
};

}  // namespace chatting
