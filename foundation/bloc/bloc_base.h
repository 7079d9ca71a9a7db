#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "foundation/async/guard.h"

namespace foundation {

// How a state holder runs its event handlers.
enum class EventHandling {
    Concurrent,  // every event's handler starts at once (the default)
    Sequential,  // one handler at a time, in the order the events were added
};

// The part of every state holder that does not depend on its event and state
// types: the QObject (for QPointer guards and listener contexts), the
// scheduling of event dispatch and state delivery on later event-loop turns,
// and closing.
class BlocBase : public QObject {
    Q_OBJECT

  public:
    ~BlocBase() override;

    EventHandling handling() const { return _handling; }
    bool isClosed() const { return _closed; }

    // Stops the holder: later events and states are dropped, states already
    // emitted are still delivered, then every listener is released.
    void close();

    // A name for log lines ("PreloadsBloc"); the class name by default.
    virtual QString debugName() const;

    // A guard for the holder's own coroutines: check it after every co_await.
    Guard<BlocBase> guard() { return Guard<BlocBase>(this); }

    // The agent's session as the holder sees it. A handler takes a ticket before
    // its first co_await and checks it after every one: the ticket is false once
    // the holder is gone, endSession() was called or the agent's session ended
    // (a sign-in, sign-out or expiry, AgentSession) in between, and the answer
    // is then dropped:
    //
    //     const auto session = sessionTicket();
    //     auto answer = co_await _repository.fetch();
    //     if (!session) co_return;
    Ticket sessionTicket() const { return _session.current(this); }
    // The same without the agent's session: for the handlers that end it
    // themselves (sign-in, sign-out) and must still publish their outcome.
    Ticket ticketAcrossSessions() const { return _session.currentAcrossSessions(this); }

    // Sign-out or reset: the answers of every request started before now are
    // dropped. The state itself is left to the holder.
    void endSession() { _session.invalidate(); }

  protected:
    explicit BlocBase(EventHandling handling, QObject* parent = nullptr);

    void _scheduleDispatch();
    void _scheduleDelivery();

    virtual void _dispatch() = 0;
    virtual void _deliver() = 0;
    virtual void _onClose() {}

    // Counts running handlers; sequential holders start the next event when it
    // drops to zero.
    int _running = 0;
    bool _closed = false;

  private:
    EventHandling _handling;
    Generation _session;
    bool _dispatchScheduled = false;
    bool _deliveryScheduled = false;
};

}  // namespace foundation
