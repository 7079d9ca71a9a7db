#include <ifaddrs.h>
#include <net/if.h>

#include <cstring>

#include "engine_log.h"
#include "sip_agent_state.h"

void SipAgent::State::onKeepAliveLost(int err, void* arg) {
    auto* self = static_cast<State*>(arg);
    ENGINE_LOG("the registrar connection was lost: %s", strerror(err));
    self->keepAlive = nullptr;
    if (self->stopping) return;
    // The old registration would un-register over a new connection: drop it
    // quietly after the next one is in.
    self->reg = static_cast<struct sipreg*>(mem_deref(self->reg));
    self->regInFlight = false;
    tmr_cancel(&self->regTimer);
    self->registrationLost(true);
}

// The network is usable while an interface that can carry the registrar's
// traffic is up: the loopback one for a registrar on this machine, else any
// other running interface with an address. Checked every second.
bool SipAgent::State::networkUsable(bool loopbackRegistrar) {
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;
    bool up = false;
    for (struct ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr ||
            (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6))
            continue;
        const bool loopback = i->ifa_flags & IFF_LOOPBACK;
        if (loopback != loopbackRegistrar) continue;
        up = (i->ifa_flags & IFF_UP) && (loopback || (i->ifa_flags & IFF_RUNNING));
    }
    freeifaddrs(list);
    return up;
}

void SipAgent::State::onNetworkTimer(void* arg) {
    auto* self = static_cast<State*>(arg);
    tmr_start(&self->netTimer, 1000, onNetworkTimer, self);
    if (self->host.empty()) return;
    struct sa target;
    const bool loopback =
        sa_set_str(&target, self->host.c_str(), 0) == 0 && sa_is_loopback(&target);
    const bool up = networkUsable(loopback);
    if (self->networkKnown && up == self->networkUp) return;
    self->networkKnown = true;
    self->networkUp = up;
    self->report(EngineReport{"network_status", EngineReport::Kind::flag, up, {}});
}

// Once a second in a connected call: a far end that should be sending and
// has sent nothing for the MediaTimeout is gone.
void SipAgent::State::onMediaTimer(void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->call || !self->call->audio) return;
    Call& c = *self->call;
    tmr_start(&c.mediaTimer, 1000, onMediaTimer, self);
    const uint64_t received = c.audio->receivedPackets();
    const enum sdp_dir dir = sdp_media_dir(c.media);
    const bool expecting = c.audio->isRunning() && !c.remoteHold && (dir & SDP_RECVONLY);
    const int timeout = std::max(1, self->settings.mediaTimeoutSeconds);
    if (!expecting) {
        // A held call carries no media to go by: ask the far end, once
        // every MediaTimeout, whether it still has the call.
        c.quietSeconds = 0;
        c.lastReceived = received;
        if (++c.heldSeconds % timeout == 0 && !c.pingPending) self->pingFarEnd(c);
        return;
    }
    c.heldSeconds = 0;
    if (received != c.lastReceived) {
        c.lastReceived = received;
        c.quietSeconds = 0;
        return;
    }
    if (++c.quietSeconds < timeout) return;
    ENGINE_LOG("no media from the far end for %d s", c.quietSeconds);
    self->endCall(true, "media_timeout");
}

void SipAgent::State::pingFarEnd(Call& c) {
    auto* token = new Token{this, c.serial};
    const int err = sip_drequestf(nullptr, sip, true, "OPTIONS", sipsess_dialog(c.sess), 0, nullptr,
                                  sendContact, onPingResponse, token, "%sContent-Length: 0\r\n\r\n",
                                  allowHeader);
    if (err) {
        delete token;
        return;
    }
    c.pingPending = true;
}

// Any answer but "no such call" or none at all says the far end is there.
void SipAgent::State::onPingResponse(int err, const struct sip_msg* msg, void* arg) {
    if (!err && msg && msg->scode < 200) return;
    std::unique_ptr<Token> token(static_cast<Token*>(arg));
    State* self = token->self;
    if (!self->call || self->call->serial != token->serial) return;
    self->call->pingPending = false;
    const uint16_t scode = msg ? msg->scode : 0;
    if (err || scode == 408 || scode == 481) {
        ENGINE_LOG("the far end of a held call is gone: %d", scode ? int(scode) : err);
        self->endCall(true, "media_timeout");
    }
}
