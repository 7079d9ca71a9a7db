/*
 * Runs the audio of a call as a GStreamer pipeline, built from a text description and fed by two
 * UDP sockets that the session owns. Sockets are bound first, then start() builds and plays the
 * pipeline. A changed far end or output device is handled by stopping and building anew, while the
 * sockets, mute state and device choice stay with the session. A separate small pipeline plays the
 * ring-back tone until media starts. GStreamer calls the packet counters and the key callback from
 * its own threads, so what they use is set before playing.
 */
#include "media_session.h"

#include <gio/gio.h>
#include <gst/gst.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine_log.h"

namespace {

// Test settings for the whole process: a tone above 0 Hz replaces the microphone, and a non-empty
// directory sends played sound to files.
int g_toneHz = 0;
std::string g_recordDir;
// Shared by all sessions, so two recordings of one run never get the same number.
std::atomic<int> g_recordCount{0};

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: a signed byte of 0x80 or more would index before the table. Bytes
    // 0f a0 give "0fa0".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Lets a description leave out elements whose plugin is not installed, since naming one would make
// gst_parse_launch refuse the pipeline.
bool hasElement(const char* name) {
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory) return false;
    gst_object_unref(factory);
    return true;
}

// Port 0 lets the system pick a free port, which is then read back into port. The caller owns the
// returned socket; on failure the result is null and port is left as it was.
GSocket* bindUdp(const std::string& host, int* port) {
    GError* error = nullptr;
    GSocket* socket =
        g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_DATAGRAM, G_SOCKET_PROTOCOL_UDP, &error);
    if (!socket) {
        g_clear_error(&error);
        return nullptr;
    }
    // Takes a numeric address only and gives null for a host name, which the next line counts as a
    // failed bind.
    GSocketAddress* address = g_inet_socket_address_new_from_string(host.c_str(), 0);
    const bool bound = address && g_socket_bind(socket, address, FALSE, &error);
    if (address) g_object_unref(address);
    if (!bound) {
        g_clear_error(&error);
        g_object_unref(socket);
        return nullptr;
    }
    GSocketAddress* local = g_socket_get_local_address(socket, nullptr);
    *port = local ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local)) : 0;
    if (local) g_object_unref(local);
    return socket;
}

// Runs on a streaming thread for each buffer, hence the atomic counter. It returns OK so the
// packet passes on unchanged.
GstPadProbeReturn countPacket(GstPad*, GstPadProbeInfo*, gpointer counter) {
    static_cast<std::atomic<uint64_t>*>(counter)->fetch_add(1);
    return GST_PAD_PROBE_OK;
}

// Called on whichever thread posts the message, so errors are logged at once without a main loop
// reading the bus. It only logs: the pipeline is not stopped from here.
GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        ENGINE_LOG("media error from %s: %s", GST_OBJECT_NAME(GST_MESSAGE_SRC(message)),
                   error ? error->message : "?");
        g_clear_error(&error);
    }
    return GST_BUS_DROP;
}

void addCounter(GstElement* pipeline, const char* element, const char* pad,
                std::atomic<uint64_t>* counter) {
    // Looking up by name returns a reference of our own, released below; the probe stays with the
    // pad. Nothing in this file resets the counter, so totals carry on across a restart.
    GstElement* e = gst_bin_get_by_name(GST_BIN(pipeline), element);
    if (!e) return;
    GstPad* p = gst_element_get_static_pad(e, pad);
    if (p) {
        gst_pad_add_probe(p, GST_PAD_PROBE_TYPE_BUFFER, countPacket, counter, nullptr);
        gst_object_unref(p);
    }
    gst_object_unref(e);
}

void setSocket(GstElement* pipeline, const char* element, GSocket* socket) {
    GstElement* e = gst_bin_get_by_name(GST_BIN(pipeline), element);
    if (!e) return;
    // With close-socket off the element leaves the socket open when its pipeline ends, so a
    // rebuilt pipeline keeps the same local port.
    g_object_set(e, "socket", socket, "close-socket", FALSE, nullptr);
    gst_object_unref(e);
}

// The decoder asks for the key of each new stream (its caps carry no SSRC).
GstCaps* onRequestKey(GstElement*, guint ssrc, gpointer data) {
    const auto* session = static_cast<const MediaSession*>(data);
    GstBuffer* key = gst_buffer_new_allocate(nullptr, session->receiveKeyHex().size() / 2, nullptr);
    GstMapInfo map;
    gst_buffer_map(key, &map, GST_MAP_WRITE);
    // Turns two hex digits back into each byte, undoing hex(): "0fa0" gives 0x0f, 0xa0.
    for (size_t i = 0; i < map.size; ++i)
        map.data[i] = guint8(std::stoi(session->receiveKeyHex().substr(i * 2, 2), nullptr, 16));
    gst_buffer_unmap(key, &map);
    GstCaps* caps = gst_caps_new_simple("application/x-srtp", "ssrc", G_TYPE_UINT, ssrc, "srtp-key",
                                        GST_TYPE_BUFFER, key, "srtp-cipher", G_TYPE_STRING,
                                        "aes-128-icm", "srtp-auth", G_TYPE_STRING, "hmac-sha1-80",
                                        "srtcp-cipher", G_TYPE_STRING, "aes-128-icm", "srtcp-auth",
                                        G_TYPE_STRING, "hmac-sha1-80", nullptr);
    // The caps hold their own reference to the key buffer, so ours is released. The caps
    // themselves pass to the decoder that asked.
    gst_buffer_unref(key);
    return caps;
}

}  // namespace

// Writes plain globals that sessions read without a lock, so it has to run before any session
// exists, as in main. Text that is not a number reads as 0, which leaves the tone off.
void MediaSession::readTestSettings() {
    if (const char* hz = std::getenv("PELM_VOIP_TONE_HZ")) g_toneHz = std::atoi(hz);
    if (const char* dir = std::getenv("PELM_VOIP_RECORD_DIR")) g_recordDir = dir;
}

MediaSession::MediaSession() = default;

MediaSession::~MediaSession() {
    // Both pipelines go before the sockets, because their elements use the sockets and do not
    // close them.
    stop();
    stopRingback();
    if (_rtpSocket) g_object_unref(_rtpSocket);
    if (_rtcpSocket) g_object_unref(_rtcpSocket);
}

bool MediaSession::bind(const std::string& localHost) {
    if (_rtpSocket) return true;
    _rtpSocket = bindUdp(localHost, &_localPort);
    // The system picks this port too, so it need not be the RTP port plus one and is kept
    // separately.
    _rtcpSocket = bindUdp(localHost, &_localRtcpPort);
    return _rtpSocket && _rtcpSocket;
}

namespace {

// Compares without regard to case, as codec names in SDP may be written either way: "OPUS" matches
// "opus".
bool sameName(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Files hold bare samples without a header: 16-bit mono at 16 kHz. The number is shared between
// kinds, so heard-1.raw may be followed by ringback-2.raw.
std::string recordSink(const char* kind) {
    const int n = g_recordCount.fetch_add(1) + 1;
    return "audio/x-raw,format=S16LE,rate=16000,channels=1 ! filesink sync=false location=\"" +
           g_recordDir + "/" + kind + "-" + std::to_string(n) + ".raw\"";
}

}  // namespace

// The device name goes unquoted into the launch text, where a space or "!" would change the
// pipeline. That is why setOutputDevice takes only names that pass isDeviceName.
std::string MediaSession::_outputSink() const {
    // The chosen device is a sound-server sink; without one, the default.
    return !_outputDevice.empty() && hasElement("pulsesink") ? "pulsesink device=" + _outputDevice
                                                             : std::string("autoaudiosink");
}

// Writes the launch text for gst_parse_launch. Sound goes from capture through the encoder into
// rtpbin and out by UDP; received packets go through rtpbin to a decoder and the output. The names
// given here (rtpout, rtpin, mic, keys, sdec and so on) are how other methods find the elements
// later, so a rename must be made in both places.
std::string MediaSession::_describe(const Params& p) const {
    const Codec& c = p.codec;
    const bool opus = sameName(c.name, "opus");
    const bool alaw = sameName(c.name, "PCMA");
    const bool srtp = p.sendKey.size() == 30 && p.receiveKey.size() == 30;
    // The canceller compares the microphone with what is played, so it is left out when a test
    // tone or a recording replaces either. Both elements are needed, as webrtcdsp does not run
    // without its probe.
    const bool echoCancel = g_toneHz <= 0 && g_recordDir.empty() && hasElement("webrtcdsp") &&
                            hasElement("webrtcechoprobe");
    // A negative payload type means key tones were not agreed. Without this branch there is no
    // "keys" element, and hasTelephoneEvents() reports false.
    const bool events =
        p.telephoneEventPt >= 0 && hasElement("rtpdtmfsrc") && hasElement("rtpdtmfmux");
    const std::string pt = std::to_string(c.payloadType);
    const std::string receivePt = std::to_string(c.receivePayloadType);
    const std::string rate = opus ? "48000" : "8000";
    // A codec that is neither opus nor PCMA is treated as PCMU, here and in the encoder and
    // decoder choices below.
    const std::string encodingName = opus ? "OPUS" : (alaw ? "PCMA" : "PCMU");
    const std::string cipher =
        "rtp-cipher=aes-128-icm rtp-auth=hmac-sha1-80 rtcp-cipher=aes-128-icm "
        "rtcp-auth=hmac-sha1-80";
    const std::string srtpCaps = ",srtp-key=(buffer)" + hex(p.receiveKey) +
                                 ",srtp-cipher=(string)aes-128-icm,srtp-auth=(string)hmac-sha1-80,"
                                 "srtcp-cipher=(string)aes-128-icm,srtcp-auth=(string)hmac-sha1-80";

    std::string d = "rtpbin name=rb latency=40 ";
    // Capture and send.
    if (g_toneHz > 0)
        d += "audiotestsrc is-live=true wave=sine volume=0.4 samplesperbuffer=320 freq=" +
             std::to_string(g_toneHz);
    else
        d += "autoaudiosrc";
    // With echo cancelling the capture runs at 48000 Hz to match the probe on the playing side;
    // the resampler after webrtcdsp then brings it to the codec's rate, such as 8000 for PCMU.
    d += " ! audioconvert ! audioresample ! audio/x-raw,channels=1,rate=" +
         std::string(echoCancel ? "48000" : rate);
    if (echoCancel) d += ",format=S16LE ! webrtcdsp ! audioconvert ! audioresample";
    // The mute state is written into the text, so a rebuilt pipeline starts muted if the user had
    // muted before.
    d += " ! volume name=mic mute=" + std::string(_muted ? "true" : "false");
    // Every codec sends 20 ms packets. The ptime values are in nanoseconds, so for PCMA and PCMU
    // 20000000 means 160 samples at 8000 Hz, one byte each.
    if (opus)
        d += " ! opusenc bitrate=32000 frame-size=20 ! rtpopuspay pt=" + pt;
    else if (alaw)
        d += " ! alawenc ! rtppcmapay min-ptime=20000000 max-ptime=20000000 pt=" + pt;
    else
        d += " ! mulawenc ! rtppcmupay min-ptime=20000000 max-ptime=20000000 pt=" + pt;
    if (events) {
        // Key tones share the stream (its SSRC, sequence and clock): the mux
        // lets the events through first while one lasts.
        d += " ! dtmfmux.sink_0 rtpdtmfsrc name=keys clock-rate=" + rate +
             " pt=" + std::to_string(p.telephoneEventPt) + " packet-redundancy=3" +
             " ! dtmfmux.priority_sink_0 rtpdtmfmux name=dtmfmux";
    }
    // Takes the output of the mux when key tones are on, otherwise that of the payloader directly.
    d += " ! rb.send_rtp_sink_0 ";
    const std::string host = " host=" + p.remoteHost;
    if (srtp) {
        d += "srtpenc name=senc " + cipher + " key=" + hex(p.sendKey) + " ";
        // sync=false sends each packet as it comes, and async=false keeps a sink that has had no
        // packet yet, as with RTCP, from holding up the change to playing.
        d += "rb.send_rtp_src_0 ! senc.rtp_sink_0 senc.rtp_src_0 ! udpsink name=rtpout" + host +
             " port=" + std::to_string(p.remotePort) + " sync=false async=false ";
        d += "rb.send_rtcp_src_0 ! senc.rtcp_sink_0 senc.rtcp_src_0 ! udpsink name=rtcpout" + host +
             " port=" + std::to_string(p.remoteRtcpPort) + " sync=false async=false ";
    } else {
        d += "rb.send_rtp_src_0 ! udpsink name=rtpout" + host +
             " port=" + std::to_string(p.remotePort) + " sync=false async=false ";
        d += "rb.send_rtcp_src_0 ! udpsink name=rtcpout" + host +
             " port=" + std::to_string(p.remoteRtcpPort) + " sync=false async=false ";
    }
    // Receive and play.
    const std::string rtpCaps = "media=(string)audio,clock-rate=(int)" + rate +
                                ",encoding-name=(string)" + encodingName + ",payload=(int)" +
                                receivePt;
    if (srtp) {
        d += "srtpdec name=sdec ";
        d += "udpsrc name=rtpin caps=\"application/x-srtp," + rtpCaps + srtpCaps +
             "\" ! sdec.rtp_sink sdec.rtp_src ! rb.recv_rtp_sink_0 ";
        d += "udpsrc name=rtcpin caps=\"application/x-srtcp" + srtpCaps +
             "\" ! sdec.rtcp_sink sdec.rtcp_src ! rb.recv_rtcp_sink_0 ";
    } else {
        d += "udpsrc name=rtpin caps=\"application/x-rtp," + rtpCaps + "\" ! rb.recv_rtp_sink_0 ";
        d += "udpsrc name=rtcpin caps=\"application/x-rtcp\" ! rb.recv_rtcp_sink_0 ";
    }
    // rtpbin has no output pad until a stream arrives, so the parser completes this link when the
    // pad appears.
    d += "rb. ! ";
    d += opus ? "rtpopusdepay ! opusdec"
              : (alaw ? "rtppcmadepay ! alawdec" : "rtppcmudepay ! mulawdec");
    d += " ! audioconvert ! audioresample ! ";
    if (!g_recordDir.empty()) {
        d += recordSink("heard");
    } else if (echoCancel) {
        // The probe sits just before the output to hear what the speaker will play. Its rate has
        // to equal that of webrtcdsp, hence 48000 on both sides.
        d += "audio/x-raw,format=S16LE,rate=48000 ! webrtcechoprobe ! audioconvert ! " +
             _outputSink();
    } else {
        d += _outputSink();
    }
    return d;
}

// Does nothing, and still returns true, when the tone is already on or call media is running.
bool MediaSession::startRingback() {
    if (_ringback || _pipeline) return true;
    // One second of 425 Hz in every five (the ticks of a test source), quiet.
    std::string d =
        "audiotestsrc is-live=true wave=ticks freq=425 sine-periods-per-tick=425 "
        "tick-interval=5000000000 volume=0.3 ! audioconvert ! audioresample ! ";
    d += g_recordDir.empty() ? _outputSink() : recordSink("ringback");
    GError* error = nullptr;
    _ringback = gst_parse_launch(d.c_str(), &error);
    // gst_parse_launch can return an element and an error together, so both are checked and a
    // partial result is released.
    if (!_ringback || error) {
        ENGINE_LOG("ring-back tone refused: %s", error ? error->message : "?");
        g_clear_error(&error);
        if (_ringback) gst_object_unref(_ringback);
        _ringback = nullptr;
        return false;
    }
    GstBus* bus = gst_element_get_bus(_ringback);
    gst_bus_set_sync_handler(bus, onBusMessage, nullptr, nullptr);
    gst_object_unref(bus);
    if (gst_element_set_state(_ringback, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        stopRingback();
        return false;
    }
    return true;
}

void MediaSession::stopRingback() {
    if (!_ringback) return;
    // GStreamer requires the NULL state before the last reference goes; it also frees the sound
    // device.
    gst_element_set_state(_ringback, GST_STATE_NULL);
    gst_object_unref(_ringback);
    _ringback = nullptr;
}

namespace {

// The event number of a key (RFC 4733): 0-9, * 10, # 11, A-D 12-15; -1 for no key.
int eventNumber(char key) {
    if (key >= '0' && key <= '9') return key - '0';
    if (key == '*') return 10;
    if (key == '#') return 11;
    // 'C' gives 12 + 2 = 14. Lower-case letters are not keys and fall through to -1.
    if (key >= 'A' && key <= 'D') return 12 + (key - 'A');
    return -1;
}

// The source takes its events on its pad: the element itself passes an
// upstream event to sink pads, and it has none.
bool sendKeyEvent(GstElement* pipeline, GstStructure* event) {
    GstElement* keys = gst_bin_get_by_name(GST_BIN(pipeline), "keys");
    if (!keys) {
        gst_structure_free(event);
        return false;
    }
    GstPad* pad = gst_element_get_static_pad(keys, "src");
    const bool sent =
        pad && gst_pad_send_event(pad, gst_event_new_custom(GST_EVENT_CUSTOM_UPSTREAM, event));
    // The event takes over the structure and the pad takes over the event, so it is freed here
    // only when there was no pad to send to.
    if (!pad) gst_structure_free(event);
    if (pad) gst_object_unref(pad);
    gst_object_unref(keys);
    return sent;
}

}  // namespace

bool MediaSession::hasTelephoneEvents() const {
    if (!_pipeline) return false;
    GstElement* keys = gst_bin_get_by_name(GST_BIN(_pipeline), "keys");
    if (keys) gst_object_unref(keys);
    return keys != nullptr;
}

// Starts a tone that lasts until endTelephoneEvent(). False means no media, no such key or no
// key-tone source in this pipeline.
bool MediaSession::beginTelephoneEvent(char key) {
    const int number = eventNumber(key);
    if (!_pipeline || number < 0) return false;
    GstStructure* start =
        gst_structure_new("dtmf-event", "type", G_TYPE_INT, 1, "number", G_TYPE_INT, number,
                          "volume", G_TYPE_INT, 10, "start", G_TYPE_BOOLEAN, TRUE, nullptr);
    _eventActive = sendKeyEvent(_pipeline, start);
    return _eventActive;
}

void MediaSession::endTelephoneEvent() {
    if (!_pipeline || !_eventActive) return;
    // Cleared before sending, so a refused end is not tried again and a second call does nothing.
    _eventActive = false;
    GstStructure* end = gst_structure_new("dtmf-event", "type", G_TYPE_INT, 1, "start",
                                          G_TYPE_BOOLEAN, FALSE, nullptr);
    if (!sendKeyEvent(_pipeline, end)) ENGINE_LOG("a key tone's end was refused");
}

// Compares the new description with the running one first, because a restart makes a gap in the
// sound. Without a pipeline it is simply a start.
bool MediaSession::update(const Params& p) {
    if (!_pipeline) return start(p);
    const Params& o = _params;
    if (o.codec.name == p.codec.name && o.codec.payloadType == p.codec.payloadType &&
        o.codec.receivePayloadType == p.codec.receivePayloadType &&
        o.telephoneEventPt == p.telephoneEventPt && o.remoteHost == p.remoteHost &&
        o.remotePort == p.remotePort && o.remoteRtcpPort == p.remoteRtcpPort &&
        o.sendKey == p.sendKey && o.receiveKey == p.receiveKey)
        return true;
    ENGINE_LOG("media follows the far end's new description");
    stop();
    ++_restarts;
    return start(p);
}

// Needs a successful bind() first. With media already running it returns true and ignores the new
// parameters; update() is the way to change them.
bool MediaSession::start(const Params& params) {
    if (_pipeline) return true;
    // Ends the tone before the call's own sound opens the output.
    stopRingback();
    if (!_rtpSocket || !_rtcpSocket) return false;
    GError* error = nullptr;
    const std::string description = _describe(params);
    _pipeline = gst_parse_launch(description.c_str(), &error);
    if (!_pipeline || error) {
        ENGINE_LOG("media pipeline refused: %s", error ? error->message : "?");
        g_clear_error(&error);
        if (_pipeline) gst_object_unref(_pipeline);
        _pipeline = nullptr;
        return false;
    }
    _params = params;
    // Set before playing, since the decoder may ask for the key on a streaming thread as soon as
    // the first packet arrives.
    _receiveKeyHex = hex(params.receiveKey);
    if (GstElement* decoder = gst_bin_get_by_name(GST_BIN(_pipeline), "sdec")) {
        g_signal_connect(decoder, "request-key", G_CALLBACK(onRequestKey), this);
        gst_object_unref(decoder);
    }
    // One socket both sends and receives, so packets leave from the port they are expected on.
    // This must precede playing, or the elements would open sockets of their own.
    setSocket(_pipeline, "rtpout", _rtpSocket);
    setSocket(_pipeline, "rtpin", _rtpSocket);
    setSocket(_pipeline, "rtcpout", _rtcpSocket);
    setSocket(_pipeline, "rtcpin", _rtcpSocket);
    addCounter(_pipeline, "rtpout", "sink", &_sent);
    addCounter(_pipeline, "rtpin", "src", &_received);
    GstBus* bus = gst_element_get_bus(_pipeline);
    gst_bus_set_sync_handler(bus, onBusMessage, nullptr, nullptr);
    gst_object_unref(bus);
    // Only an outright failure counts; a change still under way is reported as ASYNC and is
    // accepted.
    if (gst_element_set_state(_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        ENGINE_LOG("media pipeline did not start");
        stop();
        return false;
    }
    ENGINE_LOG("media started: %s/%d%s%s", params.codec.name.c_str(), params.codec.clockRate,
               params.sendKey.empty() ? "" : " (SRTP)",
               params.telephoneEventPt >= 0 ? ", key tones in the media" : "");
    return true;
}

// Can be called at any time and more than once. Sockets and parameters stay, which is what lets
// update() and setOutputDevice() start again.
void MediaSession::stop() {
    _eventActive = false;
    if (!_pipeline) return;
    gst_element_set_state(_pipeline, GST_STATE_NULL);
    gst_object_unref(_pipeline);
    _pipeline = nullptr;
}

void MediaSession::setMuted(bool muted) {
    // Remembered even without a pipeline, as _describe() reads it when the next one is built.
    _muted = muted;
    if (!_pipeline) return;
    GstElement* mic = gst_bin_get_by_name(GST_BIN(_pipeline), "mic");
    if (!mic) return;
    g_object_set(mic, "mute", muted ? TRUE : FALSE, nullptr);
    gst_object_unref(mic);
}

// An empty name passes and stands for the default output.
bool MediaSession::isDeviceName(const std::string& name) {
    if (name.size() > 200) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == ':' ||
              c == '-'))
            return false;
    return true;
}

// The sink is fixed when a pipeline is built, so running media is rebuilt. A ring-back tone
// already playing stays on the old device.
void MediaSession::setOutputDevice(const std::string& device) {
    if (!isDeviceName(device) || device == _outputDevice) return;
    _outputDevice = device;
    if (!_pipeline) return;
    // A copy, so that start() is not handed a reference to the member it assigns.
    const Params params = _params;
    stop();
    ++_restarts;
    if (!start(params)) ENGINE_LOG("media did not restart on the new output");
}

// Gives -1 without media or when the query goes unanswered. GStreamer counts in nanoseconds, so a
// minimum of 60000000 is reported as 60.
int MediaSession::reportedLatencyMs() const {
    if (!_pipeline) return -1;
    GstQuery* query = gst_query_new_latency();
    int ms = -1;
    if (gst_element_query(_pipeline, query)) {
        gboolean live = FALSE;
        GstClockTime min = 0, max = 0;
        gst_query_parse_latency(query, &live, &min, &max);
        ms = int(min / GST_MSECOND);
    }
    gst_query_unref(query);
    return ms;
}
