#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/services/p2p/sip/sip_helper.h"

class QWidget;

namespace core {

class CurrentCallBloc;

// What the call handling reaches outside core, given by whoever starts the
// engine (the shell). Every hook may be empty: its step is then skipped.
struct SipCallHooks {
    // The current-call holder (the root navigator's scope by default).
    std::function<CurrentCallBloc*()> currentCall;
    // The root navigator: whether it shows more than its first page, and pop one.
    std::function<bool()> rootCanPop;
    std::function<void()> rootPop;
    // The controller's openers of the in-call screen and of the rating page.
    std::function<void(const SipCall&)> openCallScreen;
    std::function<void(const QString& notificationId)> openRating;
    // The session store's call-state flag and current notification id.
    std::function<bool()> storedCallState;
    std::function<void()> clearCallState;
    std::function<std::optional<QString>()> storedNotificationId;
    std::function<void()> clearNotificationId;
    // The toast (failure or success) and the active language.
    std::function<void(const QString& text, bool failure)> toast;
    std::function<bool()> isVietnamese;
    // A number as the agent may see it (masked by the agent's options).
    std::function<QString(const QString& number)> maskNumber;
    // Takes the window out of always-on-top, restores it when hidden or
    // minimised and gives it the focus.
    std::function<void()> bringWindowForward;
    // The agent's notice of a ringing incoming call (ring tone, desktop notice)
    // and its end once the call is answered, declined or over.
    std::function<void(const QString& name, const QString& number)> alertIncoming;
    std::function<void()> stopAlert;
};

// The end of a call, one flow for both engines: the in-call screen closed, the
// current call reset, the rating page when the call ended (not failed) with a
// stored notification id, the flags and stored values cleared, the called
// party's name 800 ms later unless a newer call began (`stillCurrent`).
// Returns false when `listener` went away during it (a hook disposed it).
bool runCallEnd(const SipCallHooks& hooks, CurrentCallBloc* bloc, bool ended, QObject* listener,
                std::function<bool()> stillCurrent);

// Tells the agent why a call ended when it was not an ordinary end (busy,
// declined …), through the hooks' toast; nothing for an ordinary end.
void toastCallEnd(const SipCallHooks& hooks, CallEndReason reason, bool incoming);
// Tells the agent of a call refused as busy during the live one (masked number).
void toastMissedWhileBusy(const SipCallHooks& hooks, const QString& caller);

// The delay before the called party's name is cleared after a call's end.
inline constexpr int kClearAfterEndMs = 800;

// The app-wide listener of the TLS engine: turns call, registration, network and
// lifecycle changes into the current-call state, the in-call screen and the
// rating page, and decides when the engine registers and unregisters. Its
// delayed steps run on the process clock (foundation::Clock).
class SipListener : public QObject, public SIPHelperListener {
    Q_OBJECT

  public:
    enum class Lifecycle { resumed, inactive };

    // `onDisposed` runs once when the listener has stopped the engine (sign-out,
    // a failed registration, quitting); `failed` tells the registration failure
    // (the engine's process is then left running for the owner's next start).
    SipListener(SIPHelper* helper, SipCallHooks hooks, std::function<void(bool failed)> onDisposed,
                QObject* parent = nullptr);
    ~SipListener() override;

    void callStateChanged(const SipCall& call, CallSipState state) override;
    void registrationStateChanged(SipRegisterStatus status) override;
    void networkStateChanged(bool isActive) override;
    void holdRefused(const SipCall& call, bool wantedHold) override;
    void callRefusedBusy(const QString& caller) override { toastMissedWhileBusy(_hooks, caller); }
    void didChangeAppLifecycleState(Lifecycle state);
    // The app is quitting: stop the engine (it unregisters within a short bound).
    void detached();
    void dispose();

    Lifecycle lifecycleState() const { return _lifecycleState; }
    bool internetStatus() const { return _internetStatus; }
    const std::optional<SipCall>& lastCall() const { return _lastCall; }
    bool isDisposed() const { return _disposed; }

    // The timed steps (ms).
    static constexpr int pickUpDelayMs = 100;
    static constexpr int rejectHangUpDelayMs = 240;
    static constexpr int clearAfterEndMs = kClearAfterEndMs;
    static constexpr int idleRegistrationMs = 3200;

    // The before-answer action of pickUpCall: nothing to do on the desktop.
    static QCoro::Task<> _acceptIOSNoticeCall();

  private:
    void _dispose(bool failed);
    bool _isLoaded() const;
    bool _registered() const;
    void _onApplicationState(Qt::ApplicationState state);

    QPointer<SIPHelper> _helper;
    SipCallHooks _hooks;
    std::function<void(bool)> _onDisposed;
    Lifecycle _lifecycleState = Lifecycle::resumed;
    std::optional<SipCall> _lastCall;
    bool _internetStatus = true;
    bool _disposed = false;
    // A number for every call the listener has seen begin: a delayed step of
    // one call does nothing once a newer call has begun.
    quint64 _callSerial = 0;
    quint64 _screenSerial = 0;  // the call whose screen was opened
};

}  // namespace core
