#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A report of the engine towards the app ("registered", "incoming_call" …).
struct EngineReport {
    enum class Kind { none, flag, text, list };
    std::string name;
    Kind kind = Kind::none;
    bool flag = false;
    std::vector<std::string> texts;
};

// What the app's configuration says to the SIP side.
struct AgentSettings {
    bool useSrtp = false;
    std::vector<std::string> audioCodecs{"opus", "PCMU", "PCMA"};
    // Keep-alive pings on the registrar connection, in seconds.
    int keepAliveSeconds = 30;
    // How long the server may stay silent on an INVITE or a REGISTER, and how
    // long quitting waits for its last answers, in ms.
    int inviteTimeoutMs = 3000;
    int registerTimeoutMs = 3000;
    int hangupTimeoutMs = 3000;
    // How long a call may ring unanswered, and how long a connected call may
    // hear nothing from a far end that should be sending, in seconds.
    int ringTimeoutSeconds = 60;
    int mediaTimeoutSeconds = 30;
    // Key tones: "rfc4733" (telephone events when the far end takes them, SIP
    // INFO otherwise) or "info" (always SIP INFO).
    std::string dtmfMode = "rfc4733";
};

// A request handed to the SIP thread.
struct AgentCommand {
    long id = 0;
    std::string method;
    std::vector<std::string> texts;
    bool flag = false;
    AgentSettings settings;
};

// The SIP user agent. Everything of libre (the stack, registration, sessions,
// SDP) and the media sessions live on the agent's own thread, which runs
// libre's loop; commands reach it through libre's message queue and results
// leave it through the two callbacks, which must be safe to call from that
// thread (they post to the app's thread).
class SipAgent {
  public:
    using ReportFn = std::function<void(EngineReport)>;
    // error "" means success; result is a JSON text ("null" when nothing).
    using ReplyFn = std::function<void(long id, std::string error, std::string result)>;

    SipAgent(ReportFn report, ReplyFn reply);
    ~SipAgent();

    bool start();
    void post(AgentCommand command);
    // Unregisters and ends a call, waits at most `waitMs` for the server to
    // answer, then stops the thread.
    void shutdown(int waitMs);

    struct State;

  private:
    std::unique_ptr<State> _state;
    std::thread _thread;
};
