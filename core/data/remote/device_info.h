#pragma once

#include <QString>

namespace core {

// What the backend is told about this machine when it registers for push messages.
struct DeviceInfo {
    QString deviceId;    // the same identifier the sign-in call sends
    QString deviceName;  // the machine's model or host name
    QString osVersion;   // the operating system's version text

    static DeviceInfo current();
};

}  // namespace core
