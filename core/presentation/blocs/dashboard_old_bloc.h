#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "core/data/models/daily_tasks.h"
#include "core/data/models/dashboard_summary.h"
#include "core/data/models/mqtt_model.h"
#include "core/domain/repositories/preloads_repository.h"
#include "core/services/connectivity.h"
#include "foundation/bloc/persisted_bloc.h"

namespace core {

struct DashboardOldData {
    std::optional<DashboardSummary> summary;
    std::optional<DailyTasks> dailyTasks;
    std::optional<MqttModel> mqttModel;
    bool operator==(const DashboardOldData&) const = default;
};

struct DashboardOldInitial : DashboardOldData {
    bool operator==(const DashboardOldInitial&) const = default;
};
struct DashboardOldLoading : DashboardOldData {
    bool operator==(const DashboardOldLoading&) const = default;
};
struct DashboardOldLoaded : DashboardOldData {
    bool operator==(const DashboardOldLoaded&) const = default;
};
struct DashboardOldError : DashboardOldData {
    // "No internet connection", or why the first summary could not be had.
    QString error;
    bool operator==(const DashboardOldError&) const = default;
};

using DashboardOldState =
    std::variant<DashboardOldInitial, DashboardOldLoading, DashboardOldLoaded, DashboardOldError>;

const DashboardOldData& dashboardOldData(const DashboardOldState& state);

struct FetchDashboardOld {
    bool operator==(const FetchDashboardOld&) const = default;
};
// Sign-out: drops the answers of a fetch still running and forgets the broker
// settings (held and stored) and their password; the counters on screen stay
// until the next fetch.
struct ClearDashboardOldSecrets {
    bool operator==(const ClearDashboardOldSecrets&) const = default;
};

using DashboardOldEvent = std::variant<FetchDashboardOld, ClearDashboardOldSecrets>;

// The dashboard counters, today's task chart and the live-event broker settings,
// persisted as "DashboardOldBloc" (loaded states that hold all three only). The
// broker password never goes into that entry: it lives in the secure store and
// is joined back on read.
class DashboardOldBloc
    : public foundation::PersistedBloc<DashboardOldBloc, DashboardOldEvent, DashboardOldState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "DashboardOldBloc";

    explicit DashboardOldBloc(PreloadsRepository& repository,
                              std::shared_ptr<Connectivity> connectivity = Connectivity::system(),
                              QObject* parent = nullptr);

    const DashboardOldData& data() const { return dashboardOldData(state()); }

    static std::optional<DashboardOldState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const DashboardOldState& state);

  protected:
    void _onStateChanged() override;

  private:
    QCoro::Task<> _onFetch(FetchDashboardOld event);
    void _onClear(ClearDashboardOldSecrets event);

    PreloadsRepository& _repository;
    std::shared_ptr<Connectivity> _connectivity;
};

}  // namespace core
