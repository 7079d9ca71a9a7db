#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>

namespace foundation {

// The signed-in agent's session, one for the process. It ends at every sign-in,
// sign-out and expiry, and a new one begins at once. Whatever was started in a
// session belongs to it: the requests the shared HTTP client still has in flight
// are cancelled when it ends, their answers and failures are never retried or
// taken in the next one, and every ticket taken in it turns false (guard.h), so
// a handler waiting for one drops what it gets.
class AgentSession : public QObject {
    Q_OBJECT

  public:
    static AgentSession& instance();

    // The number of the session running now; never 0.
    static std::uint64_t current() { return _current.load(std::memory_order_relaxed); }
    static bool isCurrent(std::uint64_t session) { return session == current(); }

    // Ends the running session: ended() is emitted at once, so its requests are
    // cancelled before this returns.
    static void end();

  Q_SIGNALS:
    void ended(std::uint64_t session);

  private:
    AgentSession() = default;
    static std::atomic<std::uint64_t> _current;
};

}  // namespace foundation
