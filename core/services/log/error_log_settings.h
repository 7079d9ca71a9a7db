#pragma once

#include <QString>
#include <QUrl>

namespace core {

// Where error reports go: installation settings, never part of the source.
//
//   PELM_ERROR_LOG_URL    the endpoint, an https:// address (path "/apiv2/log/send")
//   PELM_ERROR_LOG_TOKEN  its access token (letters and digits)
//
// Both are read from the environment, else from the [errorLog] group (keys "url"
// and "token") of the file named by PELM_SETTINGS_FILE, else of "installation.ini"
// in the application's configuration folder. Without both, or with an address
// that is not https or a token with other characters, reports are not sent.
struct ErrorLogSettings {
    QUrl endpoint;
    QString token;

    bool isUsable() const;
    // Why the settings are not usable, for one log line (never the token).
    QString problem() const;

    static ErrorLogSettings fromInstallation();
};

}  // namespace core
