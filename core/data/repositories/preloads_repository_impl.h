#pragma once

#include <functional>

#include "core/data/remote/api_source.h"
#include "core/data/remote/clients/preloads_client.h"
#include "core/data/remote/device_info.h"
#include "core/domain/repositories/preloads_repository.h"

namespace core {

// What the push-token registration sends besides the token.
struct PushRegistration {
    // The stored push token ("fCMToken" of the box "GlobalCache"); nothing on the
    // desktop, where no push service hands one out.
    std::function<std::optional<QString>()> pushToken;
    QString appBundleId;
    DeviceInfo device = DeviceInfo::current();
};

// The preloads repository on PreloadsClient. Each request is built on the domain
// stored at that moment; with none stored it fails with UnknownException without
// sending anything. Every failure is mapped by ExceptionMapper.
class PreloadsRepositoryImpl : public PreloadsRepository {
  public:
    PreloadsRepositoryImpl(ApiSource api, PushRegistration push);

    QCoro::Task<std::optional<SipAccount>> getSipAccount() override;
    QCoro::Task<void> registerToken() override;
    QCoro::Task<BaseListResponse<Preset>> getPresets() override;
    QCoro::Task<std::optional<Setting>> getCallSetting() override;
    QCoro::Task<DnD> updateDnDStatus(bool enable) override;
    QCoro::Task<Setting> updateForwardCallStatus(bool failOverGsm, QString failOverNumber,
                                                 QString forwardAll,
                                                 QString forwardNoAnswer) override;
    QCoro::Task<DashboardSummary> getDashboardSummary() override;
    QCoro::Task<DailyTasks> getDailyTasks(QDate date) override;
    QCoro::Task<MqttModel> getConfigMqtt() override;

    // The body of the push-token registration for `token`.
    boost::json::object registrationBody(const std::optional<QString>& token) const;

  private:
    ApiSource _api;
    PushRegistration _push;
};

}  // namespace core
