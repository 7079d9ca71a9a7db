#include "engine_log.h"
#include "sip_agent_state.h"

namespace {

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

}  // namespace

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

std::string audioLineError(const struct mbuf* mb) {
    const AudioLine line = readAudioLine(mb);
    if (!line.found) return {};  // told apart later: no audio stream
    if (line.port < 0 || line.port > 65535) return "the audio port is not a port";
    if (line.port > 0 && !line.connection) return "the description has no connection address";
    return {};
}

bool isSecureProto(const std::string& proto) { return proto == "RTP/SAVP" || proto == "RTP/SAVPF"; }

std::string SipAgent::State::localKey() {
    std::string key(30, '\0');
    rand_bytes(reinterpret_cast<uint8_t*>(key.data()), key.size());
    return key;
}

bool SipAgent::State::makeCallMedia(Call& c, bool srtp) {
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
            sdp_format_add(&fmt, c.media, false, "111", "opus", 48000, 2, nullptr, nullptr, nullptr,
                           false, "minptime=10;useinbandfec=1");
        } else if (codec == "PCMU") {
            narrow = true;
            sdp_format_add(&fmt, c.media, false, "0", "PCMU", 8000, 1, nullptr, nullptr, nullptr,
                           false, nullptr);
        } else if (codec == "PCMA") {
            narrow = true;
            sdp_format_add(&fmt, c.media, false, "8", "PCMA", 8000, 1, nullptr, nullptr, nullptr,
                           false, nullptr);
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
std::string SipAgent::State::describeMedia(Call& c, MediaSession::Params* p) {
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
int SipAgent::State::localPayloadType(const Call& c, const std::string& name) {
    const struct list* local = sdp_media_format_lst(c.media, true);
    for (struct le* le = list_head(local); le; le = le->next) {
        const auto* f = static_cast<const struct sdp_format*>(le->data);
        if (sameName(formatName(f), name.c_str())) return f->pt;
    }
    return sameName(name.c_str(), "PCMA") ? 8 : (sameName(name.c_str(), "opus") ? 111 : 0);
}

// Starts the call's audio, or moves it to the far end's latest description.
bool SipAgent::State::startAudio(Call& c) {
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
bool SipAgent::State::farEndHolds(const Call& c) {
    const enum sdp_dir dir = sdp_media_rdir(c.media);  // our side of its offer
    const struct sa* raddr = sdp_media_raddr(c.media);
    return dir == SDP_RECVONLY || dir == SDP_INACTIVE ||
           (raddr && sa_af(raddr) == AF_INET && sa_in(raddr) == 0);
}

// An offer inside the call (a re-INVITE or an UPDATE): its hold state, its
// new address or codec; our answer in `answer`. Non-zero when it has no
// stream we can use.
int SipAgent::State::takeOffer(Call& c, struct mbuf* offer, struct mbuf** answer) {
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
void SipAgent::State::followFarEnd(Call& c) {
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
int SipAgent::State::makeOffer(Call& c, struct mbuf** offer) {
    sdp_media_set_ldir(c.media, c.localHold ? SDP_SENDONLY : SDP_SENDRECV);
    return sdp_encode(offer, c.sdp, true);
}

// The far end's answer inside the call (in the ACK of a delayed offer).
int SipAgent::State::takeAnswer(Call& c, struct mbuf* answer) {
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
