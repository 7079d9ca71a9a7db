/*
 * Gives the call screen one set of callbacks for either kind of call, and translates a web call's
 * states into the screen's. The callbacks hold the call object through a QPointer, so a button
 * pressed after that object is gone does nothing. Most of them return at once; a transfer is a
 * task whose bool tells the screen whether the call was handed over.
 */
#include <QCoroTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "calling/presentation/screens/call_processing/call_processing.h"
#include "core/services/p2p/sip/sip_helper.h"
#include "foundation/async/spawn.h"

// The screen's controls over the two kinds of call (the SIP helper's and a web
// call), and a web call's states as the screen's.

namespace calling {

namespace {

// Gives a transfer without a helper the same awaitable result as a real one, so the screen shows
// its usual failure.
QCoro::Task<bool> refusedTransfer() { co_return false; }

}  // namespace

CallControls CallControls::forSipHelper(core::SIPHelper* helper) {
    QPointer<core::SIPHelper> h(helper);
    CallControls c;
    c.hangUp = [h] {
        // hangUp is a coroutine and the callback returns nothing, so it is spawned to run by
        // itself.
        if (h) foundation::spawn(h->hangUp());
    };
    c.answer = [h] {
        if (h) foundation::spawn(h->pickUpCall({}));
    };
    c.setMuted = [h](bool muted) {
        if (!h) return;
        if (muted)
            h->mute();
        else
            h->unmute();
    };
    c.setHeld = [h](bool held) {
        if (!h) return;
        if (held)
            h->hold();
        else
            h->unhold();
    };
    c.sendDtmf = [h](const QString& tone) {
        if (h) h->sendDtmf(tone);
    };
    c.transfer = [h](QString target) {
        return h ? h->transfer(std::move(target)) : refusedTransfer();
    };
    c.setAudioOutput = [h](const QByteArray& deviceId, const QString&) {
        if (h) h->setAudioOutput(deviceId);
    };
    // Read by CallProcessing::_retranslate, which then takes the button labels in Vietnamese
    // whatever the language.
    c.vietnameseLabels = true;
    return c;
}

namespace {
// The user agent sends the REFER; the transfer is done once the far end took it
// and the target answered (its NOTIFY), failed when either says no or nothing
// comes in time. A call that ends meanwhile was handed over.
QCoro::Task<bool> referCall(QPointer<core::WebRtcCall> call, QString target) {
    // A REFER that cannot be sent fails at once, without the wait below.
    if (!call || !call->refer(target)) co_return false;
    // Empty means no answer yet. The slots share it with the loop, and `waiter` is their context:
    // when the coroutine ends, its destruction cuts the connections.
    auto outcome = std::make_shared<std::optional<bool>>();
    QObject waiter;
    QObject::connect(call, &core::WebRtcCall::referFinished, &waiter,
                     [outcome](bool ok) { *outcome = ok; });
    QObject::connect(
        call, &core::WebRtcCall::stateChanged, &waiter, [outcome](core::WebRtcCallState s) {
            if (s == core::WebRtcCallState::ended || s == core::WebRtcCallState::failed)
                *outcome = true;
        });
    QObject::connect(call, &QObject::destroyed, &waiter, [outcome] { *outcome = true; });
    const auto deadline = std::chrono::steady_clock::now() + CallProcessing::kTransferWait;
    // Looks every 50 ms, so an answer is noticed shortly after it comes. The steady clock keeps
    // the deadline right when the system time is changed.
    while (!*outcome && std::chrono::steady_clock::now() < deadline)
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    // Still empty after the deadline: no answer counts as a failed transfer.
    co_return outcome->value_or(false);
}
}  // namespace

CallControls CallControls::forWebRtc(core::WebRtcCall* call) {
    QPointer<core::WebRtcCall> held(call);
    CallControls c;
    c.hangUp = [held] {
        if (held) held->hangUp();
    };
    c.answer = [held] {
        if (held) held->answer({});
    };
    c.setMuted = [held](bool muted) {
        if (!held) return;
        if (muted)
            held->mute();
        else
            held->unmute();
    };
    c.setHeld = [held](bool onHold) {
        if (!held) return;
        if (onHold)
            held->hold();
        else
            held->unhold();
    };
    c.sendDtmf = [held](const QString& tone) {
        if (held) held->sendDTMF(tone);
    };
    c.transfer = [held](QString target) { return referCall(held, std::move(target)); };
    // A web call picks its output by the device's name, the SIP helper by its id. A refusal goes
    // out as the call's own signal, to whoever listens there.
    c.setAudioOutput = [held](const QByteArray&, const QString& name) {
        if (held && !held->setAudioOutput(name)) Q_EMIT held->audioOutputChanged(false);
    };
    return c;
}

// Empty for `refer` and `none`, which match no state of the screen. `stream` is folded into
// progress. Without a default branch the compiler can warn about a state added later.
std::optional<core::CallSipState> CallProcessing::sipStateOf(core::WebRtcCallState state) {
    using W = core::WebRtcCallState;
    using S = core::CallSipState;
    switch (state) {
        case W::callInitiation:
            return S::initiation;
        case W::connecting:
            return S::connecting;
        case W::progress:
        case W::stream:
            return S::progress;
        case W::accepted:
            return S::accepted;
        case W::confirmed:
            return S::confirmed;
        case W::ended:
            return S::ended;
        case W::failed:
            return S::failed;
        case W::hold:
            return S::hold;
        case W::unhold:
            return S::unHold;
        case W::muted:
            return S::muted;
        case W::unmuted:
            return S::unMuted;
        case W::refer:
        case W::none:
            break;
    }
    return std::nullopt;
}

}  // namespace calling
