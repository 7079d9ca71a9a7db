/*
 * Carries the agent's one call from INVITE to its end, for both directions. A call is built aside,
 * stored in `call`, and only then handed to libre's session, whose callbacks find it again through
 * the State they get as argument. Progress and answers fill in the far end's description,
 * onEstablished starts or confirms the audio and the watch on it, and each way out runs through
 * endCall and freeCall. Unusable media in an answer is only noted in noMediaReason, and
 * onEstablished acts on it. Requests that outlive a callback carry a Token, so that a late answer
 * cannot touch a later call.
 */
#include <cstring>

#include "engine_log.h"
#include "sip_agent_state.h"

namespace {

// libre's strings have no terminating zero, so the length goes along; a null pointer, which
// std::string cannot take, is replaced by "".
std::string plText(const struct pl& pl) { return std::string(pl.p ? pl.p : "", pl.l); }

// "Name" <sip:user@host> (no display name: <sip:user@host>).
std::string contactText(const struct sip_taddr& addr) {
    std::string out;
    if (addr.dname.l) out = "\"" + plText(addr.dname) + "\" ";
    return out + "<" + plText(addr.auri) + ">";
}

// Why a call ended, as the app is told ("" for an ordinary end).
std::string endReason(uint16_t scode) {
    switch (scode) {
        case 486:
        case 600:
            return "busy";
        case 603:
        case 607:
            return "declined";
        case 404:
        case 410:
        case 484:
        case 604:
            return "not_found";
        case 480:
        case 503:
            return "unavailable";
        case 408:
            return "no_answer";
        // 487 is the final answer to an INVITE that was cancelled, so it counts as an ordinary
        // end.
        case 487:
            return "";
        default:
            return scode >= 300 ? "failed" : "";
    }
}

}  // namespace

// OPTIONS (in a call or not) and UPDATE inside the call: sipsess leaves
// both to us.
bool SipAgent::State::onRequest(const struct sip_msg* msg, void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!pl_strcmp(&msg->met, "OPTIONS")) {
        sip_treplyf(nullptr, nullptr, self->sip, msg, false, 200, "OK",
                    "%sAccept: application/sdp\r\nContent-Length: 0\r\n\r\n", allowHeader);
        return true;
    }
    // pl_strcmp gives 0 on a match, so this leaves every method but UPDATE to libre; returning
    // true means the request has been dealt with here.
    if (pl_strcmp(&msg->met, "UPDATE")) return false;
    Call* c = self->call.get();
    // An UPDATE is taken only when it belongs to the dialog of the present call; one for a call
    // already gone gets 481.
    if (!c || !c->sess || !sip_dialog_cmp(sipsess_dialog(c->sess), msg)) {
        sip_treply(nullptr, self->sip, msg, 481, "Call Does Not Exist");
        return true;
    }
    if (mbuf_get_left(msg->mb) == 0) {  // a session refresh
        sip_treplyf(nullptr, nullptr, self->sip, msg, false, 200, "OK",
                    "%sContent-Length: 0\r\n\r\n", allowHeader);
        return true;
    }
    struct mbuf* answer = nullptr;
    if (self->takeOffer(*c, msg->mb, &answer)) {
        mem_deref(answer);
        sip_treply(nullptr, self->sip, msg, 488, "Not Acceptable Here");
        return true;
    }
    // %b takes a pointer and a length, which is why the length is passed twice: once for the
    // header, once for the body.
    sip_treplyf(nullptr, nullptr, self->sip, msg, false, 200, "OK",
                "%sContent-Type: application/sdp\r\nContent-Length: %zu\r\n\r\n%b", allowHeader,
                mbuf_get_left(answer), mbuf_buf(answer), mbuf_get_left(answer));
    mem_deref(answer);
    return true;
}

void SipAgent::State::doStartAudioCall(const AgentCommand& c) {
    if (!sip || !registered) return reply(c.id, "not registered", "null");
    if (call) return reply(c.id, "a call is in progress", "null");
    if (c.texts.empty() || c.texts[0].empty()) return reply(c.id, "no number", "null");
    const std::string& number = c.texts[0];
    if (!isTarget(number)) return reply(c.id, "not a number", "null");
    // Built aside, so that a failure in the media or the offer leaves `call` empty and the next
    // request is not told that a call is in progress.
    auto next = std::make_unique<Call>();
    struct mbuf* offer = nullptr;
    if (!makeCallMedia(*next, settings.useSrtp) || sdp_encode(&offer, next->sdp, true)) {
        freeCall(*next);
        return reply(c.id, "media could not start", "null");
    }
    const std::string to = "sip:" + number + "@" + host;
    const std::string from = "sip:" + user + "@" + host;
    // libre adds the loose-routing mark itself.
    const std::string route = "sip:" + host + ":" + std::to_string(port) + ";transport=tls";
    const char* routes[] = {route.c_str()};
    // Stands in until onEstablished replaces it with the address in the To header of the answer.
    next->contact = "<" + to + ">";
    next->serial = ++callSerial;
    // Must come before sipsess_connect, which writes the session into this object and whose
    // callbacks look for it in `call`.
    call = std::move(next);
    authTries = 0;
    int err = sipsess_connect(&call->sess, sock, to.c_str(), nullptr, from.c_str(), user.c_str(),
                              routes, 1, "application/sdp", offer, onAuth, this, false, onOffer,
                              onAnswer, onProgress, onEstablished, nullptr, nullptr, onClosed, this,
                              "%s", allowHeader);
    mem_deref(offer);
    if (err) {
        freeCall(*call);
        call.reset();
        return reply(c.id, "the call could not be placed", "null");
    }
    // The server must answer (100 Trying at least) within the InviteTimeout.
    tmr_start(&call->inviteTimer, uint64_t(std::max(500, settings.inviteTimeoutMs)),
              onInviteTimeout, this);
    reply(c.id, "", "null");
}

void SipAgent::State::onInviteTimeout(void* arg) {
    auto* self = static_cast<State*>(arg);
    ENGINE_LOG("the server did not answer the INVITE in time");
    self->endCall(true, "no_response");
}

void SipAgent::State::onRingTimeout(void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->call || self->call->established) return;
    ENGINE_LOG("the call rang unanswered too long");
    // The caller gets 480 here because endCall sends its own 603 only when it is given no reason.
    if (self->call->incoming && self->call->sess)
        sipsess_reject(self->call->sess, 480, "Temporarily Unavailable", nullptr);
    self->endCall(true, "no_answer");
}

void SipAgent::State::onIncoming(const struct sip_msg* msg, void* arg) {
    auto* self = static_cast<State*>(arg);
    if (self->call || self->stopping) {
        sip_treplyf(nullptr, nullptr, self->sip, msg, false, 486, "Busy Here",
                    "%sContent-Length: 0\r\n\r\n", allowHeader);
        // The agent hears of a call refused during a live one, once per call.
        const std::string callId(msg->callid.p, msg->callid.l);
        // The same INVITE may arrive more than once; comparing its Call-ID with the last one
        // reported keeps the app from hearing of it again.
        if (self->call && !self->stopping && callId != self->lastBusyCallId) {
            self->lastBusyCallId = callId;
            self->emitText("incoming_refused_busy", contactText(msg->from));
        }
        return;
    }
    auto c = std::make_unique<Call>();
    c->incoming = true;
    c->contact = contactText(msg->from);
    struct mbuf* offer = msg->mb;
    const bool hasBody = mbuf_get_left(offer) > 0;
    // Answer SRTP with SRTP: the proto of the offer's audio line decides.
    const std::string body =
        hasBody ? std::string(reinterpret_cast<const char*>(mbuf_buf(offer)), mbuf_get_left(offer))
                : std::string();
    const bool srtp = isSecureProto(readAudioLine(offer).proto);
    if (srtp) {
        const auto at = body.find("a=crypto:");
        // The tag is the number between "a=crypto:" (9 characters) and the next space: "a=crypto:3
        // " gives "3". The answer has to name the line it accepts; when no valid tag is found, "1"
        // stays.
        if (at != std::string::npos) {
            const auto end = body.find(' ', at);
            const std::string tag = body.substr(at + 9, end - at - 9);
            if (isDigits(tag, 9)) c->cryptoTag = tag;
        }
    }
    MediaSession::Params p;
    // An empty `why` means usable so far. The text is checked before sdp_decode, because the
    // decoded form no longer shows some of the faults audioLineError looks for.
    std::string why = hasBody ? audioLineError(offer) : std::string("no offer");
    if (why.empty()) {
        // Holds if either of the next two steps fails; when both succeed, describeMedia's own
        // verdict replaces it, "" for a usable stream. The parameters in `p` are not used here,
        // only the verdict counts.
        why = "the offer could not be read";
        if (self->makeCallMedia(*c, srtp) && sdp_decode(c->sdp, offer, true) == 0)
            why = self->describeMedia(*c, &p);
    }
    if (!why.empty()) {
        ENGINE_LOG("an incoming call refused: %s", why.c_str());
        self->freeCall(*c);
        sip_treplyf(nullptr, nullptr, self->sip, msg, false, 488, "Not Acceptable Here",
                    "%sContent-Length: 0\r\n\r\n", allowHeader);
        return;
    }
    c->remoteSdp = true;
    c->remoteHold = farEndHolds(*c);
    c->serial = ++self->callSerial;
    // Stored first, since sipsess_accept writes into it and its callbacks reach the call through
    // `call`. On an error it is taken out again, so the agent does not stay busy.
    self->call = std::move(c);
    int err = sipsess_accept(&self->call->sess, self->sock, msg, 180, "Ringing", self->user.c_str(),
                             "application/sdp", nullptr, onAuth, self, false, onOffer, onAnswer,
                             onEstablished, nullptr, nullptr, onClosed, self, "%s", allowHeader);
    if (err) {
        self->freeCall(*self->call);
        self->call.reset();
        sip_treply(nullptr, self->sip, msg, 500, "Server Error");
        return;
    }
    // A caller that goes quiet without a CANCEL does not ring for ever.
    tmr_start(&self->call->ringTimer,
              uint64_t(std::max(1, self->settings.ringTimeoutSeconds)) * 1000, onRingTimeout, self);
    self->report(EngineReport{
        "incoming_call", EngineReport::Kind::list, false, {self->call->contact, "false"}});
}

void SipAgent::State::doPickUp(long id) {
    // `answered` lets a call be picked up only once. If encoding or sending the answer fails it
    // stays false, so the call goes on ringing under its timer and can be picked up again.
    if (!call || !call->incoming || call->answered) return reply(id, "no call to pick up", "null");
    struct mbuf* answer = nullptr;
    if (sdp_encode(&answer, call->sdp, false)) return reply(id, "no answer", "null");
    int err = sipsess_answer(call->sess, 200, "OK", answer, "%s", allowHeader);
    mem_deref(answer);
    if (err) return reply(id, "answer failed", "null");
    call->answered = true;
    tmr_cancel(&call->ringTimer);
    // The result is not looked at here: onEstablished calls startAudio again and ends the call
    // with "no_media" if that fails.
    startAudio(*call);
    reply(id, "", "null");
}

// Ends the call (BYE, CANCEL or a decline, as its state asks); the report
// carries why when it is not an ordinary end.
void SipAgent::State::endCall(bool report, const std::string& reason) {
    if (!call) return;
    // A waiting transfer is answered now, because onReferResponse stays silent once its call is
    // gone.
    if (call->transferId) reply(call->transferId, "the call ended", "null");
    // The agent declining a ringing call says so, rather than "busy".
    if (call->incoming && !call->answered && call->sess && reason.empty())
        sipsess_reject(call->sess, 603, "Decline", nullptr);
    userMuted = false;  // every call starts with the microphone on
    // The call is released before the report goes out, so when the app hears of the end there is
    // already room for a new call.
    freeCall(*call);
    call.reset();
    if (!report) return;
    if (reason.empty())
        emitReport("call_disconnected");
    else
        emitText("call_disconnected", reason);
}

// Works on a half-built call too, such as one whose media failed before it had a session: null
// pointers are skipped or accepted by mem_deref, and each pointer is cleared after its release.
void SipAgent::State::freeCall(Call& c) {
    tmr_cancel(&c.inviteTimer);
    tmr_cancel(&c.ringTimer);
    tmr_cancel(&c.mediaTimer);
    tmr_cancel(&c.keyTimer);
    dropHoldRequest(c);
    if (c.audio) {
        ENGINE_LOG("call media: %llu packets sent, %llu received",
                   static_cast<unsigned long long>(c.audio->sentPackets()),
                   static_cast<unsigned long long>(c.audio->receivedPackets()));
        c.audio->stop();
        c.audio->stopRingback();
    }
    // mem_deref returns null, which clears the pointer. Dropping the last reference makes libre
    // close the session towards the far end, with a BYE or CANCEL where one is due.
    c.sess = static_cast<struct sipsess*>(mem_deref(c.sess));
    // Only cleared, not released: the media line belongs to the SDP session freed next.
    c.media = nullptr;
    c.sdp = static_cast<struct sdp_session*>(mem_deref(c.sdp));
    c.audio.reset();
}

int SipAgent::State::onOffer(struct mbuf** descp, const struct sip_msg* msg, void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->call) return EINVAL;
    // A request without a body asks us for the offer. The far end's answer then comes with its ACK
    // and reaches onAnswer, which passes it to takeAnswer since the call is established.
    if (mbuf_get_left(msg->mb) == 0) return self->makeOffer(*self->call, descp);
    return self->takeOffer(*self->call, msg->mb, descp);
}

int SipAgent::State::onAnswer(const struct sip_msg* msg, void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->call) return EINVAL;
    Call& c = *self->call;
    if (c.established) return self->takeAnswer(c, msg->mb);
    if (mbuf_get_left(msg->mb) == 0 && c.earlyMedia) return 0;  // the early answer stands
    if (const std::string why = audioLineError(msg->mb); !why.empty()) {
        // Returns 0 although the answer is unusable, so that libre completes the call;
        // onEstablished then finds the reason and ends it as "no_media".
        c.noMediaReason = why;
        return 0;
    }
    int err = sdp_decode(c.sdp, msg->mb, false);
    if (err) {
        c.noMediaReason = "the answer could not be read";
        return 0;  // the call ends once it is established (a BYE)
    }
    c.remoteSdp = true;
    c.remoteHold = farEndHolds(c);
    MediaSession::Params p;
    // Also clears an earlier reason when the stream turns out usable, as describeMedia then gives
    // "".
    c.noMediaReason = self->describeMedia(c, &p);
    return 0;
}

// 1xx: the server answered (the INVITE time-out stops); ringing starts its
// own bound; early media is played, else a ring-back tone on 180.
void SipAgent::State::onProgress(const struct sip_msg* msg, void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->call || !msg) return;
    Call& c = *self->call;
    tmr_cancel(&c.inviteTimer);
    if (msg->scode == 100) return;
    // Only the first ringing answer starts the bound; later ones do not extend it. With 60 seconds
    // set, a 180 at once and a 183 after 20 s still end the call 60 s after the 180.
    if (!c.ringing) {
        c.ringing = true;
        tmr_start(&c.ringTimer, uint64_t(std::max(1, self->settings.ringTimeoutSeconds)) * 1000,
                  onRingTimeout, self);
    }
    const bool hasSdp =
        mbuf_get_left(msg->mb) > 0 && msg_ctype_cmp(&msg->ctyp, "application", "sdp");
    // The order matters: the text is checked before sdp_decode may change the session. If any step
    // or the start of the audio fails, a 180 still gets the local ring-back tone below.
    if (hasSdp && audioLineError(msg->mb).empty() && sdp_decode(c.sdp, msg->mb, false) == 0) {
        c.remoteSdp = true;
        if (self->startAudio(c)) {
            c.earlyMedia = true;
            return;
        }
    }
    if (msg->scode == 180 && !c.earlyMedia && c.audio) c.audio->startRingback();
}

void SipAgent::State::onEstablished(const struct sip_msg* msg, void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->call) return;
    Call& c = *self->call;
    tmr_cancel(&c.inviteTimer);
    tmr_cancel(&c.ringTimer);
    // The far end is the To of a call we placed and the From of one we took, which onIncoming has
    // already stored.
    if (!c.incoming && msg) c.contact = contactText(msg->to);
    c.established = true;
    if (c.audio) c.audio->stopRingback();
    MediaSession::Params p;
    // Checked for outgoing calls only; an incoming one had its offer checked in onIncoming before
    // it rang.
    if (c.noMediaReason.empty() && !c.incoming) c.noMediaReason = self->describeMedia(c, &p);
    if (!c.noMediaReason.empty() || !self->startAudio(c)) {
        ENGINE_LOG("the call has no usable audio: %s",
                   c.noMediaReason.empty() ? "media did not start" : c.noMediaReason.c_str());
        // endCall destroys the call that `c` refers to, so nothing may use `c` after this line.
        self->endCall(true, "no_media");
        return;
    }
    // The count starts from here, so packets that came in as early media are not taken for new
    // ones at the first check of onMediaTimer.
    c.lastReceived = c.audio->receivedPackets();
    tmr_start(&c.mediaTimer, 1000, onMediaTimer, self);
    self->report(EngineReport{"call_connected", EngineReport::Kind::text, false, {c.contact}});
    if (c.remoteHold) self->emitText("on_hold_state", "remote_hold");
}

void SipAgent::State::onClosed(int err, const struct sip_msg* msg, void* arg) {
    auto* self = static_cast<State*>(arg);
    std::string reason;
    if (err)
        ENGINE_LOG("call closed: %s", strerror(err));
    else if (msg)
        ENGINE_LOG("call closed: %u", msg->scode);
    // Before the call is established the status code speaks first: 486 gives "busy", 500 gives
    // "failed". Without such a code a time-out gives "no_response". ECONNRESET gives no reason in
    // either state and is reported as an ordinary end.
    if (self->call && !self->call->established) {
        if (msg && msg->scode >= 300)
            reason = endReason(msg->scode);
        else if (err == ETIMEDOUT)
            reason = "no_response";
        else if (err && err != ECONNRESET)
            reason = "failed";
    } else if (err && err != ECONNRESET) {
        reason = "failed";
    }
    // The session is already closing: nothing more to send for it.
    if (self->call) self->call->sess = static_cast<struct sipsess*>(mem_deref(self->call->sess));
    self->endCall(true, reason);
}

// The microphone is open only in a connected call that nobody holds and
// the agent has not muted.
void SipAgent::State::applyMicrophone() {
    if (call && call->audio)
        call->audio->setMuted(userMuted || !call->established || call->localHold ||
                              call->remoteHold);
}

int SipAgent::State::sendContact(enum sip_transp tp, const struct sa* src, const struct sa*,
                                 struct mbuf* mb, void* arg) {
    auto* token = static_cast<Token*>(arg);
    struct sip_contact contact;
    // The Contact needs the local address and transport the request leaves by, which libre passes
    // in only while sending; hence a callback that writes the header into the outgoing message.
    sip_contact_set(&contact, token->self->user.c_str(), src, tp);
    return mbuf_printf(mb, "%H", sip_contact_print, &contact);
}

bool SipAgent::State::isTarget(const std::string& target) {
    if (target.empty() || target.size() > 64) return false;
    for (char ch : target)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '*' || ch == '#' || ch == '+' ||
              ch == '.' || ch == '_' || ch == '-'))
            return false;
    return true;
}

// Blind transfer: REFER the far end to the target; once the far end has
// accepted, this side leaves the call. The request is answered with the
// REFER's outcome.
void SipAgent::State::doTransfer(const AgentCommand& command) {
    if (!inCall()) return reply(command.id, "no call to transfer", "null");
    if (command.texts.empty() || !isTarget(command.texts[0]))
        return reply(command.id, "not a number", "null");
    if (call->transferId) return reply(command.id, "a transfer is in progress", "null");
    // onReferResponse frees the token with the final answer; only when the REFER could not be sent
    // is it freed here.
    auto* token = new Token{this, call->serial};
    const int err = sip_drequestf(
        nullptr, sip, true, "REFER", sipsess_dialog(call->sess), 0, nullptr, nullptr,
        onReferResponse, token,
        "Refer-To: <sip:%s@%s>\r\nReferred-By: <sip:%s@%s>\r\nContent-Length: 0\r\n\r\n",
        command.texts[0].c_str(), host.c_str(), user.c_str(), host.c_str());
    if (err) {
        delete token;
        return reply(command.id, "the transfer could not be sent", "null");
    }
    // Set only once the REFER is out, so a failed send does not block the next try. Until it is
    // cleared a second transfer is refused, and endCall knows whom to answer.
    call->transferId = command.id;
}

void SipAgent::State::onReferResponse(int err, const struct sip_msg* msg, void* arg) {
    if (!err && msg && msg->scode < 200) return;  // provisional: the answer follows
    // Taken over only now: a provisional answer such as 100 leaves the token alive for the final
    // one.
    std::unique_ptr<Token> token(static_cast<Token*>(arg));
    State* self = token->self;
    // If call 4 has ended and call 5 is up, the answer meant for 4 stops here; endCall has already
    // replied to that transfer.
    if (!self->call || self->call->serial != token->serial) return;
    const long id = self->call->transferId;
    // Cleared before endCall below, which would otherwise answer the same request a second time as
    // failed.
    self->call->transferId = 0;
    if (err || !msg || msg->scode >= 300) {
        ENGINE_LOG("the transfer was refused: %d", msg ? int(msg->scode) : err);
        self->reply(id, "the transfer was refused", "null");
        return;
    }
    self->reply(id, "", "null");
    self->endCall(true);
}

void SipAgent::State::doAudioOutput(const AgentCommand& command) {
    const std::string device = command.texts.empty() ? std::string() : command.texts[0];
    if (!MediaSession::isDeviceName(device)) return reply(command.id, "not a device name", "null");
    // Kept even with no call in progress; a call with audio is moved to the device at once.
    audioOutput = device;
    if (call && call->audio) call->audio->setOutputDevice(device);
    reply(command.id, "", "null");
}

void SipAgent::State::doStats(long id) {
    char text[512];
    // Having no call is not an error: the app gets zero counts and -1, the value for a latency not
    // yet known.
    if (!call || !call->audio) return reply(id, "", "{\"sent\":0,\"received\":0,\"latencyMs\":-1}");
    // The device name goes into the JSON unescaped, which relies on isDeviceName letting no quote
    // or backslash through.
    re_snprintf(text, sizeof(text),
                "{\"sent\":%llu,\"received\":%llu,\"latencyMs\":%d,\"audioOutput\":\"%s\","
                "\"restarts\":%d,\"codec\":\"%s\",\"payloadType\":%d}",
                static_cast<unsigned long long>(call->audio->sentPackets()),
                static_cast<unsigned long long>(call->audio->receivedPackets()),
                call->audio->reportedLatencyMs(), call->audio->outputDevice().c_str(),
                call->audio->restarts(), call->audio->params().codec.name.c_str(),
                call->audio->params().codec.payloadType);
    reply(id, "", text);
}
