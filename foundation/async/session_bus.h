#pragma once

#include <qcoro/qcorotask.h>

#include <QDBusConnection>

namespace foundation {

// The session bus, connected on a worker the first time: connecting blocks (tens of
// milliseconds with a bus that answers, longer with one that does not). UI thread only.
QCoro::Task<QDBusConnection> connectedSessionBus();

}  // namespace foundation
