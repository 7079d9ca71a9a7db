/*
 * Fills a DeviceInfo from QSysInfo, with the fixed id "unknown-device" when the system reports no
 * machine id.
 */
#include "core/data/remote/device_info.h"

#include <QSysInfo>

namespace core {

DeviceInfo DeviceInfo::current() {
    DeviceInfo info;
    const QByteArray id = QSysInfo::machineUniqueId();
    info.deviceId = id.isEmpty() ? QStringLiteral("unknown-device") : QString::fromLatin1(id);
    info.deviceName = QSysInfo::machineHostName();
    info.osVersion = QSysInfo::prettyProductName();
    return info;
}

}  // namespace core
