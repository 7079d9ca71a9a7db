#include "sip_agent.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <re.h>

#include <cstdlib>
#include <future>
#include <memory>

#include "engine_log.h"
#include "media_session.h"

namespace {

enum CommandId { commandRun = 1, commandShutdown = 2 };

std::string plText(const struct pl& pl) { return std::string(pl.p ? pl.p : "", pl.l); }

// "Name" <sip:user@host> (no display name: <sip:user@host>).
std::string contactText(const struct sip_taddr& addr) {
    std::string out;
    if (addr.dname.l) out = "\"" + plText(addr.dname) + "\" ";
    return out + "<" + plText(addr.auri) + ">";
}

bool isIpAddress(const std::string& host) {
    struct sa sa;
    return sa_set_str(&sa, host.c_str(), 0) == 0;
}

std::string base64(const std::string& bytes) {
    char out[128];
    size_t len = sizeof(out);
    if (base64_encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, &len))
        return {};
    return std::string(out, len);
}

// The key of an "a=crypto" line we speak (AES_CM_128_HMAC_SHA1_80), raw; "" otherwise.
std::string cryptoKey(const char* line, std::string* tag) {
    if (!line) return {};
    const std::string text(line);
    const std::string suite = " AES_CM_128_HMAC_SHA1_80 inline:";
    const auto at = text.find(suite);
    if (at == std::string::npos) return {};
    *tag = text.substr(0, at);
    std::string key = text.substr(at + suite.size());
    key = key.substr(0, key.find_first_of("| \r\n"));
    uint8_t raw[64];
    size_t len = sizeof(raw);
    if (base64_decode(key.data(), key.size(), raw, &len) || len != 30) return {};
    return std::string(reinterpret_cast<char*>(raw), len);
}

}  // namespace

struct SipAgent::State {
    ReportFn report;
    ReplyFn reply;
    AgentSettings settings;

    struct mqueue* queue = nullptr;
    struct tls* tls = nullptr;
    struct dnsc* dnsc = nullptr;
    struct sip* sip = nullptr;
    struct sipsess_sock* sock = nullptr;
    struct sipreg* reg = nullptr;
    struct tmr netTimer;
    struct tmr stopTimer;
    bool registered = false;
    bool networkUp = true;
    bool networkKnown = false;
    bool stopping = false;

    // The account of the last "register".
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
    std::string authUser;
    uint32_t expires = 600;
    std::string localHost = "127.0.0.1";
    int authTries = 0;

    // The one call.
    struct Call {
        struct sipsess* sess = nullptr;
        struct sdp_session* sdp = nullptr;
        struct sdp_media* media = nullptr;
        std::unique_ptr<MediaSession> audio;
        std::string contact;
        std::string sendKey;
        std::string cryptoTag = "1";
        bool incoming = false;
        bool answered = false;
        bool remoteHold = false;
        bool remoteSdp = false;
        bool established = false;
        bool localHold = false;
        // A hold or resume offer sent, its answer not in yet.
        bool holdPending = false;
        // Key tones go out one INFO at a time, in the order pressed.
        std::string dtmfQueue;
        bool dtmfInFlight = false;
        long transferId = 0;  // the "transfer" request waiting for the REFER's answer
        uint64_t serial = 0;
    };
    std::unique_ptr<Call> call;
    uint64_t callSerial = 0;
    bool userMuted = false;
    // The output device the app chose ("" = the system's default).
    std::string audioOutput;

    void emitReport(const std::string& name) {
        report(EngineReport{name, EngineReport::Kind::none, false, {}});
    }

    // --- registration -------------------------------------------------------

    void closeStack() {
        reg = static_cast<struct sipreg*>(mem_deref(reg));
        endCall(false);
        sock = static_cast<struct sipsess_sock*>(mem_deref(sock));
        if (sip) sip_close(sip, true);
        sip = static_cast<struct sip*>(mem_deref(sip));
        dnsc = static_cast<struct dnsc*>(mem_deref(dnsc));
        tls = static_cast<struct tls*>(mem_deref(tls));
    }

    // The TLS context: the peer is always verified, against the system's
    // store plus the installation's extra CA file, and must be the registrar's
    // own name or address.
    int makeTls() {
        int err = tls_alloc(&tls, TLS_METHOD_SSLV23, nullptr, nullptr);
        if (err) return err;
        SSL_CTX* ctx = static_cast<SSL_CTX*>(static_cast<void*>(tls_openssl_context(tls)));
        SSL_CTX_set_default_verify_paths(ctx);
        if (const char* extra = std::getenv("PELM_EXTRA_CA_FILE"); extra && *extra) {
            if (SSL_CTX_load_verify_locations(ctx, extra, nullptr) != 1)
                ENGINE_LOG("the extra CA file could not be read");
        }
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
        X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
        if (isIpAddress(host))
            X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
        else
            X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
        return 0;
    }

    int makeStack() {
        struct sa nameServers[4];
        uint32_t count = 4;
        char domain[64] = "";
        if (dns_srv_get(domain, sizeof(domain), nameServers, &count) || count == 0) {
            sa_set_str(&nameServers[0], "127.0.0.1", 53);
            count = 1;
        }
        int err = dnsc_alloc(&dnsc, nullptr, nameServers, count);
        if (!err) err = makeTls();
        if (!err) err = sip_alloc(&sip, dnsc, 32, 32, 32, "pelm-voip-engine", onSipExit, this);
        struct sa registrar;
        struct sa local;
        if (sa_set_str(&registrar, host.c_str(), 0) == 0 && sa_is_loopback(&registrar))
            sa_set_str(&local, "127.0.0.1", 0);
        else if (net_default_source_addr_get(AF_INET, &local))
            sa_set_str(&local, "127.0.0.1", 0);
        char buffer[64];
        sa_ntop(&local, buffer, sizeof(buffer));
        localHost = buffer;
        sa_set_port(&local, 0);
        if (!err) err = sip_transp_add(sip, SIP_TRANSP_TLS, &local, tls);
        if (!err) err = sipsess_listen(&sock, sip, 32, onIncoming, this);
        return err;
    }

    void doRegister(const AgentCommand& c) {
        // registrar "host:port", "", user, password, auth user, user, expires
        if (c.texts.size() < 7) return reply(c.id, "register needs seven texts", "null");
        const std::string registrar = c.texts[0];
        const auto colon = registrar.rfind(':');
        const std::string newHost =
            colon == std::string::npos ? registrar : registrar.substr(0, colon);
        const int newPort =
            colon == std::string::npos ? 5061 : std::atoi(registrar.c_str() + colon + 1);
        if (newHost.empty() || newPort <= 0 || newPort > 65535)
            return reply(c.id, "bad registrar", "null");
        if (sip && (newHost != host || newPort != port)) {
            if (registered) emitReport("unregistered");
            registered = false;
            closeStack();
        }
        host = newHost;
        port = newPort;
        user = c.texts[2];
        password = c.texts[3];
        authUser = c.texts[4].empty() ? user : c.texts[4];
        expires = uint32_t(std::max(60, std::atoi(c.texts[6].c_str())));
        authTries = 0;
        int err = sip ? 0 : makeStack();
        if (err) {
            ENGINE_LOG("SIP stack failed: %s", strerror(err));
            closeStack();
            reply(c.id, "the SIP stack could not start", "null");
            if (!registered) emitReport("registration_failed");
            return;
        }
        reg = static_cast<struct sipreg*>(mem_deref(reg));
        char regUri[300], aor[300];
        re_snprintf(regUri, sizeof(regUri), "sip:%s:%d;transport=tls", host.c_str(), port);
        re_snprintf(aor, sizeof(aor), "sip:%s@%s", user.c_str(), host.c_str());
        err =
            sipreg_register(&reg, sip, regUri, aor, nullptr, aor, expires, user.c_str(), nullptr, 0,
                            0, onAuth, this, false, onRegisterResponse, this, nullptr, nullptr);
        if (err) {
            reply(c.id, "register could not be sent", "null");
            if (!registered) emitReport("registration_failed");
            return;
        }
        reply(c.id, "", "null");
    }

    void doUnregister(long id) {
        // Dropping the registration sends the REGISTER with expiry 0.
        reg = static_cast<struct sipreg*>(mem_deref(reg));
        if (registered) {
            registered = false;
            emitReport("unregistered");
        }
        if (id) reply(id, "", "null");
    }

    static int onAuth(char** username, char** password, const char* realm, void* arg) {
        (void)realm;
        auto* self = static_cast<State*>(arg);
        // A server that keeps asking has refused the password: stop here.
        if (++self->authTries > 3) return EAUTH;
        int err = str_dup(username, self->authUser.c_str());
        if (!err) err = str_dup(password, self->password.c_str());
        return err;
    }

    static void onRegisterResponse(int err, const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        const bool ok = !err && msg && msg->scode >= 200 && msg->scode < 300;
        if (err)
            ENGINE_LOG("registration failed: %s", strerror(err));
        else if (msg && msg->scode >= 300)
            ENGINE_LOG("registration refused: %u", msg->scode);
        if (ok) {
            self->authTries = 0;
            if (!self->registered) {
                self->registered = true;
                self->emitReport("registered");
            }
        } else if (!msg || msg->scode >= 300) {
            if (self->registered) {
                self->registered = false;
                self->emitReport("unregistered");
            } else {
                self->emitReport("registration_failed");
            }
        }
    }

    // Every transaction has ended after a graceful close: nothing left to wait for.
    static void onSipExit(void* arg) {
        if (static_cast<State*>(arg)->stopping) re_cancel();
    }

    // The network is usable while an interface that can carry the registrar's
    // traffic is up: the loopback one for a registrar on this machine, else any
    // other running interface with an address. Checked every second.
    static bool networkUsable(bool loopbackRegistrar) {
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

    static void onNetworkTimer(void* arg) {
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

    // --- calls ----------------------------------------------------------------

    std::string localKey() {
        std::string key(30, '\0');
        rand_bytes(reinterpret_cast<uint8_t*>(key.data()), key.size());
        return key;
    }

    bool makeCallMedia(Call& c, bool srtp) {
        c.audio = std::make_unique<MediaSession>();
        c.audio->setOutputDevice(audioOutput);
        if (!c.audio->bind(localHost)) return false;
        struct sa laddr;
        sa_set_str(&laddr, localHost.c_str(), 0);
        if (sdp_session_alloc(&c.sdp, &laddr)) return false;
        if (sdp_media_add(&c.media, c.sdp, "audio", uint16_t(c.audio->localPort()),
                          srtp ? "RTP/SAVP" : "RTP/AVP"))
            return false;
        sdp_media_set_lport_rtcp(c.media, uint16_t(c.audio->localRtcpPort()));
        for (const std::string& codec : settings.audioCodecs) {
            struct sdp_format* fmt = nullptr;
            if (codec == "opus")
                sdp_format_add(&fmt, c.media, false, "111", "opus", 48000, 2, nullptr, nullptr,
                               nullptr, false, "minptime=10;useinbandfec=1");
            else if (codec == "PCMU")
                sdp_format_add(&fmt, c.media, false, "0", "PCMU", 8000, 1, nullptr, nullptr,
                               nullptr, false, nullptr);
            else if (codec == "PCMA")
                sdp_format_add(&fmt, c.media, false, "8", "PCMA", 8000, 1, nullptr, nullptr,
                               nullptr, false, nullptr);
        }
        if (srtp) {
            c.sendKey = localKey();
            sdp_media_set_lattr(c.media, true, "crypto", "%s AES_CM_128_HMAC_SHA1_80 inline:%s",
                                c.cryptoTag.c_str(), base64(c.sendKey).c_str());
        }
        return true;
    }

    // Starts the call's audio once the remote description is known.
    bool startAudio(Call& c) {
        if (!c.remoteSdp || !c.audio || c.audio->isRunning())
            return c.audio && c.audio->isRunning();
        const struct sdp_format* fmt = sdp_media_rformat(c.media, nullptr);
        const struct sa* raddr = sdp_media_raddr(c.media);
        if (!fmt || !raddr || !sa_port(raddr)) {
            ENGINE_LOG("no common audio codec");
            return false;
        }
        MediaSession::Params p;
        p.codec.name = fmt->name ? fmt->name : "";
        p.codec.payloadType = fmt->pt;
        p.codec.clockRate = int(fmt->srate);
        char buffer[64];
        sa_ntop(raddr, buffer, sizeof(buffer));
        p.remoteHost = buffer;
        p.remotePort = sa_port(raddr);
        struct sa rtcp;
        sdp_media_raddr_rtcp(c.media, &rtcp);
        p.remoteRtcpPort = sa_port(&rtcp) ? sa_port(&rtcp) : p.remotePort + 1;
        if (!c.sendKey.empty()) {
            std::string tag;
            p.receiveKey = cryptoKey(sdp_media_rattr(c.media, "crypto"), &tag);
            if (p.receiveKey.empty()) {
                ENGINE_LOG("the peer offered no usable SRTP key");
                return false;
            }
            p.sendKey = c.sendKey;
        }
        return c.audio->start(p);
    }

    void doStartAudioCall(const AgentCommand& c) {
        if (!sip || !registered) return reply(c.id, "not registered", "null");
        if (call) return reply(c.id, "a call is in progress", "null");
        if (c.texts.empty() || c.texts[0].empty()) return reply(c.id, "no number", "null");
        const std::string& number = c.texts[0];
        for (char ch : number)
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '*' || ch == '#' ||
                  ch == '+' || ch == '.' || ch == '_' || ch == '-'))
                return reply(c.id, "not a number", "null");
        auto next = std::make_unique<Call>();
        struct mbuf* offer = nullptr;
        if (!makeCallMedia(*next, settings.useSrtp) || sdp_encode(&offer, next->sdp, true)) {
            freeCall(*next);
            return reply(c.id, "media could not start", "null");
        }
        char to[300], from[300], route[300];
        re_snprintf(to, sizeof(to), "sip:%s@%s", number.c_str(), host.c_str());
        re_snprintf(from, sizeof(from), "sip:%s@%s", user.c_str(), host.c_str());
        re_snprintf(route, sizeof(route), "sip:%s:%d;transport=tls;lr", host.c_str(), port);
        const char* routes[] = {route};
        next->contact = std::string("<") + to + ">";
        next->serial = ++callSerial;
        call = std::move(next);
        authTries = 0;
        int err =
            sipsess_connect(&call->sess, sock, to, nullptr, from, user.c_str(), routes, 1,
                            "application/sdp", offer, onAuth, this, false, onOffer, onAnswer,
                            onProgress, onEstablished, nullptr, nullptr, onClosed, this, nullptr);
        mem_deref(offer);
        if (err) {
            freeCall(*call);
            call.reset();
            return reply(c.id, "the call could not be placed", "null");
        }
        reply(c.id, "", "null");
    }

    static void onIncoming(const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (self->call || self->stopping) {
            sip_treply(nullptr, self->sip, msg, 486, "Busy Here");
            return;
        }
        auto c = std::make_unique<Call>();
        c->incoming = true;
        c->contact = contactText(msg->from);
        struct mbuf* offer = msg->mb;
        const bool hasBody = mbuf_get_left(offer) > 0;
        // Answer SRTP with SRTP: the proto of the offer decides.
        const bool srtp = hasBody && std::string(reinterpret_cast<const char*>(mbuf_buf(offer)),
                                                 mbuf_get_left(offer))
                                             .find("RTP/SAVP") != std::string::npos;
        if (srtp) {
            const std::string body(reinterpret_cast<const char*>(mbuf_buf(offer)),
                                   mbuf_get_left(offer));
            const auto at = body.find("a=crypto:");
            if (at != std::string::npos) {
                const auto end = body.find(' ', at);
                c->cryptoTag = body.substr(at + 9, end - at - 9);
            }
        }
        if (!hasBody || !self->makeCallMedia(*c, srtp) || sdp_decode(c->sdp, offer, true) ||
            !sdp_media_rformat(c->media, nullptr)) {
            self->freeCall(*c);
            sip_treply(nullptr, self->sip, msg, 488, "Not Acceptable Here");
            return;
        }
        c->remoteSdp = true;
        c->serial = ++self->callSerial;
        self->call = std::move(c);
        int err =
            sipsess_accept(&self->call->sess, self->sock, msg, 180, "Ringing", self->user.c_str(),
                           "application/sdp", nullptr, onAuth, self, false, onOffer, onAnswer,
                           onEstablished, nullptr, nullptr, onClosed, self, nullptr);
        if (err) {
            self->freeCall(*self->call);
            self->call.reset();
            sip_treply(nullptr, self->sip, msg, 500, "Server Error");
            return;
        }
        self->report(EngineReport{
            "incoming_call", EngineReport::Kind::list, false, {self->call->contact, "false"}});
    }

    void doPickUp(long id) {
        if (!call || !call->incoming || call->answered)
            return reply(id, "no call to pick up", "null");
        struct mbuf* answer = nullptr;
        if (sdp_encode(&answer, call->sdp, false)) return reply(id, "no answer", "null");
        int err = sipsess_answer(call->sess, 200, "OK", answer, nullptr);
        mem_deref(answer);
        if (err) return reply(id, "answer failed", "null");
        call->answered = true;
        startAudio(*call);
        reply(id, "", "null");
    }

    // Ends the call (BYE, CANCEL or a decline, as its state asks).
    void endCall(bool report) {
        if (!call) return;
        if (call->transferId) reply(call->transferId, "the call ended", "null");
        userMuted = false;  // every call starts with the microphone on
        freeCall(*call);
        call.reset();
        if (report) emitReport("call_disconnected");
    }

    void freeCall(Call& c) {
        if (c.audio) {
            ENGINE_LOG("call media: %llu packets sent, %llu received",
                       static_cast<unsigned long long>(c.audio->sentPackets()),
                       static_cast<unsigned long long>(c.audio->receivedPackets()));
            c.audio->stop();
        }
        c.sess = static_cast<struct sipsess*>(mem_deref(c.sess));
        c.media = nullptr;
        c.sdp = static_cast<struct sdp_session*>(mem_deref(c.sdp));
        c.audio.reset();
    }

    static int onOffer(struct mbuf** descp, const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call) return EINVAL;
        Call& c = *self->call;
        int err = sdp_decode(c.sdp, msg->mb, true);
        if (err) return err;
        const enum sdp_dir dir = sdp_media_rdir(c.media);
        const bool held = dir == SDP_SENDONLY || dir == SDP_INACTIVE;
        if (held != c.remoteHold) {
            c.remoteHold = held;
            self->report(EngineReport{"on_hold_state",
                                      EngineReport::Kind::text,
                                      false,
                                      {held ? "remote_hold" : "active"}});
        }
        return sdp_encode(descp, c.sdp, false);
    }

    static int onAnswer(const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call) return EINVAL;
        Call& c = *self->call;
        int err = sdp_decode(c.sdp, msg->mb, false);
        if (!err) c.remoteSdp = true;
        if (!err && c.holdPending) {
            // The far end took our hold or resume offer.
            c.holdPending = false;
            self->report(EngineReport{"on_hold_state",
                                      EngineReport::Kind::text,
                                      false,
                                      {c.localHold ? "local_hold" : "active"}});
        }
        return err;
    }

    static void onProgress(const struct sip_msg*, void*) {}

    static void onEstablished(const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call) return;
        Call& c = *self->call;
        if (!c.incoming && msg) c.contact = contactText(msg->to);
        c.established = true;
        if (!self->startAudio(c)) ENGINE_LOG("the call has no audio");
        self->report(EngineReport{"call_connected", EngineReport::Kind::text, false, {c.contact}});
    }

    static void onClosed(int err, const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (err)
            ENGINE_LOG("call closed: %s", strerror(err));
        else if (msg)
            ENGINE_LOG("call closed: %u", msg->scode);
        self->endCall(true);
    }

    // --- in-call operations ---------------------------------------------------

    bool inCall() const { return call && call->sess && call->established; }

    void applyMicrophone() {
        if (call && call->audio) call->audio->setMuted(userMuted || (call && call->localHold));
    }

    // Hold: a new offer with our side sending only (and the microphone silent),
    // resume: sending and receiving again. The hold report follows the answer.
    void doHold(long id, bool hold) {
        if (!inCall()) return reply(id, "no call to hold", "null");
        Call& c = *call;
        if (c.holdPending) return reply(id, "a hold change is in progress", "null");
        if (c.localHold == hold) return reply(id, "", "null");
        sdp_media_set_ldir(c.media, hold ? SDP_SENDONLY : SDP_SENDRECV);
        struct mbuf* offer = nullptr;
        int err = sdp_encode(&offer, c.sdp, true);
        if (!err) err = sipsess_modify(c.sess, offer);
        mem_deref(offer);
        if (err) {
            sdp_media_set_ldir(c.media, c.localHold ? SDP_SENDONLY : SDP_SENDRECV);
            return reply(id, "the hold offer could not be sent", "null");
        }
        c.localHold = hold;
        c.holdPending = true;
        applyMicrophone();
        reply(id, "", "null");
    }

    static bool isDtmfKey(char k) {
        return (k >= '0' && k <= '9') || k == '*' || k == '#' || (k >= 'A' && k <= 'D');
    }

    // One key per request, sent as SIP INFO (application/dtmf-relay); keys
    // pressed while one is on its way wait their turn.
    void doDtmf(const AgentCommand& command) {
        if (!inCall()) return reply(command.id, "no call for key tones", "null");
        if (command.texts.empty() || command.texts[0].size() != 1 ||
            !isDtmfKey(command.texts[0][0]))
            return reply(command.id, "not a key", "null");
        call->dtmfQueue.push_back(command.texts[0][0]);
        sendNextDtmf();
        reply(command.id, "", "null");
    }

    void sendNextDtmf() {
        if (!inCall() || call->dtmfInFlight || call->dtmfQueue.empty()) return;
        const char key = call->dtmfQueue.front();
        call->dtmfQueue.erase(0, 1);
        struct mbuf* body = mbuf_alloc(64);
        if (!body) return;
        mbuf_printf(body, "Signal=%c\r\nDuration=160\r\n", key);
        mbuf_set_pos(body, 0);
        auto* token = new Token{this, call->serial};
        const int err =
            sipsess_info(call->sess, "application/dtmf-relay", body, onDtmfResponse, token);
        mem_deref(body);
        if (err) {
            delete token;
            ENGINE_LOG("a key tone could not be sent: %s", strerror(err));
            return;
        }
        call->dtmfInFlight = true;
    }

    // What a request's answer needs to find its call again: the agent and the
    // call's serial (a later call has another).
    struct Token {
        State* self;
        uint64_t serial;
    };

    static void onDtmfResponse(int err, const struct sip_msg* msg, void* arg) {
        if (!err && msg && msg->scode < 200) return;  // provisional: the answer follows
        std::unique_ptr<Token> token(static_cast<Token*>(arg));
        State* self = token->self;
        if (err || (msg && msg->scode >= 300))
            ENGINE_LOG("a key tone was refused: %d", msg ? int(msg->scode) : err);
        if (!self->call || self->call->serial != token->serial) return;
        self->call->dtmfInFlight = false;
        self->sendNextDtmf();
    }

    static bool isTarget(const std::string& target) {
        if (target.empty() || target.size() > 64) return false;
        for (char ch : target)
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '*' || ch == '#' ||
                  ch == '+' || ch == '.' || ch == '_' || ch == '-'))
                return false;
        return true;
    }

    // Blind transfer: REFER the far end to the target; once the far end has
    // accepted, this side leaves the call. The request is answered with the
    // REFER's outcome.
    void doTransfer(const AgentCommand& command) {
        if (!inCall()) return reply(command.id, "no call to transfer", "null");
        if (command.texts.empty() || !isTarget(command.texts[0]))
            return reply(command.id, "not a number", "null");
        if (call->transferId) return reply(command.id, "a transfer is in progress", "null");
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
        call->transferId = command.id;
    }

    static void onReferResponse(int err, const struct sip_msg* msg, void* arg) {
        if (!err && msg && msg->scode < 200) return;  // provisional: the answer follows
        std::unique_ptr<Token> token(static_cast<Token*>(arg));
        State* self = token->self;
        if (!self->call || self->call->serial != token->serial) return;
        const long id = self->call->transferId;
        self->call->transferId = 0;
        if (err || !msg || msg->scode >= 300) {
            ENGINE_LOG("the transfer was refused: %d", msg ? int(msg->scode) : err);
            self->reply(id, "the transfer was refused", "null");
            return;
        }
        self->reply(id, "", "null");
        self->endCall(true);
    }

    void doAudioOutput(const AgentCommand& command) {
        const std::string device = command.texts.empty() ? std::string() : command.texts[0];
        if (!MediaSession::isDeviceName(device))
            return reply(command.id, "not a device name", "null");
        audioOutput = device;
        if (call && call->audio) call->audio->setOutputDevice(device);
        reply(command.id, "", "null");
    }

    void doStats(long id) {
        char text[512];
        if (!call || !call->audio)
            return reply(id, "", "{\"sent\":0,\"received\":0,\"latencyMs\":-1}");
        re_snprintf(text, sizeof(text),
                    "{\"sent\":%llu,\"received\":%llu,\"latencyMs\":%d,\"audioOutput\":\"%s\","
                    "\"restarts\":%d}",
                    static_cast<unsigned long long>(call->audio->sentPackets()),
                    static_cast<unsigned long long>(call->audio->receivedPackets()),
                    call->audio->reportedLatencyMs(), call->audio->outputDevice().c_str(),
                    call->audio->restarts());
        reply(id, "", text);
    }

    void run(const AgentCommand& c) {
        if (c.method == "settings") {
            settings = c.settings;
            if (c.id) reply(c.id, "", "null");
        } else if (c.method == "register") {
            doRegister(c);
        } else if (c.method == "unregister") {
            doUnregister(c.id);
        } else if (c.method == "startAudioCall") {
            doStartAudioCall(c);
        } else if (c.method == "endCall") {
            const bool had = bool(call);
            endCall(had);
            reply(c.id, "", "null");
        } else if (c.method == "pickUpCall") {
            doPickUp(c.id);
        } else if (c.method == "mute") {
            if (call) userMuted = c.flag;
            applyMicrophone();
            reply(c.id, "", "null");
        } else if (c.method == "hold") {
            doHold(c.id, c.flag);
        } else if (c.method == "sendDtmf") {
            doDtmf(c);
        } else if (c.method == "transfer") {
            doTransfer(c);
        } else if (c.method == "setAudioOutput") {
            doAudioOutput(c);
        } else if (c.method == "getCallStats") {
            doStats(c.id);
        } else {
            reply(c.id, "unknown method", "null");
        }
    }

    static void onQueue(int id, void* data, void* arg) {
        auto* self = static_cast<State*>(arg);
        std::unique_ptr<AgentCommand> command(static_cast<AgentCommand*>(data));
        if (id == commandShutdown) {
            self->stopping = true;
            self->endCall(false);
            self->doUnregister(0);
            tmr_cancel(&self->netTimer);
            // Wait for the un-REGISTER to be answered, but not for long.
            if (self->sip) sip_close(self->sip, false);
            tmr_start(
                &self->stopTimer, uint64_t(std::max(0, command->flag ? 0 : int(command->id))),
                [](void*) { re_cancel(); }, nullptr);
            return;
        }
        self->run(*command);
    }
};

SipAgent::SipAgent(ReportFn report, ReplyFn reply) : _state(std::make_unique<State>()) {
    _state->report = std::move(report);
    _state->reply = std::move(reply);
}

SipAgent::~SipAgent() { shutdown(0); }

bool SipAgent::start() {
    std::promise<bool> ready;
    auto started = ready.get_future();
    State* state = _state.get();
    _thread = std::thread([state, &ready] {
        if (libre_init()) {
            ready.set_value(false);
            return;
        }
        tmr_init(&state->netTimer);
        tmr_init(&state->stopTimer);
        if (mqueue_alloc(&state->queue, State::onQueue, state)) {
            libre_close();
            ready.set_value(false);
            return;
        }
        tmr_start(&state->netTimer, 1000, State::onNetworkTimer, state);
        ready.set_value(true);
        re_main(nullptr);
        tmr_cancel(&state->netTimer);
        tmr_cancel(&state->stopTimer);
        state->closeStack();
        state->queue = static_cast<struct mqueue*>(mem_deref(state->queue));
        libre_close();
    });
    const bool ok = started.get();
    if (!ok && _thread.joinable()) _thread.join();
    return ok;
}

void SipAgent::post(AgentCommand command) {
    if (!_state->queue) return;
    auto* data = new AgentCommand(std::move(command));
    if (mqueue_push(_state->queue, commandRun, data)) delete data;
}

void SipAgent::shutdown(int waitMs) {
    if (!_thread.joinable()) return;
    auto* data = new AgentCommand;
    data->id = waitMs;
    if (!_state->queue || mqueue_push(_state->queue, commandShutdown, data)) delete data;
    _thread.join();
}
