#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>

#include "foundation/async/agent_session.h"

namespace foundation {

// Liveness checks for coroutines.
//
// A member coroutine keeps running after its object is gone when something else
// resumes it (a timer, another task). Its frame outlives the object, so a guard
// kept in the frame can still be read safely. After every co_await:
//
//     QCoro::Task<> Widget::_load() {
//         const auto alive = foundation::guard(this);
//         const auto ticket = _loads.next(this);      // this load supersedes the earlier ones
//         auto answer = co_await _repository->fetch();
//         if (!alive || !ticket) co_return;           // gone, or a newer load started
//         _show(answer);
//     }
template <class T = QObject>
class Guard {
  public:
    explicit Guard(T* object) : _object(object) {}
    explicit operator bool() const { return !_object.isNull(); }
    T* get() const { return _object.data(); }

  private:
    QPointer<T> _object;
};

template <class T>
Guard<T> guard(T* object) {
    return Guard<T>(object);
}

class Generation;

// Valid while its owner lives, no newer ticket was taken from the same
// Generation (and the Generation was not invalidated), and the agent's session
// it was taken in goes on: whatever a handler waited for in the session of one
// agent is dropped once that session has ended (AgentSession).
class Ticket {
  public:
    explicit operator bool() const;
    std::uint64_t value() const { return _value; }

  private:
    friend class Generation;
    Ticket(const QObject* owner, const Generation* generation, std::uint64_t value,
           std::uint64_t agentSession)
        : _owner(owner), _generation(generation), _value(value), _agentSession(agentSession) {}

    QPointer<const QObject> _owner;
    const Generation* _generation;
    std::uint64_t _value;
    std::uint64_t _agentSession;  // 0: not bound to the agent's session
};

// A counter of superseding requests, kept as a member of `owner`.
class Generation {
  public:
    Ticket next(const QObject* owner) {
        return Ticket(owner, this, ++_value, AgentSession::current());
    }
    Ticket current(const QObject* owner) const {
        return Ticket(owner, this, _value, AgentSession::current());
    }
    // A ticket that outlives the end of the agent's session: only for the handlers
    // that end it themselves (signing in and out), which must see their own answer.
    Ticket currentAcrossSessions(const QObject* owner) const {
        return Ticket(owner, this, _value, 0);
    }
    // Makes every ticket taken so far invalid (a reset or re-target).
    void invalidate() { ++_value; }
    std::uint64_t value() const { return _value; }

  private:
    std::uint64_t _value = 0;
};

// The generation lives inside the owner, so it is read only once the owner is
// known to be alive.
inline Ticket::operator bool() const {
    return !_owner.isNull() && _generation->value() == _value &&
           (_agentSession == 0 || AgentSession::isCurrent(_agentSession));
}

}  // namespace foundation
