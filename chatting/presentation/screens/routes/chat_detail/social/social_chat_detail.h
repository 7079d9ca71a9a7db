#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "auth/data/models/hide_phone_number_options.h"
#include "chatting/data/models/conversation_info/conversation_info.h"
#include "chatting/data/models/zalo_quote/zalo_quote_model.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_feed.h"
#include "user_interface/presentation/localization/chatting_strings.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace chatting {

class ConversationPane;
enum class SelectUserMode;
class SocialChatBloc;
class SocialChatRepository;

// The customer conversation screen: one omnichannel conversation, its messages on the
// same feed as the staff screen, the Zalo quota banner, the conversation's phone
// numbers (masked when the agent's options say so) and the case actions: take, transfer
// and assign (through the picker), lock and unlock, block, the three closings, unlinking
// the customer and deleting a phone number.
// Every failure of an action reaches the agent as a toast; `success: false` is one.
class SocialChatDetail : public QWidget {
    Q_OBJECT
  public:
    enum class CaseAction {
        take,
        lock,
        unlock,
        closeCase,
        closeCaseInSilent,
        closeCaseNoProcessing,
        unassignCustomer,
        deletePhone
    };

    // `parent` must lie below the scope that provides the chat module's holders.
    SocialChatDetail(ConversationInfo chat, QWidget* parent);
    ~SocialChatDetail() override;

    void reloadWithNewChat(ConversationInfo chat);

    const ConversationInfo& chat() const { return _chat; }
    SocialConversationFeed* feed() const { return _feed; }
    ConversationPane* pane() const { return _pane; }
    const QStringList& phones() const { return _phones; }
    int selectedPhone() const { return _selectedPhone; }
    void selectPhone(int index) { _selectedPhone = index; }
    const ZaloQuoteModel& zaloQuote() const { return _zaloQuote; }

    void sendMessage(const QString& text);
    void reply(qint64 messageId);
    void cancelReply();
    // The reply banner's text for `message`: who wrote it, then its kind and text.
    static QString replyBannerText(const core::ConversationDetail& message,
                                   const user_interface::ChattingStrings& strings);
    QCoro::Task<> run(CaseAction action);
    // Reads the conversation again (a customer was linked) and shows what changed.
    void refreshChat();
    // Take, and unlinking the customer, after the agent confirmed them.
    void revokeChat();
    void unassignCustomers();

    // The number with all but its first `prefix` and last |suffix| characters hidden; all
    // hidden when those would cover it. A negative prefix counts as none.
    static QString maskString(const QString& text, int prefix, int suffix);

  Q_SIGNALS:
    // Take, or lock/unlock answered: the opener closes or rebuilds the screen.
    void closeRequested();

  private:
    void _open();
    void _readMasking(const auth::HidePhoneNumberOptions& options);
    void _buildPhones();
    void _showRows(const RowEdit& edit);
    void _openSelectUser(SelectUserMode mode);
    void _blockChat();
    void _openCustomer();
    void _decorateCaseButtons(QWidget* bar);
    void _setCaseIcon(QToolButton* button, const QString& file);
    void _updateHeader();
    QCoro::Task<> _getZaloQuote(qint64 conversationId);
    QCoro::Task<> _rereadChat(qint64 conversationId);
    void _leave();
    void _toast(const QString& text, bool failure);

    ConversationInfo _chat;
    FeedUser _user;
    bool _maskPhones = false;
    int _maskPrefix = 0;
    int _maskSuffix = 0;
    QStringList _phones;
    int _selectedPhone = -1;
    ZaloQuoteModel _zaloQuote;
    std::optional<core::ConversationDetail> _replyTo;
    SocialChatRepository* _repository = nullptr;
    QPointer<SocialChatBloc> _chats;
    ConversationPane* _pane = nullptr;
    SocialConversationFeed* _feed = nullptr;
    QLabel* _quota = nullptr;
    QComboBox* _phoneBox = nullptr;
    QToolButton* _lockButton = nullptr;
};

}  // namespace chatting
