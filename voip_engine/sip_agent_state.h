#pragma once

#include <re.h>

#include <memory>
#include <string>

#include "media_session.h"
#include "sip_agent.h"

// The agent's state, shared by the files of its work: the thread and its
// commands (sip_agent.cpp), registration, call dialogs, session description,
// hold, key tones and keep-alive (sip_<part>.cpp).

// What this agent answers inside and outside a call.
inline constexpr const char* allowHeader =
    "Allow: INVITE, ACK, BYE, CANCEL, OPTIONS, INFO, REFER, NOTIFY, UPDATE\r\n";

bool isDigits(const std::string& s, size_t max);

// What the far end's description says of its audio line, read from its text:
// libre keeps a port modulo 65536 and a missing connection address as the null
// one (the older hold form).
struct AudioLine {
    bool found = false;
    long port = 0;
    std::string proto;
    bool connection = false;  // a c= line at session level or in the audio section
};

AudioLine readAudioLine(const struct mbuf* mb);
// Why the far end's audio line cannot be used ("" when it can).
std::string audioLineError(const struct mbuf* mb);
bool isSecureProto(const std::string& proto);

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
    bool inCall() const { return call && call->sess && call->established; }

    // What a request's answer needs to find its call again: the agent and the
    // call's serial (a later call has another).
    struct Token {
        State* self;
        uint64_t serial;
    };

    // Registration.
    void closeStack();
    int makeTls();
    int makeStack();
    static std::string accountError(const std::string& newHost, const std::string& portText,
                                    const AgentCommand& c);
    void doRegister(const AgentCommand& c);
    bool sendRegister();
    void boundRefresh();
    static void onRegisterTimeout(void* arg);
    void registrationLost(bool transportFailure);
    static void onRetry(void* arg);
    void doUnregister(long id);
    static int onAuth(char** username, char** password, const char* realm, void* arg);
    static void onRegisterResponse(int err, const struct sip_msg* msg, void* arg);
    static void onSipExit(void* arg);
    static constexpr uint32_t refreshPercent = 90;
    uint64_t registerBoundMs() const { return uint64_t(std::max(500, settings.registerTimeoutMs)); }

    // Keep-alive: the registrar connection, the network, a call's far end.
    static void onKeepAliveLost(int err, void* arg);
    static bool networkUsable(bool loopbackRegistrar);
    static void onNetworkTimer(void* arg);
    static void onMediaTimer(void* arg);
    void pingFarEnd(Call& c);
    static void onPingResponse(int err, const struct sip_msg* msg, void* arg);
    // ~35 days: the longest interval the keep-alive's clock takes.
    static constexpr uint32_t watchOnlySeconds = 3000000;

    // Session description: our offers and answers, the far end's.
    std::string localKey();
    bool makeCallMedia(Call& c, bool srtp);
    std::string describeMedia(Call& c, MediaSession::Params* p);
    static int localPayloadType(const Call& c, const std::string& name);
    bool startAudio(Call& c);
    static bool farEndHolds(const Call& c);
    int takeOffer(Call& c, struct mbuf* offer, struct mbuf** answer);
    void followFarEnd(Call& c);
    int makeOffer(Call& c, struct mbuf** offer);
    int takeAnswer(Call& c, struct mbuf* answer);

    // Call dialogs: placing, taking, ending and transferring the one call.
    static bool onRequest(const struct sip_msg* msg, void* arg);
    void doStartAudioCall(const AgentCommand& c);
    static void onInviteTimeout(void* arg);
    static void onRingTimeout(void* arg);
    static void onIncoming(const struct sip_msg* msg, void* arg);
    void doPickUp(long id);
    void endCall(bool report, const std::string& reason = {});
    void freeCall(Call& c);
    static int onOffer(struct mbuf** descp, const struct sip_msg* msg, void* arg);
    static int onAnswer(const struct sip_msg* msg, void* arg);
    static void onProgress(const struct sip_msg* msg, void* arg);
    static void onEstablished(const struct sip_msg* msg, void* arg);
    static void onClosed(int err, const struct sip_msg* msg, void* arg);
    void applyMicrophone();
    static int sendContact(enum sip_transp tp, const struct sa* src, const struct sa*,
                           struct mbuf* mb, void* arg);
    static bool isTarget(const std::string& target);
    void doTransfer(const AgentCommand& command);
    static void onReferResponse(int err, const struct sip_msg* msg, void* arg);
    void doAudioOutput(const AgentCommand& command);
    void doStats(long id);

    // Hold and resume.
    void doHold(long id, bool hold);
    static void dropHoldRequest(Call& c);
    static void onHoldTimeout(void* arg);
    void holdChangeRefused(Call& c);
    static void onHoldResponse(int err, const struct sip_msg* msg, void* arg);

    // Key tones.
    static bool isDtmfKey(char k);
    void doDtmf(const AgentCommand& command);
    void nextKeyEvent();
    static void onKeyToneEnd(void* arg);
    static void onKeyGapEnd(void* arg);
    void sendNextDtmf();
    static void onDtmfResponse(int err, const struct sip_msg* msg, void* arg);
    // Key tones in the media, one event at a time in the order pressed: each
    // lasts keyToneMs, then its end goes out, and the next waits keyGapMs.
    static constexpr uint64_t keyToneMs = 160;
    static constexpr uint64_t keyGapMs = 80;

    // The commands, on the agent's thread.
    void run(const AgentCommand& c);
    static void onQueue(int id, void* data, void* arg);
};
