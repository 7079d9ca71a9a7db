#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>

#include "core/services/log/error_log_settings.h"
#include "core/services/log/error_report.h"

namespace foundation::net {
class MediaClient;
}

namespace core {

// Posts error reports to the remote log endpoint on the app's media client (no
// session credentials, only the report's own Authorization header). One request per report: no
// queue, no retry. Never raises and never logs through the Logger, so a failed report causes no
// other.
class ApiService : public QObject {
    Q_OBJECT

  public:
    explicit ApiService(ErrorLogSettings settings, QObject* parent = nullptr);
    // Over `client` in place of the app's media client.
    ApiService(ErrorLogSettings settings, std::shared_ptr<foundation::net::MediaClient> client,
               QObject* parent = nullptr);

    const ErrorLogSettings& settings() const { return _settings; }

    // Completes when the endpoint answered or the request failed; a report that
    // cannot be sent (unusable settings) completes at once. Returns the HTTP status,
    // or 0 when nothing was answered.
    QCoro::Task<int> sendLog(ErrorReport report);

  private:
    ErrorLogSettings _settings;
    std::shared_ptr<foundation::net::MediaClient> _client;
    bool _warned = false;
};

}  // namespace core
