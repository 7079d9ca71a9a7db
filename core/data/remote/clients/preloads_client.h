#pragma once

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <boost/json/object.hpp>
#include <memory>
#include <optional>

#include "core/data/models/base_list_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/daily_tasks.h"
#include "core/data/models/dashboard_summary.h"
#include "core/data/models/mqtt_model.h"
#include "core/data/models/preset.h"
#include "core/data/models/setting.h"
#include "core/data/models/sip_account.h"
#include "core/data/remote/clients/endpoint.h"

namespace core {

// The REST endpoints of the preloads and the dashboard summary, on one base
// address ("https://" + domain + "/apiv2"). A cheap value: copy it into the
// coroutine that uses it.
class PreloadsClient : public rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    // The account object itself; nothing for an empty body or a JSON null.
    QCoro::Task<std::optional<SipAccount>> getSipAccount() const;
    QCoro::Task<void> registerToken(boost::json::object body) const;
    QCoro::Task<BaseListResponse<Preset>> getPresets() const;
    QCoro::Task<BaseResponse<Setting>> getCallSetting() const;
    QCoro::Task<BaseResponse<DnD>> updateDnDStatus(int enable) const;
    QCoro::Task<BaseResponse<Setting>> updateForwardCallStatus(boost::json::object body) const;
    QCoro::Task<BaseResponse<DashboardSummary>> getDashboardSummary() const;
    // Query "date_from" = the date as "yyyy-MM-dd".
    QCoro::Task<BaseResponse<DailyTasks>> getDailyTasks(QDate date) const;
    QCoro::Task<MqttModel> getConfigMqtt() const;
};

}  // namespace core
