#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <cstring>

#include "engine_log.h"
#include "sip_agent_state.h"

namespace {

bool isIpAddress(const std::string& host) {
    struct sa sa;
    return sa_set_str(&sa, host.c_str(), 0) == 0;
}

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

}  // namespace

bool isDigits(const std::string& s, size_t max) {
    if (s.empty() || s.size() > max) return false;
    for (char ch : s)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

void SipAgent::State::closeStack() {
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
int SipAgent::State::makeTls() {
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

int SipAgent::State::makeStack() {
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

// The account's fields, checked before any of them reaches a SIP message.
std::string SipAgent::State::accountError(const std::string& newHost, const std::string& portText,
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

void SipAgent::State::doRegister(const AgentCommand& c) {
    // registrar "host:port", "", user, password, auth user, user, expires
    if (c.texts.size() < 7) return reply(c.id, "register needs seven texts", "null");
    const std::string registrar = c.texts[0];
    const auto colon = registrar.rfind(':');
    const std::string newHost = colon == std::string::npos ? registrar : registrar.substr(0, colon);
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
bool SipAgent::State::sendRegister() {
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
    const int err = sipreg_register(&reg, sip, regUri.c_str(), aor.c_str(), nullptr, aor.c_str(),
                                    expires, user.c_str(), nullptr, 0, 1, onAuth, this, false,
                                    onRegisterResponse, this, params.c_str(), "%s", allowHeader);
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

// Registered: the stack sends the refresh when its share of the granted
// expiry has passed (its timer starts just before this answer is handed
// on), and the refresh is answered within the same bound as the first
// REGISTER.
void SipAgent::State::boundRefresh() {
    const uint32_t granted = reg ? sipreg_proxy_expires(reg) : 0;
    if (!granted) return;
    tmr_start(&regTimer, uint64_t(granted) * refreshPercent * 10 + registerBoundMs(),
              onRegisterTimeout, this);
}

void SipAgent::State::onRegisterTimeout(void* arg) {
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
void SipAgent::State::registrationLost(bool transportFailure) {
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

void SipAgent::State::onRetry(void* arg) {
    auto* self = static_cast<State*>(arg);
    if (!self->sip || self->stopping) return;
    if (!self->sendRegister()) self->registrationLost(true);
}

void SipAgent::State::doUnregister(long id) {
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

int SipAgent::State::onAuth(char** username, char** password, const char* realm, void* arg) {
    (void)realm;
    auto* self = static_cast<State*>(arg);
    // A server that keeps asking has refused the password: stop here.
    if (++self->authTries > 3) return EAUTH;
    int err = str_dup(username, self->authUser.c_str());
    if (!err) err = str_dup(password, self->password.c_str());
    return err;
}

void SipAgent::State::onRegisterResponse(int err, const struct sip_msg* msg, void* arg) {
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
        const uint32_t interval =
            outbound ? uint32_t(std::max(1, self->settings.keepAliveSeconds)) : watchOnlySeconds;
        if (!self->keepAlive &&
            sip_keepalive_start(&self->keepAlive, self->sip, msg, interval, onKeepAliveLost, self))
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
void SipAgent::State::onSipExit(void* arg) {
    if (static_cast<State*>(arg)->stopping) re_cancel();
}
