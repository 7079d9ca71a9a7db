/*
 * Lets the system choose a free loopback port and releases it when the probe is destroyed on
 * return, falling back to port 1 if listening fails.
 */
#include "testing/ports.h"

#include <QTcpServer>

namespace testing {

quint16 closedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) return 1;
    return probe.serverPort();
}

}  // namespace testing
