/*
 * Sends a call's key presses to the far end one at a time, over two paths with a queue each.
 * doDtmf picks the path: telephone events are paced by one timer that alternates tone and gap,
 * INFO requests by the far end's final answers. A key the media will not take moves from the event
 * queue to the INFO queue.
 */
#include <cstring>

#include "engine_log.h"
#include "sip_agent_state.h"

bool SipAgent::State::isDtmfKey(char k) {
    return (k >= '0' && k <= '9') || k == '*' || k == '#' || (k >= 'A' && k <= 'D');
}

// One key per request: an RTP telephone event when the far end takes them
// (and the setting allows), else SIP INFO (application/dtmf-relay); keys
// pressed while an INFO is on its way wait their turn.
void SipAgent::State::doDtmf(const AgentCommand& command) {
    if (!inCall()) return reply(command.id, "no call for key tones", "null");
    if (command.texts.empty() || command.texts[0].size() != 1 || !isDtmfKey(command.texts[0][0]))
        return reply(command.id, "not a key", "null");
    const char key = command.texts[0][0];
    if (settings.dtmfMode != "info" && call->audio && call->audio->params().telephoneEventPt >= 0 &&
        call->audio->hasTelephoneEvents()) {
        call->eventQueue.push_back(key);
        // A running timer means a tone or its gap is still on; onKeyGapEnd then fetches this key,
        // so pressing 1 and 2 quickly never overlaps them.
        if (!tmr_isrunning(&call->keyTimer)) nextKeyEvent();
        return reply(command.id, "", "null");
    }
    call->dtmfQueue.push_back(key);
    sendNextDtmf();
    reply(command.id, "", "null");
}

void SipAgent::State::nextKeyEvent() {
    if (!inCall()) return;
    Call& c = *call;
    while (!c.eventQueue.empty()) {
        const char key = c.eventQueue.front();
        c.eventQueue.erase(0, 1);
        // Only a started tone leaves the loop; after a refusal the next queued key is tried at
        // once.
        if (c.audio && c.audio->beginTelephoneEvent(key)) {
            tmr_start(&c.keyTimer, keyToneMs, onKeyToneEnd, this);
            return;
        }
        // The media cannot take it (restarting): the key goes as INFO.
        ENGINE_LOG("a key tone goes as SIP INFO");
        c.dtmfQueue.push_back(key);
        sendNextDtmf();
    }
}

void SipAgent::State::onKeyToneEnd(void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->call) return;
    if (self->call->audio) self->call->audio->endTelephoneEvent();
    // The same timer covers the gap, so doDtmf still sees the path as busy and a repeated key
    // stays two separate tones.
    tmr_start(&self->call->keyTimer, keyGapMs, onKeyGapEnd, self);
}

void SipAgent::State::onKeyGapEnd(void* arg) { static_cast<State*>(arg)->nextKeyEvent(); }

void SipAgent::State::sendNextDtmf() {
    if (!inCall() || call->dtmfInFlight || call->dtmfQueue.empty()) return;
    const char key = call->dtmfQueue.front();
    call->dtmfQueue.erase(0, 1);
    struct mbuf* body = mbuf_alloc(64);
    if (!body) return;
    mbuf_printf(body, "Signal=%c\r\nDuration=160\r\n", key);
    // Printing left the position at the end; sending reads from the position onwards.
    mbuf_set_pos(body, 0);
    auto* token = new Token{this, call->serial};
    const int err = sipsess_info(call->sess, "application/dtmf-relay", body, onDtmfResponse, token);
    mem_deref(body);
    if (err) {
        delete token;
        ENGINE_LOG("a key tone could not be sent: %s", strerror(err));
        return;
    }
    call->dtmfInFlight = true;
}

void SipAgent::State::onDtmfResponse(int err, const struct sip_msg* msg, void* arg) {
    // Returning before the token is owned keeps it alive for the final answer.
    if (!err && msg && msg->scode < 200) return;  // provisional: the answer follows
    std::unique_ptr<Token> token(static_cast<Token*>(arg));
    State* self = token->self;
    if (err || (msg && msg->scode >= 300))
        ENGINE_LOG("a key tone was refused: %d", msg ? int(msg->scode) : err);
    if (!self->call || self->call->serial != token->serial) return;
    // A refused key frees the slot too, so the keys behind it still go out.
    self->call->dtmfInFlight = false;
    self->sendNextDtmf();
}
