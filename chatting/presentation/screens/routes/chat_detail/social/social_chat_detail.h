#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "auth/data/models/hide_phone_number_options.h"
#include "chatting/data/models/conversation_info/conversation_info.h"
#include "chatting/data/models/zalo_quote/zalo_quote_model.h"
#include "chatting/presentation/blocs/conversation/social_conversation_feed.h"
#include "chatting/presentation/screens/routes/chat_detail/social/case_action_bar.h"
#include "user_interface/presentation/localization/chatting_strings.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace chatting {

class ConversationPane;
enum class SelectUserMode;
class SocialChatBloc;
class SocialChatRepository;

// The customer conversation screen: one omnichannel conversation. Its state (messages,
// the conversation record, the Zalo quota, the case actions) is a SocialConversationFeed;
// the screen shows it: the header with the conversation's phone numbers (masked when the
// agent's options say so), the case-action bar (take, transfer and assign through the
// picker, lock and unlock, block, the three closings, unlinking the customer, deleting a
// phone number), the quota banner, the pane.
// Every failure of an action reaches the agent as a toast; `success: false` is one.
class SocialChatDetail : public QWidget {
    Q_OBJECT
  public:
    using CaseAction = SocialConversationFeed::CaseAction;

    // `parent` must lie below the scope that provides the chat module's holders.
    SocialChatDetail(ConversationInfo chat, QWidget* parent);
    ~SocialChatDetail() override;

    void reloadWithNewChat(ConversationInfo chat);

    const ConversationInfo& chat() const { return _feed->chat(); }
    SocialConversationFeed* feed() const { return _feed; }
    ConversationPane* pane() const { return _pane; }
    const QStringList& phones() const { return _phones; }
    int selectedPhone() const { return _selectedPhone; }
    void selectPhone(int index) { _selectedPhone = index; }
    const ZaloQuoteModel& zaloQuote() const { return _feed->zaloQuote(); }

    void sendMessage(const QString& text);
    void reply(qint64 messageId);
    // The reply banner's text for `message`: who wrote it, then its kind and text.
    static QString replyBannerText(const core::ConversationDetail& message,
                                   const user_interface::ChattingStrings& strings);
    void cancelReply();
    // A case action on the conversation (a phone deletion acts on the chosen number).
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
    void _onCaseEntry(CaseActionBar::Entry entry);
    void _updateHeader();
    void _showDetails();
    void _showQuota();
    void _leave();
    void _toast(const QString& text, bool failure);

    FeedUser _user;
    qint64 _shownChatId = -1;
    std::vector<QString> _shownPhones;
    bool _maskPhones = false;
    int _maskPrefix = 0;
    int _maskSuffix = 0;
    QStringList _phones;
    int _selectedPhone = -1;
    std::optional<core::ConversationDetail> _replyTo;
    QPointer<SocialChatBloc> _chats;
    ConversationPane* _pane = nullptr;
    SocialConversationFeed* _feed = nullptr;
    QLabel* _quota = nullptr;
    QComboBox* _phoneBox = nullptr;
    CaseActionBar* _caseBar = nullptr;
};

}  // namespace chatting
