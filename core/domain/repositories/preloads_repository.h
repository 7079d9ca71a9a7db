#pragma once

#include <QCoroTask>
#include <QDate>
#include <optional>

#include "core/data/models/base_list_response.h"
#include "core/data/models/daily_tasks.h"
#include "core/data/models/dashboard_summary.h"
#include "core/data/models/mqtt_model.h"
#include "core/data/models/preset.h"
#include "core/data/models/setting.h"
#include "core/data/models/sip_account.h"

namespace core {

// The preloads of the signed-in agent and the dashboard summary. Every operation
// raises only the AppException family.
class PreloadsRepository {
  public:
    virtual ~PreloadsRepository() = default;

    virtual QCoro::Task<std::optional<SipAccount>> getSipAccount() = 0;
    // Registers this device for push messages; does nothing while no push token is stored.
    virtual QCoro::Task<void> registerToken() = 0;
    virtual QCoro::Task<BaseListResponse<Preset>> getPresets() = 0;
    virtual QCoro::Task<std::optional<Setting>> getCallSetting() = 0;
    virtual QCoro::Task<DnD> updateDnDStatus(bool enable) = 0;
    virtual QCoro::Task<Setting> updateForwardCallStatus(bool failOverGsm, QString failOverNumber,
                                                         QString forwardAll,
                                                         QString forwardNoAnswer) = 0;
    virtual QCoro::Task<DashboardSummary> getDashboardSummary() = 0;
    virtual QCoro::Task<DailyTasks> getDailyTasks(QDate date) = 0;
    virtual QCoro::Task<MqttModel> getConfigMqtt() = 0;
};

}  // namespace core
