/*
 * Opens the shared session bus on a pool thread, then hands it out.
 */
#include "foundation/async/session_bus.h"

#include <qcoro/qcorofuture.h>

#include <QtConcurrent/QtConcurrentRun>

namespace foundation {

QCoro::Task<QDBusConnection> connectedSessionBus() {
    static bool connected = false;  // touched on the UI thread only
    if (!connected) {
        co_await QtConcurrent::run([] { (void)QDBusConnection::sessionBus(); });
        connected = true;
    }
    // Qt keeps this connection by name, so later calls reuse it.
    co_return QDBusConnection::sessionBus();
}

}  // namespace foundation
