#pragma once

#include <QHash>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/services/log/api_service.h"
#include "core/services/log/device_info_service.h"
#include "foundation/log/logger.h"

namespace core {

// The logger's observer of the remote error log: a debug line for every record
// (its kind and sizes only, never its text), and a report for every error and
// exception record, sent without waiting.
// Reports are throttled, so that a failure repeating in a loop cannot flood the
// endpoint: the same record (title, message and error, whatever its time) is
// sent once per kRepeatWindowMs, and at most kMaxReportsPerWindow reports leave
// in any such window; what is held back gets only its debug line.
class LogService : public foundation::LogObserver {
  public:
    static constexpr qint64 kRepeatWindowMs = 60'000;
    static constexpr int kMaxReportsPerWindow = 20;

    explicit LogService(ApiService* api, DeviceInfoService device = {});

    void onLog(const foundation::LogRecord& record) override;
    void onError(const foundation::LogRecord& record) override;
    void onException(const foundation::LogRecord& record) override;

    // Called with every report as it is handed to the ApiService (diagnostics, tests).
    std::function<void(const ErrorReport&)> onReport;

  private:
    void _send(const foundation::LogRecord& record);
    // Whether `record` may be reported now; counts it when it may.
    bool _admit(const foundation::LogRecord& record);

    QPointer<ApiService> _api;
    DeviceInfoService _device;
    std::mutex _throttleMutex;         // records may come from any thread
    QHash<QString, qint64> _lastSent;  // record key -> monotonic ms
    std::deque<qint64> _recent;        // monotonic ms of the reports in the window
};

}  // namespace core
