#include "foundation/async/agent_session.h"

namespace foundation {

std::atomic<std::uint64_t> AgentSession::_current{1};

AgentSession& AgentSession::instance() {
    static AgentSession* session = new AgentSession;  // lives with the process
    return *session;
}

void AgentSession::end() {
    const std::uint64_t ended = _current.fetch_add(1, std::memory_order_relaxed);
    Q_EMIT instance().ended(ended);
}

}  // namespace foundation
