/*
 * Reads the endpoint and token of the error log and decides whether they can be used.
 * fromInstallation only gathers and trims the values; problem() checks them in order and returns
 * the first reason against them, and isUsable() tests that this text is empty.
 */
#include "core/services/log/error_log_settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace core {

namespace {

bool isPlainToken(const QString& token) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]+$"));
    return re.match(token).hasMatch();
}

// A path named in the environment wins even when no file exists there; installation.ini is not
// tried after it.
QString settingsFile() {
    const QString named = qEnvironmentVariable("PELM_SETTINGS_FILE");
    if (!named.isEmpty()) return named;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("installation.ini"));
}

}  // namespace

bool ErrorLogSettings::isUsable() const { return problem().isEmpty(); }

QString ErrorLogSettings::problem() const {
    if (endpoint.isEmpty() || token.isEmpty())
        return QStringLiteral("the error log endpoint or its token is not configured");
    if (!endpoint.isValid() || endpoint.scheme() != QLatin1String("https") ||
        endpoint.host().isEmpty())
        return QStringLiteral("the error log endpoint is not an https address");
    if (!isPlainToken(token))
        return QStringLiteral("the error log token holds other characters than letters and digits");
    return {};
}

ErrorLogSettings ErrorLogSettings::fromInstallation() {
    ErrorLogSettings settings;
    QString url = qEnvironmentVariable("PELM_ERROR_LOG_URL");
    QString token = qEnvironmentVariable("PELM_ERROR_LOG_TOKEN");
    // Each value falls back on its own: with the URL in the environment and no token there, only
    // the token comes from the file.
    if (url.isEmpty() || token.isEmpty()) {
        const QString file = settingsFile();
        if (QFileInfo::exists(file)) {
            QSettings ini(file, QSettings::IniFormat);
            if (url.isEmpty()) url = ini.value(QStringLiteral("errorLog/url")).toString();
            if (token.isEmpty()) token = ini.value(QStringLiteral("errorLog/token")).toString();
        }
    }
    // StrictMode refuses a malformed address instead of repairing it, so problem() rejects it
    // later.
    settings.endpoint = QUrl(url.trimmed(), QUrl::StrictMode);
    settings.token = token.trimmed();
    return settings;
}

}  // namespace core
