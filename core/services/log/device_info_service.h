#pragma once

#include <QMap>
#include <QString>

namespace core {

// The application and device fields of an error report.
class DeviceInfoService {
  public:
    // "appName", "appVersion", "packageName", "buildNumber".
    QMap<QString, QString> getAppInfo() const;
    // "brand", "model", "os", "osVersion": always empty.
    QMap<QString, QString> getDeviceInfo() const;
};

}  // namespace core
