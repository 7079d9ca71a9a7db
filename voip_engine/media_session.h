#pragma once

#include <atomic>
#include <cstdint>
#include <string>

typedef struct _GstElement GstElement;
typedef struct _GSocket GSocket;

// One call's audio on GStreamer: microphone → encoder → RTP (rtpbin) → UDP, and
// UDP → RTP → decoder → speaker, on one socket pair for RTP and RTCP
// (symmetric RTP). SRTP with SDES keys when both keys are given.
class MediaSession {
  public:
    struct Codec {
        std::string name;            // "opus", "PCMU", "PCMA"
        int payloadType = 0;         // what we send: the number the far end gave it
        int receivePayloadType = 0;  // what the far end sends: the number we gave it
        int clockRate = 8000;
    };
    struct Params {
        Codec codec;
        // Key tones as RTP telephone events (-1: the far end takes none).
        int telephoneEventPt = -1;
        std::string remoteHost;
        int remotePort = 0;
        int remoteRtcpPort = 0;
        // 30 bytes of master key and salt each, raw; both empty for plain RTP.
        std::string sendKey;
        std::string receiveKey;
    };

    MediaSession();
    ~MediaSession();
    MediaSession(const MediaSession&) = delete;
    MediaSession& operator=(const MediaSession&) = delete;

    // Binds the local RTP/RTCP sockets on `localHost`; false when it cannot.
    bool bind(const std::string& localHost);
    int localPort() const { return _localPort; }
    int localRtcpPort() const { return _localRtcpPort; }

    bool start(const Params& params);
    // Follows a new description of the far end (a moved address, another
    // codec): restarts the pipeline when anything it uses changed.
    bool update(const Params& params);
    void stop();
    const Params& params() const { return _params; }
    // Key tones as RTP telephone events: false when this session carries none
    // (the far end did not take them). One event at a time: its end (sent
    // three times, as the last packets of the event) comes with
    // endTelephoneEvent, and only then can the next one begin.
    bool hasTelephoneEvents() const;
    bool beginTelephoneEvent(char key);
    void endTelephoneEvent();
    // A local ring-back tone on the output (425 Hz, one second in five) until
    // the session starts or stops.
    bool startRingback();
    void stopRingback();
    bool isRingingBack() const { return _ringback != nullptr; }
    bool isRunning() const { return _pipeline != nullptr; }
    void setMuted(bool muted);
    // The output device (a name of the system's sound server; "" = its
    // default). A running session moves to it by restarting its pipeline.
    void setOutputDevice(const std::string& device);
    const std::string& outputDevice() const { return _outputDevice; }
    int restarts() const { return _restarts; }
    // Names that can stand in a pipeline description: letters, digits and . _ : -
    static bool isDeviceName(const std::string& name);

    // Packets sent and received on the RTP socket during this session.
    uint64_t sentPackets() const { return _sent.load(); }
    uint64_t receivedPackets() const { return _received.load(); }
    // The latency the pipeline reports for its playback path, in ms (-1: none yet).
    int reportedLatencyMs() const;

    // Test settings of the process: PELM_VOIP_TONE_HZ replaces the microphone by
    // a sine of that frequency, PELM_VOIP_RECORD_DIR writes what is heard to
    // raw 16-bit mono 16 kHz files there instead of playing it.
    static void readTestSettings();

  private:
    std::string _describe(const Params& params) const;
    std::string _outputSink() const;

    GstElement* _pipeline = nullptr;
    GstElement* _ringback = nullptr;
    GSocket* _rtpSocket = nullptr;
    GSocket* _rtcpSocket = nullptr;
    int _localPort = 0;
    int _localRtcpPort = 0;
    bool _muted = false;
    bool _eventActive = false;
    std::string _outputDevice;
    Params _params;
    int _restarts = 0;
    std::atomic<uint64_t> _sent{0};
    std::atomic<uint64_t> _received{0};
    std::string _receiveKeyHex;  // answers the SRTP decoder's request for a stream's key

  public:
    const std::string& receiveKeyHex() const { return _receiveKeyHex; }
};
