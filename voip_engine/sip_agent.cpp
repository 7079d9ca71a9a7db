#include "sip_agent.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <re.h>

#include <cstdlib>
#include <cstring>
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

// What this agent answers inside and outside a call.
constexpr const char* allowHeader =
    "Allow: INVITE, ACK, BYE, CANCEL, OPTIONS, INFO, REFER, NOTIFY, UPDATE\r\n";

bool sameName(const char* a, const char* b) { return a && b && str_casecmp(a, b) == 0; }

// The name of a static payload type a far end may give without an rtpmap.
const char* staticName(int pt) {
    switch (pt) {
        case 0:
            return "PCMU";
        case 8:
            return "PCMA";
        default:
            return nullptr;
    }
}

const char* formatName(const struct sdp_format* f) {
    return f->name && *f->name ? f->name : staticName(f->pt);
}

int codecRate(const std::string& name) { return sameName(name.c_str(), "opus") ? 48000 : 8000; }

// Account fields. A user part: letters, digits and the few marks a SIP user
// may hold unescaped; nothing that ends a header or a URI.
bool isUserPart(const std::string& s, size_t max) {
    if (s.empty() || s.size() > max) return false;
    for (char ch : s)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || std::strchr("-_.!~*'()&=+$,;?/", ch)))
            return false;
    return true;
}

// Printable ASCII without a quote or a backslash: it stands inside a Digest
// header's quoted text.
bool isQuotable(const std::string& s, size_t max) {
    if (s.empty() || s.size() > max) return false;
    for (char ch : s)
        if (ch < 0x20 || ch > 0x7e || ch == '"' || ch == '\\') return false;
    return true;
}

// An IPv4 address or a DNS name (letters, digits, '-' and '.' in labels of at
// most 63).
bool isHostName(const std::string& s) {
    if (s.empty() || s.size() > 253) return false;
    if (isIpAddress(s)) return true;
    size_t label = 0;
    for (char ch : s) {
        if (ch == '.') {
            if (label == 0) return false;
            label = 0;
        } else if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '-') {
            if (++label > 63) return false;
        } else {
            return false;
        }
    }
    return label > 0;
}

bool isDigits(const std::string& s, size_t max) {
    if (s.empty() || s.size() > max) return false;
    for (char ch : s)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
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
        case 487:
            return "";
        default:
            return scode >= 300 ? "failed" : "";
    }
}

// What the far end's description says of its audio line, read from its text:
// libre keeps a port modulo 65536 and a missing connection address as the null
// one (the older hold form).
struct AudioLine {
    bool found = false;
    long port = 0;
    std::string proto;
    bool connection = false;  // a c= line at session level or in the audio section
};

AudioLine readAudioLine(const struct mbuf* mb) {
    AudioLine out;
    if (!mb) return out;
    const std::string body(reinterpret_cast<const char*>(mbuf_buf(mb)), mbuf_get_left(mb));
    bool sessionConnection = false;
    bool inAudio = false;
    bool seenMedia = false;
    size_t at = 0;
    while (at < body.size()) {
        size_t end = body.find('\n', at);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("m=", 0) == 0) {
            seenMedia = true;
            inAudio = !out.found && line.rfind("m=audio ", 0) == 0;
            if (!inAudio) continue;
            out.found = true;
            out.connection = sessionConnection;
            const size_t portEnd = line.find(' ', 8);
            const std::string port = line.substr(8, portEnd - 8);
            const std::string digits = port.substr(0, port.find('/'));
            out.port = digits.empty() || digits.size() > 6 ||
                               digits.find_first_not_of("0123456789") != std::string::npos
                           ? -1
                           : std::atol(digits.c_str());
            if (portEnd != std::string::npos) {
                const size_t protoEnd = line.find(' ', portEnd + 1);
                out.proto = line.substr(portEnd + 1, protoEnd == std::string::npos
                                                         ? std::string::npos
                                                         : protoEnd - portEnd - 1);
            }
        } else if (line.rfind("c=", 0) == 0) {
            if (!seenMedia) sessionConnection = true;
            if (inAudio) out.connection = true;
        }
    }
    return out;
}

// Why the far end's audio line cannot be used ("" when it can).
std::string audioLineError(const struct mbuf* mb) {
    const AudioLine line = readAudioLine(mb);
    if (!line.found) return {};  // told apart later: no audio stream
    if (line.port < 0 || line.port > 65535) return "the audio port is not a port";
    if (line.port > 0 && !line.connection) return "the description has no connection address";
    return {};
}

bool isSecureProto(const std::string& proto) { return proto == "RTP/SAVP" || proto == "RTP/SAVPF"; }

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
    struct sip_lsnr* lsnr = nullptr;  // OPTIONS and UPDATE
    // Registration: its answer's deadline, the keep-alive on its connection,
    // and the retries after a lost connection.
    struct tmr regTimer;
    struct tmr retryTimer;
    struct sip_keepalive* keepAlive = nullptr;
    bool recovering = false;
    bool regInFlight = false;
    int retryCount = 0;
    std::string instanceId;
    bool registered = false;
    bool networkUp = true;
    bool networkKnown = false;
    bool stopping = false;
    std::string lastBusyCallId;  // the last call refused as busy (its INVITE may come again)

    // The account of the last "register".
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
    std::string authUser;
    uint32_t expires = 600;
    std::string localHost = "127.0.0.1";
    int authTries = 0;

    struct Token;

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
        // A hold or resume offer sent, its answer not in yet: what it asks
        // for, its request and the bound on its answer. Past the bound the
        // offer is told refused yet stays on the wire (`holdLate`) until
        // its final answer.
        bool holdPending = false;
        bool holdLate = false;
        bool holdWanted = false;
        struct sip_request* holdRequest = nullptr;
        Token* holdToken = nullptr;
        struct tmr holdTimer;
        // Key tones go out one INFO at a time, in the order pressed.
        std::string dtmfQueue;
        bool dtmfInFlight = false;
        // Key tones in the media wait here while one is on the wire.
        std::string eventQueue;
        struct tmr keyTimer;
        long transferId = 0;  // the "transfer" request waiting for the REFER's answer
        uint64_t serial = 0;
        // Time-outs: the server's first answer, an unanswered ringing call,
        // and a far end gone quiet (checked every second).
        struct tmr inviteTimer;
        struct tmr ringTimer;
        struct tmr mediaTimer;
        uint64_t lastReceived = 0;
        int quietSeconds = 0;
        int heldSeconds = 0;
        bool pingPending = false;   // an OPTIONS to the far end of a held call
        bool ringing = false;       // a provisional answer came in
        bool earlyMedia = false;    // the far end's early description is playing
        std::string noMediaReason;  // the answer gave no usable stream
        Call() {
            tmr_init(&inviteTimer);
            tmr_init(&ringTimer);
            tmr_init(&mediaTimer);
            tmr_init(&keyTimer);
            tmr_init(&holdTimer);
        }
        ~Call() {
            tmr_cancel(&inviteTimer);
            tmr_cancel(&ringTimer);
            tmr_cancel(&mediaTimer);
            tmr_cancel(&keyTimer);
            tmr_cancel(&holdTimer);
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
    };
    std::unique_ptr<Call> call;
    uint64_t callSerial = 0;
    bool userMuted = false;
    // The output device the app chose ("" = the system's default).
    std::string audioOutput;

    void emitReport(const std::string& name) {
        report(EngineReport{name, EngineReport::Kind::none, false, {}});
    }
    void emitText(const std::string& name, const std::string& text) {
        report(EngineReport{name, EngineReport::Kind::text, false, {text}});
    }
    std::string holdStateText() const {
        if (!call) return "active";
        if (call->localHold) return "local_hold";
        return call->remoteHold ? "remote_hold" : "active";
    }

    // --- registration -------------------------------------------------------

    void closeStack() {
        tmr_cancel(&regTimer);
        tmr_cancel(&retryTimer);
        keepAlive = static_cast<struct sip_keepalive*>(mem_deref(keepAlive));
        recovering = false;
        regInFlight = false;
        lsnr = static_cast<struct sip_lsnr*>(mem_deref(lsnr));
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
        // The server's name goes out in the hello (SNI), for a name only.
        if (!isIpAddress(host)) {
            SSL_CTX_set_app_data(ctx, this);
            SSL_CTX_set_info_callback(ctx, [](const SSL* ssl, int where, int) {
                if (!(where & SSL_CB_HANDSHAKE_START) || SSL_is_server(ssl)) return;
                auto* self = static_cast<State*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
                if (self && SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name) == nullptr)
                    SSL_set_tlsext_host_name(const_cast<SSL*>(ssl), self->host.c_str());
            });
        }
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
        // A test setting of the process: PELM_VOIP_DNS_SERVER ("address:port")
        // replaces the system's name servers.
        const char* testDns = std::getenv("PELM_VOIP_DNS_SERVER");
        if (testDns && *testDns && sa_decode(&nameServers[0], testDns, std::strlen(testDns)) == 0) {
            count = 1;
        } else if (dns_srv_get(domain, sizeof(domain), nameServers, &count) || count == 0) {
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
        if (!err) err = sip_listen(&lsnr, sip, true, onRequest, this);
        return err;
    }

    // OPTIONS (in a call or not) and UPDATE inside the call: sipsess leaves
    // both to us.
    static bool onRequest(const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!pl_strcmp(&msg->met, "OPTIONS")) {
            sip_treplyf(nullptr, nullptr, self->sip, msg, false, 200, "OK",
                        "%sAccept: application/sdp\r\nContent-Length: 0\r\n\r\n", allowHeader);
            return true;
        }
        if (pl_strcmp(&msg->met, "UPDATE")) return false;
        Call* c = self->call.get();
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
        sip_treplyf(nullptr, nullptr, self->sip, msg, false, 200, "OK",
                    "%sContent-Type: application/sdp\r\nContent-Length: %zu\r\n\r\n%b", allowHeader,
                    mbuf_get_left(answer), mbuf_buf(answer), mbuf_get_left(answer));
        mem_deref(answer);
        return true;
    }

    // The account's fields, checked before any of them reaches a SIP message.
    static std::string accountError(const std::string& newHost, const std::string& portText,
                                    const AgentCommand& c) {
        if (!isHostName(newHost)) return "the server is not a host name or an address";
        if (!isDigits(portText, 5) || std::atoi(portText.c_str()) < 1 ||
            std::atoi(portText.c_str()) > 65535)
            return "the port is not a number from 1 to 65535";
        if (!isUserPart(c.texts[2], 64)) return "the user name holds characters SIP cannot carry";
        if (!c.texts[4].empty() && !isQuotable(c.texts[4], 128))
            return "the authentication user holds characters SIP cannot carry";
        if (c.texts[3].size() > 256) return "the password is too long";
        for (char ch : c.texts[3])
            if (ch == '\0') return "the password holds a NUL character";
        if (!c.texts[6].empty() && !isDigits(c.texts[6], 7)) return "the expiry is not a number";
        return {};
    }

    void doRegister(const AgentCommand& c) {
        // registrar "host:port", "", user, password, auth user, user, expires
        if (c.texts.size() < 7) return reply(c.id, "register needs seven texts", "null");
        const std::string registrar = c.texts[0];
        const auto colon = registrar.rfind(':');
        const std::string newHost =
            colon == std::string::npos ? registrar : registrar.substr(0, colon);
        const std::string portText =
            colon == std::string::npos ? std::string("5061") : registrar.substr(colon + 1);
        if (const std::string why = accountError(newHost, portText, c); !why.empty())
            return reply(c.id, why, "null");
        const int newPort = std::atoi(portText.c_str());
        const std::string newAuthUser = c.texts[4].empty() ? c.texts[2] : c.texts[4];
        // A registration being won back after a lost connection goes on with
        // its back-off; asked again, it tries at once.
        if (sip && recovering && newHost == host && newPort == port && c.texts[2] == user &&
            c.texts[3] == password && newAuthUser == authUser) {
            if (!regInFlight) {
                tmr_cancel(&retryTimer);
                sendRegister();
            }
            return reply(c.id, "", "null");
        }
        // Asked again for the registration it holds: nothing to do (a new one
        // would race the old one's un-REGISTER).
        if (sip && reg && registered && newHost == host && newPort == port && c.texts[2] == user &&
            c.texts[3] == password && newAuthUser == authUser)
            return reply(c.id, "", "null");
        if (sip && (newHost != host || newPort != port)) {
            if (registered) emitReport("unregistered");
            registered = false;
            closeStack();
        }
        host = newHost;
        port = newPort;
        user = c.texts[2];
        password = c.texts[3];
        authUser = newAuthUser;
        expires = uint32_t(std::max(60, std::atoi(c.texts[6].c_str())));
        recovering = false;
        retryCount = 0;
        tmr_cancel(&retryTimer);
        int err = sip ? 0 : makeStack();
        if (err) {
            ENGINE_LOG("SIP stack failed: %s", strerror(err));
            closeStack();
            reply(c.id, "the SIP stack could not start", "null");
            if (!registered) emitReport("registration_failed");
            return;
        }
        if (!sendRegister()) {
            reply(c.id, "register could not be sent", "null");
            if (!registered) emitReport("registration_failed");
            return;
        }
        reply(c.id, "", "null");
    }

    // A new REGISTER (a new registration object), answered within the
    // RegisterTimeout. Outbound: an instance id and a registration id, so a
    // server that knows them sends our calls down this connection.
    bool sendRegister() {
        keepAlive = static_cast<struct sip_keepalive*>(mem_deref(keepAlive));
        reg = static_cast<struct sipreg*>(mem_deref(reg));
        authTries = 0;
        if (instanceId.empty()) {
            uint8_t raw[16];
            rand_bytes(raw, sizeof(raw));
            raw[6] = uint8_t((raw[6] & 0x0f) | 0x40);
            raw[8] = uint8_t((raw[8] & 0x3f) | 0x80);
            char text[40];
            re_snprintf(text, sizeof(text), "%02w-%02w-%02w-%02w-%06w", raw, size_t(4), raw + 4,
                        size_t(2), raw + 6, size_t(2), raw + 8, size_t(2), raw + 10, size_t(6));
            instanceId = text;
        }
        const std::string regUri = "sip:" + host + ":" + std::to_string(port) + ";transport=tls";
        const std::string aor = "sip:" + user + "@" + host;
        const std::string params = "+sip.instance=\"<urn:uuid:" + instanceId + ">\"";
        const int err =
            sipreg_register(&reg, sip, regUri.c_str(), aor.c_str(), nullptr, aor.c_str(), expires,
                            user.c_str(), nullptr, 0, 1, onAuth, this, false, onRegisterResponse,
                            this, params.c_str(), "%s", allowHeader);
        if (err) {
            ENGINE_LOG("REGISTER could not be sent: %s", strerror(err));
            return false;
        }
        // The stack refreshes the registration itself at this share of the
        // granted expiry.
        sipreg_set_rwait(reg, refreshPercent);
        regInFlight = true;
        tmr_start(&regTimer, registerBoundMs(), onRegisterTimeout, this);
        return true;
    }

    static constexpr uint32_t refreshPercent = 90;

    uint64_t registerBoundMs() const { return uint64_t(std::max(500, settings.registerTimeoutMs)); }

    // Registered: the stack sends the refresh when its share of the granted
    // expiry has passed (its timer starts just before this answer is handed
    // on), and the refresh is answered within the same bound as the first
    // REGISTER.
    void boundRefresh() {
        const uint32_t granted = reg ? sipreg_proxy_expires(reg) : 0;
        if (!granted) return;
        tmr_start(&regTimer, uint64_t(granted) * refreshPercent * 10 + registerBoundMs(),
                  onRegisterTimeout, this);
    }

    static void onRegisterTimeout(void* arg) {
        auto* self = static_cast<State*>(arg);
        if (self->registered && self->reg) {
            // A refresh unanswered: the registration is told lost at once.
            // The refresh stays on its way (dropping it now would send an
            // un-REGISTER after it, which could remove the binding a new try
            // makes); its answer, late or failed, decides what follows.
            ENGINE_LOG("the registrar did not answer the refresh in time");
            self->registered = false;
            self->recovering = true;
            self->regInFlight = true;
            self->emitReport("unregistered");
            return;
        }
        ENGINE_LOG("the registrar did not answer in time");
        self->reg = static_cast<struct sipreg*>(mem_deref(self->reg));
        self->regInFlight = false;
        self->registrationLost(true);
    }

    // The registration is gone without a refusal (no answer, a lost
    // connection): report it once, and try again with a growing pause.
    void registrationLost(bool transportFailure) {
        if (registered) {
            registered = false;
            emitReport("unregistered");
            recovering = true;
        } else if (!recovering) {
            emitReport("registration_failed");
            if (!transportFailure) return;
            recovering = true;  // the app may stop us; until then, keep trying
        }
        const int delays[] = {0, 1000, 2000, 4000, 8000, 16000, 30000};
        const int n = int(sizeof(delays) / sizeof(delays[0]));
        const int wait = delays[std::min(retryCount, n - 1)];
        ++retryCount;
        tmr_start(&retryTimer, uint64_t(wait), onRetry, this);
    }

    static void onRetry(void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->sip || self->stopping) return;
        if (!self->sendRegister()) self->registrationLost(true);
    }

    // ~35 days: the longest interval the keep-alive's clock takes.
    static constexpr uint32_t watchOnlySeconds = 3000000;

    static void onKeepAliveLost(int err, void* arg) {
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

    void doUnregister(long id) {
        // Dropping the registration sends the REGISTER with expiry 0.
        tmr_cancel(&regTimer);
        tmr_cancel(&retryTimer);
        recovering = false;
        regInFlight = false;
        keepAlive = static_cast<struct sip_keepalive*>(mem_deref(keepAlive));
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
        if (!err && msg && msg->scode < 200) return;
        tmr_cancel(&self->regTimer);
        self->regInFlight = false;
        const bool ok = !err && msg && msg->scode >= 200 && msg->scode < 300;
        if (err)
            ENGINE_LOG("registration failed: %s", strerror(err));
        else if (msg && msg->scode >= 300)
            ENGINE_LOG("registration refused: %u", msg->scode);
        if (ok) {
            self->authTries = 0;
            self->retryCount = 0;
            self->recovering = false;
            tmr_cancel(&self->retryTimer);
            // A lost connection is heard at once. Pings (a silent connection
            // is heard within a ping's wait) go only to a registrar that takes
            // part in outbound (its 200 requires it), the one kind bound to
            // answer them (the registration may have started them itself, at
            // the server's flow timer); any other keeps the binding by the
            // registration's own refreshes, and its connection is only watched
            // (an interval no session reaches).
            const bool outbound = sip_msg_hdr_has_value(msg, SIP_HDR_REQUIRE, "outbound");
            const uint32_t interval = outbound
                                          ? uint32_t(std::max(1, self->settings.keepAliveSeconds))
                                          : watchOnlySeconds;
            if (!self->keepAlive && sip_keepalive_start(&self->keepAlive, self->sip, msg, interval,
                                                        onKeepAliveLost, self))
                ENGINE_LOG("no watch on the registrar connection");
            self->boundRefresh();
            if (!self->registered) {
                self->registered = true;
                self->emitReport("registered");
            }
            return;
        }
        // A transport failure or an overloaded server is worth another try;
        // a refusal (wrong password, unknown user) is not.
        const bool transport = err || !msg || msg->scode == 408 || msg->scode == 503 ||
                               msg->scode == 500 || msg->scode == 504;
        if (transport) {
            self->reg = static_cast<struct sipreg*>(mem_deref(self->reg));
            self->registrationLost(true);
            return;
        }
        self->recovering = false;
        tmr_cancel(&self->retryTimer);
        self->reg = static_cast<struct sipreg*>(mem_deref(self->reg));
        if (self->registered) {
            self->registered = false;
            self->emitReport("unregistered");
        } else {
            self->emitReport("registration_failed");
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
        c.audio->setMuted(true);  // until the call is connected
        if (!c.audio->bind(localHost)) return false;
        struct sa laddr;
        sa_set_str(&laddr, localHost.c_str(), 0);
        if (sdp_session_alloc(&c.sdp, &laddr)) return false;
        if (sdp_media_add(&c.media, c.sdp, "audio", uint16_t(c.audio->localPort()),
                          srtp ? "RTP/SAVP" : "RTP/AVP"))
            return false;
        sdp_media_set_lport_rtcp(c.media, uint16_t(c.audio->localRtcpPort()));
        bool narrow = false, wide = false;
        for (const std::string& codec : settings.audioCodecs) {
            struct sdp_format* fmt = nullptr;
            if (codec == "opus") {
                wide = true;
                sdp_format_add(&fmt, c.media, false, "111", "opus", 48000, 2, nullptr, nullptr,
                               nullptr, false, "minptime=10;useinbandfec=1");
            } else if (codec == "PCMU") {
                narrow = true;
                sdp_format_add(&fmt, c.media, false, "0", "PCMU", 8000, 1, nullptr, nullptr,
                               nullptr, false, nullptr);
            } else if (codec == "PCMA") {
                narrow = true;
                sdp_format_add(&fmt, c.media, false, "8", "PCMA", 8000, 1, nullptr, nullptr,
                               nullptr, false, nullptr);
            }
        }
        // Key tones in the media (RFC 4733), at the clock of each codec family.
        if (settings.dtmfMode != "info") {
            struct sdp_format* fmt = nullptr;
            if (narrow)
                sdp_format_add(&fmt, c.media, false, "101", "telephone-event", 8000, 1, nullptr,
                               nullptr, nullptr, false, "0-16");
            if (wide)
                sdp_format_add(&fmt, c.media, false, "110", "telephone-event", 48000, 1, nullptr,
                               nullptr, nullptr, false, "0-16");
        }
        if (srtp) {
            c.sendKey = localKey();
            sdp_media_set_lattr(c.media, true, "crypto", "%s AES_CM_128_HMAC_SHA1_80 inline:%s",
                                c.cryptoTag.c_str(), base64(c.sendKey).c_str());
        }
        return true;
    }

    // The stream as the far end's last description gives it: the first of its
    // codecs we speak (names without case, static types without an rtpmap),
    // sent on its payload type and heard on ours; "" when there is one, else
    // why not.
    std::string describeMedia(Call& c, MediaSession::Params* p) {
        if (!c.media || !sdp_media_rport(c.media)) return "the answer has no audio stream";
        const struct sa* raddr = sdp_media_raddr(c.media);
        if (!raddr || sa_af(raddr) != AF_INET)
            return "the far end's media address is not one this side can reach";
        MediaSession::Params params;
        const struct list* remote = sdp_media_format_lst(c.media, false);
        for (struct le* le = list_head(remote); le && params.codec.name.empty(); le = le->next) {
            const auto* f = static_cast<const struct sdp_format*>(le->data);
            const char* name = formatName(f);
            if (!name || !f->sup) continue;
            for (const std::string& ours : settings.audioCodecs) {
                if (!sameName(name, ours.c_str())) continue;
                if (f->srate && int(f->srate) != codecRate(ours)) continue;
                params.codec.name = ours;
                params.codec.payloadType = f->pt;
                params.codec.receivePayloadType = localPayloadType(c, ours);
                params.codec.clockRate = codecRate(ours);
                break;
            }
        }
        if (params.codec.name.empty()) return "no common audio codec";
        if (settings.dtmfMode != "info") {
            for (struct le* le = list_head(remote); le; le = le->next) {
                const auto* f = static_cast<const struct sdp_format*>(le->data);
                if (f->sup && sameName(formatName(f), "telephone-event") &&
                    int(f->srate) == params.codec.clockRate) {
                    params.telephoneEventPt = f->pt;
                    break;
                }
            }
        }
        char buffer[64];
        sa_ntop(raddr, buffer, sizeof(buffer));
        params.remoteHost = buffer;
        params.remotePort = sa_port(raddr);
        struct sa rtcp;
        sdp_media_raddr_rtcp(c.media, &rtcp);
        params.remoteRtcpPort = sa_port(&rtcp) ? sa_port(&rtcp) : params.remotePort + 1;
        if (!c.sendKey.empty()) {
            std::string tag;
            params.receiveKey = cryptoKey(sdp_media_rattr(c.media, "crypto"), &tag);
            if (params.receiveKey.empty()) return "the far end gave no usable SRTP key";
            params.sendKey = c.sendKey;
        }
        *p = params;
        return {};
    }

    // The payload type our side gave `name` in its last description (an
    // answer takes the offer's numbers).
    static int localPayloadType(const Call& c, const std::string& name) {
        const struct list* local = sdp_media_format_lst(c.media, true);
        for (struct le* le = list_head(local); le; le = le->next) {
            const auto* f = static_cast<const struct sdp_format*>(le->data);
            if (sameName(formatName(f), name.c_str())) return f->pt;
        }
        return sameName(name.c_str(), "PCMA") ? 8 : (sameName(name.c_str(), "opus") ? 111 : 0);
    }

    // Starts the call's audio, or moves it to the far end's latest description.
    bool startAudio(Call& c) {
        if (!c.remoteSdp || !c.audio) return false;
        MediaSession::Params p;
        if (const std::string why = describeMedia(c, &p); !why.empty()) {
            ENGINE_LOG("no audio: %s", why.c_str());
            return false;
        }
        const bool ok = c.audio->update(p);
        applyMicrophone();
        return ok;
    }

    // A far end holds us when it only sends, sends nothing, or gives the null
    // address of the older hold form.
    static bool farEndHolds(const Call& c) {
        const enum sdp_dir dir = sdp_media_rdir(c.media);  // our side of its offer
        const struct sa* raddr = sdp_media_raddr(c.media);
        return dir == SDP_RECVONLY || dir == SDP_INACTIVE ||
               (raddr && sa_af(raddr) == AF_INET && sa_in(raddr) == 0);
    }

    // An offer inside the call (a re-INVITE or an UPDATE): its hold state, its
    // new address or codec; our answer in `answer`. Non-zero when it has no
    // stream we can use.
    int takeOffer(Call& c, struct mbuf* offer, struct mbuf** answer) {
        if (const std::string why = audioLineError(offer); !why.empty()) {
            ENGINE_LOG("an offer refused: %s", why.c_str());
            return EPROTO;
        }
        int err = sdp_decode(c.sdp, offer, true);
        if (err) return err;
        c.remoteSdp = true;
        MediaSession::Params p;
        if (const std::string why = describeMedia(c, &p); !why.empty() && !farEndHolds(c)) {
            ENGINE_LOG("an offer refused: %s", why.c_str());
            return EPROTO;
        }
        err = sdp_encode(answer, c.sdp, false);
        if (!err) followFarEnd(c);
        return err;
    }

    // The far end's latest description is in (its offer, or its answer to
    // ours): its hold state is reported when it changed, and the audio follows
    // it.
    void followFarEnd(Call& c) {
        const bool held = farEndHolds(c);
        if (held != c.remoteHold) {
            c.remoteHold = held;
            emitText("on_hold_state", holdStateText());
        }
        if (c.established && !held) startAudio(c);
        applyMicrophone();
    }

    // A re-INVITE without a description (a delayed offer): our offer goes in
    // the 200, and the far end's answer comes in its ACK. Nothing changes
    // until then.
    int makeOffer(Call& c, struct mbuf** offer) {
        sdp_media_set_ldir(c.media, c.localHold ? SDP_SENDONLY : SDP_SENDRECV);
        return sdp_encode(offer, c.sdp, true);
    }

    void doStartAudioCall(const AgentCommand& c) {
        if (!sip || !registered) return reply(c.id, "not registered", "null");
        if (call) return reply(c.id, "a call is in progress", "null");
        if (c.texts.empty() || c.texts[0].empty()) return reply(c.id, "no number", "null");
        const std::string& number = c.texts[0];
        if (!isTarget(number)) return reply(c.id, "not a number", "null");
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
        next->contact = "<" + to + ">";
        next->serial = ++callSerial;
        call = std::move(next);
        authTries = 0;
        int err = sipsess_connect(&call->sess, sock, to.c_str(), nullptr, from.c_str(),
                                  user.c_str(), routes, 1, "application/sdp", offer, onAuth, this,
                                  false, onOffer, onAnswer, onProgress, onEstablished, nullptr,
                                  nullptr, onClosed, this, "%s", allowHeader);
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

    static void onInviteTimeout(void* arg) {
        auto* self = static_cast<State*>(arg);
        ENGINE_LOG("the server did not answer the INVITE in time");
        self->endCall(true, "no_response");
    }

    static void onRingTimeout(void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call || self->call->established) return;
        ENGINE_LOG("the call rang unanswered too long");
        if (self->call->incoming && self->call->sess)
            sipsess_reject(self->call->sess, 480, "Temporarily Unavailable", nullptr);
        self->endCall(true, "no_answer");
    }

    // Once a second in a connected call: a far end that should be sending and
    // has sent nothing for the MediaTimeout is gone.
    static void onMediaTimer(void* arg) {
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

    void pingFarEnd(Call& c) {
        auto* token = new Token{this, c.serial};
        const int err = sip_drequestf(nullptr, sip, true, "OPTIONS", sipsess_dialog(c.sess), 0,
                                      nullptr, sendContact, onPingResponse, token,
                                      "%sContent-Length: 0\r\n\r\n", allowHeader);
        if (err) {
            delete token;
            return;
        }
        c.pingPending = true;
    }

    // Any answer but "no such call" or none at all says the far end is there.
    static void onPingResponse(int err, const struct sip_msg* msg, void* arg) {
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

    static void onIncoming(const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (self->call || self->stopping) {
            sip_treplyf(nullptr, nullptr, self->sip, msg, false, 486, "Busy Here",
                        "%sContent-Length: 0\r\n\r\n", allowHeader);
            // The agent hears of a call refused during a live one, once per call.
            const std::string callId(msg->callid.p, msg->callid.l);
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
            hasBody
                ? std::string(reinterpret_cast<const char*>(mbuf_buf(offer)), mbuf_get_left(offer))
                : std::string();
        const bool srtp = isSecureProto(readAudioLine(offer).proto);
        if (srtp) {
            const auto at = body.find("a=crypto:");
            if (at != std::string::npos) {
                const auto end = body.find(' ', at);
                const std::string tag = body.substr(at + 9, end - at - 9);
                if (isDigits(tag, 9)) c->cryptoTag = tag;
            }
        }
        MediaSession::Params p;
        std::string why = hasBody ? audioLineError(offer) : std::string("no offer");
        if (why.empty()) {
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
        self->call = std::move(c);
        int err =
            sipsess_accept(&self->call->sess, self->sock, msg, 180, "Ringing", self->user.c_str(),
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
                  uint64_t(std::max(1, self->settings.ringTimeoutSeconds)) * 1000, onRingTimeout,
                  self);
        self->report(EngineReport{
            "incoming_call", EngineReport::Kind::list, false, {self->call->contact, "false"}});
    }

    void doPickUp(long id) {
        if (!call || !call->incoming || call->answered)
            return reply(id, "no call to pick up", "null");
        struct mbuf* answer = nullptr;
        if (sdp_encode(&answer, call->sdp, false)) return reply(id, "no answer", "null");
        int err = sipsess_answer(call->sess, 200, "OK", answer, "%s", allowHeader);
        mem_deref(answer);
        if (err) return reply(id, "answer failed", "null");
        call->answered = true;
        tmr_cancel(&call->ringTimer);
        startAudio(*call);
        reply(id, "", "null");
    }

    // Ends the call (BYE, CANCEL or a decline, as its state asks); the report
    // carries why when it is not an ordinary end.
    void endCall(bool report, const std::string& reason = {}) {
        if (!call) return;
        if (call->transferId) reply(call->transferId, "the call ended", "null");
        // The agent declining a ringing call says so, rather than "busy".
        if (call->incoming && !call->answered && call->sess && reason.empty())
            sipsess_reject(call->sess, 603, "Decline", nullptr);
        userMuted = false;  // every call starts with the microphone on
        freeCall(*call);
        call.reset();
        if (!report) return;
        if (reason.empty())
            emitReport("call_disconnected");
        else
            emitText("call_disconnected", reason);
    }

    void freeCall(Call& c) {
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
        c.sess = static_cast<struct sipsess*>(mem_deref(c.sess));
        c.media = nullptr;
        c.sdp = static_cast<struct sdp_session*>(mem_deref(c.sdp));
        c.audio.reset();
    }

    static int onOffer(struct mbuf** descp, const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call) return EINVAL;
        if (mbuf_get_left(msg->mb) == 0) return self->makeOffer(*self->call, descp);
        return self->takeOffer(*self->call, msg->mb, descp);
    }

    static int onAnswer(const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call) return EINVAL;
        Call& c = *self->call;
        if (c.established) return self->takeAnswer(c, msg->mb);
        if (mbuf_get_left(msg->mb) == 0 && c.earlyMedia) return 0;  // the early answer stands
        if (const std::string why = audioLineError(msg->mb); !why.empty()) {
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
        c.noMediaReason = self->describeMedia(c, &p);
        return 0;
    }

    // The far end's answer inside the call (in the ACK of a delayed offer).
    int takeAnswer(Call& c, struct mbuf* answer) {
        if (mbuf_get_left(answer) == 0) return 0;  // none: the last one stands
        if (const std::string why = audioLineError(answer); !why.empty()) {
            ENGINE_LOG("an answer ignored: %s", why.c_str());
            return 0;
        }
        if (sdp_decode(c.sdp, answer, false)) {
            ENGINE_LOG("an answer could not be read");
            return 0;
        }
        c.remoteSdp = true;
        followFarEnd(c);
        return 0;
    }

    // 1xx: the server answered (the INVITE time-out stops); ringing starts its
    // own bound; early media is played, else a ring-back tone on 180.
    static void onProgress(const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call || !msg) return;
        Call& c = *self->call;
        tmr_cancel(&c.inviteTimer);
        if (msg->scode == 100) return;
        if (!c.ringing) {
            c.ringing = true;
            tmr_start(&c.ringTimer, uint64_t(std::max(1, self->settings.ringTimeoutSeconds)) * 1000,
                      onRingTimeout, self);
        }
        const bool hasSdp =
            mbuf_get_left(msg->mb) > 0 && msg_ctype_cmp(&msg->ctyp, "application", "sdp");
        if (hasSdp && audioLineError(msg->mb).empty() && sdp_decode(c.sdp, msg->mb, false) == 0) {
            c.remoteSdp = true;
            if (self->startAudio(c)) {
                c.earlyMedia = true;
                return;
            }
        }
        if (msg->scode == 180 && !c.earlyMedia && c.audio) c.audio->startRingback();
    }

    static void onEstablished(const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call) return;
        Call& c = *self->call;
        tmr_cancel(&c.inviteTimer);
        tmr_cancel(&c.ringTimer);
        if (!c.incoming && msg) c.contact = contactText(msg->to);
        c.established = true;
        if (c.audio) c.audio->stopRingback();
        MediaSession::Params p;
        if (c.noMediaReason.empty() && !c.incoming) c.noMediaReason = self->describeMedia(c, &p);
        if (!c.noMediaReason.empty() || !self->startAudio(c)) {
            ENGINE_LOG("the call has no usable audio: %s",
                       c.noMediaReason.empty() ? "media did not start" : c.noMediaReason.c_str());
            self->endCall(true, "no_media");
            return;
        }
        c.lastReceived = c.audio->receivedPackets();
        tmr_start(&c.mediaTimer, 1000, onMediaTimer, self);
        self->report(EngineReport{"call_connected", EngineReport::Kind::text, false, {c.contact}});
        if (c.remoteHold) self->emitText("on_hold_state", "remote_hold");
    }

    static void onClosed(int err, const struct sip_msg* msg, void* arg) {
        auto* self = static_cast<State*>(arg);
        std::string reason;
        if (err)
            ENGINE_LOG("call closed: %s", strerror(err));
        else if (msg)
            ENGINE_LOG("call closed: %u", msg->scode);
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
        if (self->call)
            self->call->sess = static_cast<struct sipsess*>(mem_deref(self->call->sess));
        self->endCall(true, reason);
    }

    // --- in-call operations ---------------------------------------------------

    bool inCall() const { return call && call->sess && call->established; }

    // The microphone is open only in a connected call that nobody holds and
    // the agent has not muted.
    void applyMicrophone() {
        if (call && call->audio)
            call->audio->setMuted(userMuted || !call->established || call->localHold ||
                                  call->remoteHold);
    }

    // What a request's answer needs to find its call again: the agent and the
    // call's serial (a later call has another).
    struct Token {
        State* self;
        uint64_t serial;
    };

    static int sendContact(enum sip_transp tp, const struct sa* src, const struct sa*,
                           struct mbuf* mb, void* arg) {
        auto* token = static_cast<Token*>(arg);
        struct sip_contact contact;
        sip_contact_set(&contact, token->self->user.c_str(), src, tp);
        return mbuf_printf(mb, "%H", sip_contact_print, &contact);
    }

    // Hold: a new offer with our side sending only (and the microphone silent),
    // resume: sending and receiving again. Nothing changes before the answer:
    // the hold report follows it; a refusal (488, 491 …) or no answer within
    // the InviteTimeout puts the offer back and says so. A late 2xx is still
    // acknowledged and taken (both sides then hold the answered offer), and
    // the hold report says so. One offer at a time: asked again while one is
    // on the wire, the new wish is refused as such.
    void doHold(long id, bool hold) {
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
            err = sip_drequestf(&c.holdRequest, sip, true, "INVITE", sipsess_dialog(c.sess), 0,
                                nullptr, sendContact, onHoldResponse, token,
                                "%sContent-Type: application/sdp\r\nContent-Length: %zu\r\n\r\n%b",
                                allowHeader, mbuf_get_left(offer), mbuf_buf(offer),
                                mbuf_get_left(offer));
        mem_deref(offer);
        if (err) {
            delete token;
            sdp_media_set_ldir(c.media, c.localHold ? SDP_SENDONLY : SDP_SENDRECV);
            return reply(id, "the hold offer could not be sent", "null");
        }
        c.holdWanted = hold;
        c.holdPending = true;
        c.holdToken = token;
        tmr_start(&c.holdTimer, uint64_t(std::max(500, settings.inviteTimeoutMs)), onHoldTimeout,
                  this);
        reply(id, "", "null");
    }

    // Drops a hold change still on its way (its answer will find no one).
    static void dropHoldRequest(Call& c) {
        tmr_cancel(&c.holdTimer);
        c.holdRequest = static_cast<struct sip_request*>(mem_deref(c.holdRequest));
        delete c.holdToken;
        c.holdToken = nullptr;
    }

    // The answer is late: the agent is told the change did not happen, and
    // the request waits on for its final answer (every 2xx to it must be
    // acknowledged).
    static void onHoldTimeout(void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call || !self->call->holdPending) return;
        ENGINE_LOG("the hold change was not answered in time");
        self->call->holdLate = true;
        self->holdChangeRefused(*self->call);
    }

    void holdChangeRefused(Call& c) {
        c.holdPending = false;
        sdp_media_set_ldir(c.media, c.localHold ? SDP_SENDONLY : SDP_SENDRECV);
        applyMicrophone();
        emitText("hold_refused", c.holdWanted ? "hold" : "resume");
        emitText("on_hold_state", holdStateText());
    }

    static void onHoldResponse(int err, const struct sip_msg* msg, void* arg) {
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

    static bool isDtmfKey(char k) {
        return (k >= '0' && k <= '9') || k == '*' || k == '#' || (k >= 'A' && k <= 'D');
    }

    // One key per request: an RTP telephone event when the far end takes them
    // (and the setting allows), else SIP INFO (application/dtmf-relay); keys
    // pressed while an INFO is on its way wait their turn.
    void doDtmf(const AgentCommand& command) {
        if (!inCall()) return reply(command.id, "no call for key tones", "null");
        if (command.texts.empty() || command.texts[0].size() != 1 ||
            !isDtmfKey(command.texts[0][0]))
            return reply(command.id, "not a key", "null");
        const char key = command.texts[0][0];
        if (settings.dtmfMode != "info" && call->audio &&
            call->audio->params().telephoneEventPt >= 0 && call->audio->hasTelephoneEvents()) {
            call->eventQueue.push_back(key);
            if (!tmr_isrunning(&call->keyTimer)) nextKeyEvent();
            return reply(command.id, "", "null");
        }
        call->dtmfQueue.push_back(key);
        sendNextDtmf();
        reply(command.id, "", "null");
    }

    // Key tones in the media, one event at a time in the order pressed: each
    // lasts keyToneMs, then its end goes out, and the next waits keyGapMs.
    static constexpr uint64_t keyToneMs = 160;
    static constexpr uint64_t keyGapMs = 80;

    void nextKeyEvent() {
        if (!inCall()) return;
        Call& c = *call;
        while (!c.eventQueue.empty()) {
            const char key = c.eventQueue.front();
            c.eventQueue.erase(0, 1);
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

    static void onKeyToneEnd(void* arg) {
        auto* self = static_cast<State*>(arg);
        if (!self->call) return;
        if (self->call->audio) self->call->audio->endTelephoneEvent();
        tmr_start(&self->call->keyTimer, keyGapMs, onKeyGapEnd, self);
    }

    static void onKeyGapEnd(void* arg) { static_cast<State*>(arg)->nextKeyEvent(); }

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
                    "\"restarts\":%d,\"codec\":\"%s\",\"payloadType\":%d}",
                    static_cast<unsigned long long>(call->audio->sentPackets()),
                    static_cast<unsigned long long>(call->audio->receivedPackets()),
                    call->audio->reportedLatencyMs(), call->audio->outputDevice().c_str(),
                    call->audio->restarts(), call->audio->params().codec.name.c_str(),
                    call->audio->params().codec.payloadType);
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
