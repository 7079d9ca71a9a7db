/*
 * Supplies the string maps that ErrorReport::forRecord reads by key, so a key renamed here leaves
 * its report field empty without any error.
 */
#include "core/services/log/device_info_service.h"

#include <QCoreApplication>

#include "core/config/env.h"

namespace core {

QMap<QString, QString> DeviceInfoService::getAppInfo() const {
    return {
        {QStringLiteral("appName"), QCoreApplication::applicationName()},
        {QStringLiteral("appVersion"), QCoreApplication::applicationVersion()},
        {QStringLiteral("packageName"), Env::appBundleId()},
        {QStringLiteral("buildNumber"), QString()},
    };
}

// The keys are present with empty values, and the report still carries them as empty texts.
QMap<QString, QString> DeviceInfoService::getDeviceInfo() const {
    return {
        {QStringLiteral("brand"), QString()},
        {QStringLiteral("model"), QString()},
        {QStringLiteral("os"), QString()},
        {QStringLiteral("osVersion"), QString()},
    };
}

}  // namespace core
