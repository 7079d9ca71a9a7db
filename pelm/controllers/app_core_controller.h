#pragma once

#include <exception>

#include "core/base/core_controller.h"

namespace pelm {

// The shell's implementation of the cross-module operations.
class AppCoreController : public core::CoreController {
  public:
    // Disposes of the SIP engines, then posts the reset of every state holder
    // of the signed-in agent that is provided above `context`, the current
    // call last. The holders of modules not built yet are not provided and so
    // not reset.
    void onLogOut(QWidget* context) override;
    // The engines, as the sign-out ends them: the WebRTC one, then the TLS one
    // (it unregisters on its own time, not waited for), then whatever else runs.
    static void endCallEngines();
    // The calling module's screens: the in-call screens of both engines, the
    // rating page and the call-setting sheet.
    void onSipCallIncoming(QWidget* context, const core::SipCall& call) override;
    void onWebRTCCallIncoming(core::WebRtcCall* call) override;
    void onSipCallRating(QWidget* context, const QString& notificationId) override;
    bool hasCallSetting() const override { return true; }
    void onCallSetting(QWidget* context) override;
    // A loading dialog while the chat is read, then the conversation slides in as a page
    // of the context's navigator (with a back button). Failures close the dialog and
    // show nothing; without the permission nothing happens.
    QCoro::Task<> onDirectChat(QWidget* context, qint64 userId) override;
    QCoro::Task<> onSocialChat(QWidget* context, qint64 conversationId) override;
    // Both notification lists mark the conversation's notifications read.
    void onConversationRead(QWidget* context, core::ConversationKind kind, qint64 id) override;
    // A ticket named from outside (a notification) opens where the dashboard shows tickets.
    void onViewFeedbackDetail(QWidget* context, qint64 id) override;
    // The staff profile slides in as a page of the context's navigator.
    void onViewUserDetail(QWidget* context, QString avatar, QString fullName, qint64 userId,
                          QString username, QVariant tag = {}) override;

  private:
    static void _logOpenFailure(const std::exception& e);
};

}  // namespace pelm
