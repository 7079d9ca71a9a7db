#include "engine_log.h"
#include "sip_agent_state.h"

// Hold: a new offer with our side sending only (and the microphone silent),
// resume: sending and receiving again. Nothing changes before the answer:
// the hold report follows it; a refusal (488, 491 …) or no answer within
// the InviteTimeout puts the offer back and says so. A late 2xx is still
// acknowledged and taken (both sides then hold the answered offer), and
// the hold report says so. One offer at a time: asked again while one is
// on the wire, the new wish is refused as such.
void SipAgent::State::doHold(long id, bool hold) {
    if (!inCall()) return reply(id, "no call to hold", "null");
    Call& c = *call;
    if (c.holdPending || c.holdLate) {
        emitText("hold_refused", hold ? "hold" : "resume");
        emitText("on_hold_state", holdStateText());
        return reply(id, "a hold change is in progress", "null");
    }
    if (c.localHold == hold) return reply(id, "", "null");
    sdp_media_set_ldir(c.media, hold ? SDP_SENDONLY : SDP_SENDRECV);
    struct mbuf* offer = nullptr;
    int err = sdp_encode(&offer, c.sdp, true);
    auto* token = new Token{this, c.serial};
    if (!err)
        err =
            sip_drequestf(&c.holdRequest, sip, true, "INVITE", sipsess_dialog(c.sess), 0, nullptr,
                          sendContact, onHoldResponse, token,
                          "%sContent-Type: application/sdp\r\nContent-Length: %zu\r\n\r\n%b",
                          allowHeader, mbuf_get_left(offer), mbuf_buf(offer), mbuf_get_left(offer));
    mem_deref(offer);
    if (err) {
        delete token;
        sdp_media_set_ldir(c.media, c.localHold ? SDP_SENDONLY : SDP_SENDRECV);
        return reply(id, "the hold offer could not be sent", "null");
    }
    c.holdWanted = hold;
    c.holdPending = true;
    c.holdToken = token;
    tmr_start(&c.holdTimer, uint64_t(std::max(500, settings.inviteTimeoutMs)), onHoldTimeout, this);
    reply(id, "", "null");
}

// Drops a hold change still on its way (its answer will find no one).
void SipAgent::State::dropHoldRequest(Call& c) {
    tmr_cancel(&c.holdTimer);
    c.holdRequest = static_cast<struct sip_request*>(mem_deref(c.holdRequest));
    delete c.holdToken;
    c.holdToken = nullptr;
}

// The answer is late: the agent is told the change did not happen, and
// the request waits on for its final answer (every 2xx to it must be
// acknowledged).
void SipAgent::State::onHoldTimeout(void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->call || !self->call->holdPending) return;
    ENGINE_LOG("the hold change was not answered in time");
    self->call->holdLate = true;
    self->holdChangeRefused(*self->call);
}

void SipAgent::State::holdChangeRefused(Call& c) {
    c.holdPending = false;
    sdp_media_set_ldir(c.media, c.localHold ? SDP_SENDONLY : SDP_SENDRECV);
    applyMicrophone();
    emitText("hold_refused", c.holdWanted ? "hold" : "resume");
    emitText("on_hold_state", holdStateText());
}

void SipAgent::State::onHoldResponse(int err, const struct sip_msg* msg, void* arg) {
    if (!err && msg && msg->scode < 200) return;  // provisional: the answer follows
    std::unique_ptr<Token> token(static_cast<Token*>(arg));
    State* self = token->self;
    if (!self->call || self->call->serial != token->serial || !self->call->sess) return;
    Call& c = *self->call;
    c.holdToken = nullptr;
    tmr_cancel(&c.holdTimer);
    const bool late = c.holdLate;
    c.holdPending = false;
    c.holdLate = false;
    struct sip_dialog* dlg = sipsess_dialog(c.sess);
    if (!err && msg && msg->scode < 300) {
        sip_dialog_update(dlg, msg);
        // An ACK carries no Contact: no send handler (and no token) for it.
        sip_drequestf(nullptr, self->sip, false, "ACK", dlg, msg->cseq.num, nullptr, nullptr,
                      nullptr, nullptr, "Content-Length: 0\r\n\r\n");
        // Late or not, the answered offer is what both sides now hold (a
        // late one was told refused and its offer put back).
        if (late) ENGINE_LOG("a late answer to the hold change taken");
        c.localHold = c.holdWanted;
        sdp_media_set_ldir(c.media, c.localHold ? SDP_SENDONLY : SDP_SENDRECV);
        if (mbuf_get_left(msg->mb) && audioLineError(msg->mb).empty() &&
            sdp_decode(c.sdp, msg->mb, false) == 0) {
            c.remoteSdp = true;
            if (!c.localHold) self->startAudio(c);
        }
        self->applyMicrophone();
        self->emitText("on_hold_state", c.localHold ? "local_hold" : self->holdStateText());
        return;
    }
    const uint16_t scode = msg ? msg->scode : 0;
    ENGINE_LOG("the hold change was refused: %d", scode ? int(scode) : err);
    if (scode == 481 || scode == 408) {  // the far end has lost the call
        self->endCall(true, "failed");
        return;
    }
    if (!late) self->holdChangeRefused(c);  // a late one was told refused already
}
