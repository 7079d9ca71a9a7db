#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace core {

struct SipCall;
class WebRtcCall;

enum class ConversationKind { staff, customer };

// The shell's cross-module operations (open a direct chat, open a customer
// conversation, open ticket details, call settings, incoming calls, logout),
// implemented by the shell's AppCoreController and registered in the service
// locator before any module's inject runs. The operations arrive with the
// screens they open.
class CoreController {
  public:
    virtual ~CoreController() = default;

    // After sign-out: disposes of the SIP engines and resets the state holders
    // of the signed-in agent. `context` lies inside the home window.
    virtual void onLogOut(QWidget* context) { (void)context; }

    // The in-call screen of the TLS engine for `call`, pushed on `context`'s
    // navigator (the root one); nothing until the calling module brings it.
    virtual void onSipCallIncoming(QWidget* context, const SipCall& call) {
        (void)context, (void)call;
    }
    // The in-call screen of the WebSocket user agent for `call`, pushed on the
    // root navigator while the app is in the foreground; nothing until the
    // calling module brings it.
    virtual void onWebRTCCallIncoming(WebRtcCall* call) { (void)call; }
    // The staff chat with the user `userId`, opened as a page of its own on the
    // navigator of `context`; nothing without the staff-chat permission.
    virtual QCoro::Task<> onDirectChat(QWidget* context, qint64 userId) {
        (void)context, (void)userId;
        co_return;
    }
    // The customer conversation `conversationId`, the same way (customer-chat permission).
    virtual QCoro::Task<> onSocialChat(QWidget* context, qint64 conversationId) {
        (void)context, (void)conversationId;
        co_return;
    }
    // An opened conversation was read: the notifications about the staff chat or the
    // customer conversation `id` turn read in the notification lists above `context`.
    virtual void onConversationRead(QWidget* context, ConversationKind kind, qint64 id) {
        (void)context, (void)kind, (void)id;
    }
    // The rating page after a call announced by `notificationId`, on the main
    // navigator; nothing until the calling module brings it.
    virtual void onSipCallRating(QWidget* context, const QString& notificationId) {
        (void)context, (void)notificationId;
    }
    // The calling module's call-setting sheet (forwarding, do not disturb) on
    // `context`; hasCallSetting() is false while no module offers it.
    virtual bool hasCallSetting() const { return false; }
    virtual void onCallSetting(QWidget* context) { (void)context; }

    // The ticket details of `id`, pushed on the navigator holding `context`;
    // nothing opens while no module offers them.
    virtual void onViewFeedbackDetail(QWidget* context, qint64 id) { (void)context, (void)id; }

    // The staff profile of a colleague, pushed on the navigator holding `context` with
    // `tag` for its picture; `avatar`, `fullName` and `username` show until it loads.
    virtual void onViewUserDetail(QWidget* context, QString avatar, QString fullName, qint64 userId,
                                  QString username, QVariant tag = {}) {
        (void)context, (void)avatar, (void)fullName, (void)userId, (void)username, (void)tag;
    }
    // The ticket and task creation forms for a colleague (the ticket in their first unit);
    // hasTicketCreating() is false while no module offers them.
    virtual bool hasTicketCreating() const { return false; }
    virtual void onTicketCreating(QWidget* context, qint64 userId,
                                  std::optional<qint64> processUnitId) {
        (void)context, (void)userId, (void)processUnitId;
    }
    virtual void onTaskCreating(QWidget* context, qint64 userId) { (void)context, (void)userId; }
};

}  // namespace core
