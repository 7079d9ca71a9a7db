#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

#include "chatting/presentation/blocs/conversation/internal_conversation_feed.h"
#include "chatting/presentation/widgets/popup/message_action_menu.h"
#include "core/data/models/chat_info.h"
#include "core/data/models/chat_user_suggested.h"

class QLabel;
class QListWidget;
class QToolButton;

namespace core {
class SaveChatDetailBloc;
}

namespace chatting {

class ConversationGallery;
class ConversationPane;
class InternalChatBloc;
class InternalHeaderActions;
class MentionJump;
class MentionPanel;
class PinBar;
class PinChatBloc;
struct BubbleMessage;

// The staff conversation screen: one direct chat or group. Its state is an
// InternalConversationFeed (pages, sends, reactions, deletions, pins, live rows); the
// screen composes the pane (header, list, reply banner, composer), the pin bar and the
// mention panel, turns the agent's gestures into the holder's calls and shows what the
// holder tells. The desktop panel keeps one and re-targets it with `reloadWithNewChat`.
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
    QCoro::Task<> react(qint64 messageId, QString emoji) { return _feed->react(messageId, emoji); }
    void pin(qint64 messageId) { _feed->pinOrUnpin(messageId); }
    QCoro::Task<> deleteMessage(qint64 messageId) { return _feed->deleteMessage(messageId); }

    // The key of the stored last-read id of this chat and user ("" before the user is known).
    QString lastReadKey() const;

    // Mentions: the members offered after "@" (as the user types), the one chosen, and the
    // unread messages that mention the user, walked from the newest by the "@" button.
    const std::vector<core::ChatUserSuggested>& suggestions() const;
    QListWidget* suggestionPanel() const;
    void onMention(const QString& username);
    const std::vector<int>& mentionIndexes() const;
    int currentMentionIndex() const;
    QToolButton* mentionButton() const;
    void scrollToMention();

    // The gallery panel under the composer and the button that opens it.
    ConversationGallery* gallery() const { return _gallery; }
    QToolButton* galleryButton() const { return _galleryButton; }

    // The newest pinned message over the list; its list button opens every pin.
    QWidget* pinBar() const;
    QLabel* pinPreview() const;
    QToolButton* pinListButton() const;
    QWidget* openPinnedMessages();
    // Removes a pin (the pinned-messages sheet's delete); the toast says how it went.
    QCoro::Task<> unpin(qint64 internalChatId, qint64 messageId) {
        return _feed->unpin(internalChatId, messageId);
    }
    // The group page, the profiles, the reactions sheet and the call of this chat.
    QToolButton* callButton() const { return _callButton; }
    void _goToInfo();
    void _onUsernameTap(const QString& username);
    void _onInfoUpdated(const core::ChatInfo& updated);

  Q_SIGNALS:
    void backRequested();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _buildHeaderButtons();
    void _connectList();
    void _open(bool fromCache);
    void _showRows(const RowEdit& edit);
    void _onAnswer(FeedAction action, qint64 id, bool ok, const QString& text);
    // Sends a text answering `reply`; the reply is done once the backend answered.
    QCoro::Task<> _sendText(QString text, std::optional<core::ChatDetail> reply);
    // The reply banner: "Đang trả lời " / "Replying to " and who wrote the message ("chính
    // bạn" / "yourself" for the user's own), then its kind and plain text on one line.
    QString _replyBannerText(const core::ChatDetail& message) const;
    static QString _bannerLine(const QString& text);
    void _renderHeader();
    void _onMenu(MessageAction action, const BubbleMessage& message);
    void _saveLastRead();
    void _leave();
    void _toast(const QString& text, bool failure, bool longToast = false);
    void _onChangeText(const QString& text);
    void _writeComposer(const QString& text);
    void _updateMentionIndexes();
    void _placeFloating();

    Params _params;
    core::ChatInfo _chatInfo;
    FeedUser _user;
    QPointer<InternalChatBloc> _chats;
    QPointer<PinChatBloc> _pins;
    ConversationPane* _pane = nullptr;
    InternalConversationFeed* _feed = nullptr;
    std::optional<core::ChatDetail> _replyTo;
    qint64 _editMessageId = 0;
    bool _writingComposer = false;
    MentionPanel* _mentionPanel = nullptr;
    MentionJump* _mentionJump = nullptr;
    ConversationGallery* _gallery = nullptr;
    QToolButton* _galleryButton = nullptr;
    PinBar* _pinBar = nullptr;
    QToolButton* _callButton = nullptr;
    InternalHeaderActions* _headerActions = nullptr;
};

}  // namespace chatting
