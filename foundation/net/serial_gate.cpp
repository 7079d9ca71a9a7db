#include "foundation/net/serial_gate.h"

#include <QCoroSignal>

namespace foundation::net {

QCoro::Task<void> SerialGate::enter() {
    while (busy_) co_await qCoro(this, &SerialGate::released);
    busy_ = true;
}

void SerialGate::leave() {
    busy_ = false;
    Q_EMIT released();
}

}  // namespace foundation::net
