/*
 * enter() suspends a coroutine until leave() clears the busy flag, testing the flag again after
 * each wake.
 */
#include "foundation/net/serial_gate.h"

#include <QCoroSignal>

namespace foundation::net {

QCoro::Task<void> SerialGate::enter() {
    while (_busy) co_await qCoro(this, &SerialGate::released);
    _busy = true;
}

void SerialGate::leave() {
    _busy = false;
    Q_EMIT released();
}

}  // namespace foundation::net

#include "moc_serial_gate.cpp"
