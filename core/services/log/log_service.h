#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "core/services/log/api_service.h"
#include "core/services/log/device_info_service.h"
#include "foundation/log/logger.h"

namespace core {

// The logger's observer of the remote error log: a debug line for every record,
// and a report for every error and exception record, sent without waiting.
class LogService : public foundation::LogObserver {
  public:
    explicit LogService(ApiService* api, DeviceInfoService device = {});

    void onLog(const foundation::LogRecord& record) override;
    void onError(const foundation::LogRecord& record) override;
    void onException(const foundation::LogRecord& record) override;

    // Called with every report as it is handed to the ApiService (diagnostics, tests).
    std::function<void(const ErrorReport&)> onReport;

  private:
    void _send(const foundation::LogRecord& record);

    QPointer<ApiService> _api;
    DeviceInfoService _device;
};

}  // namespace core
