#include "core/presentation/blocs/dashboard_old_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "core/services/secrets.h"
#include "foundation/json/codec.h"
#include "foundation/log/categories.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/time/clock.h"

namespace core {

namespace {

QString failureText() { return AppFailure::of(std::current_exception()).text(); }

}  // namespace

const DashboardOldData& dashboardOldData(const DashboardOldState& state) {
    return std::visit([](const auto& s) -> const DashboardOldData& { return s; }, state);
}

DashboardOldBloc::DashboardOldBloc(PreloadsRepository& repository,
                                   std::shared_ptr<Connectivity> connectivity, QObject* parent)
    : PersistedBloc(DashboardOldInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _connectivity(std::move(connectivity)) {
    on(&DashboardOldBloc::_onFetch);
    on(&DashboardOldBloc::_onClear);
}

void DashboardOldBloc::_onStateChanged() {
    PersistedBloc::_onStateChanged();
    flushState();  // the broker password is in the secure store before anyone reacts
}

std::optional<DashboardOldState> DashboardOldBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    if (!entry) return std::nullopt;
    const auto* summary = entry->if_contains("dashboard_summary");
    const auto* daily = entry->if_contains("daily_tasks");
    const auto* mqtt = entry->if_contains("mqtt_model");
    if (!summary || !summary->is_object() || !daily || !daily->is_object() || !mqtt ||
        !mqtt->is_object())
        return std::nullopt;
    DashboardOldLoaded restored;
    restored.summary = foundation::json::decode<DashboardSummary>(*summary);
    restored.dailyTasks = foundation::json::decode<DailyTasks>(*daily);
    restored.mqttModel = foundation::json::decode<MqttModel>(*mqtt);
    if (restored.mqttModel->data.password.isEmpty())
        restored.mqttModel->data.password = readSecret(brokerPasswordKey());
    return restored;
}

std::optional<boost::json::value> DashboardOldBloc::toJson(const DashboardOldState& state) {
    // Only an entry that restores is written: one with all three records. A fetch
    // that settled on less (the first one of a run whose summary failed) leaves
    // the last good entry, and its broker password, as they are.
    const auto* loaded = std::get_if<DashboardOldLoaded>(&state);
    if (!loaded || !loaded->summary || !loaded->dailyTasks || !loaded->mqttModel)
        return std::nullopt;
    auto mqtt = foundation::json::encode(*loaded->mqttModel).as_object();
    if (auto* data = mqtt.if_contains("data"); data && data->is_object())
        data->get_object().erase("password");
    boost::json::object entry;
    entry["dashboard_summary"] = foundation::json::encode(*loaded->summary);
    entry["daily_tasks"] = foundation::json::encode(*loaded->dailyTasks);
    entry["mqtt_model"] = std::move(mqtt);
    keepSecret(brokerPasswordKey(), loaded->mqttModel->data.password);
    return boost::json::value(std::move(entry));
}

QCoro::Task<> DashboardOldBloc::_onFetch(FetchDashboardOld) {
    const auto session = sessionTicket();
    const DashboardOldData previous = data();
    emit(DashboardOldLoading{previous});
    const bool online = co_await _connectivity->isOnline();
    if (!session) co_return;
    if (!online) {
        emit(DashboardOldError{previous, QStringLiteral("No internet connection")});
        co_return;
    }

    auto summary = previous.summary;
    QString summaryFailure;
    try {
        summary = co_await _repository.getDashboardSummary();
    } catch (...) {
        summaryFailure = failureText();
        qCDebug(foundation::lcCore).noquote() << "[DashboardSummary] error: " + summaryFailure;
    }
    if (!session) co_return;

    auto dailyTasks = previous.dailyTasks;
    try {
        dailyTasks = co_await _repository.getDailyTasks(foundation::Clock::instance().now().date());
    } catch (...) {
        qCDebug(foundation::lcCore).noquote() << "[DailyTasks] error: " + failureText();
    }
    if (!session) co_return;

    auto mqttModel = previous.mqttModel;
    bool mqttFetched = false;
    try {
        mqttModel = co_await _repository.getConfigMqtt();
        mqttFetched = true;
    } catch (...) {
        qCDebug(foundation::lcCore).noquote() << "[MqttModel] error: " + failureText();
    }
    if (!session) co_return;
    if (mqttFetched) emit(DashboardOldLoaded{{data().summary, data().dailyTasks, mqttModel}});
    if (!summary) {
        // No counters at all, not even earlier ones (a failed or misshapen first
        // answer): the fetch failed, and says why.
        emit(DashboardOldError{{summary, dailyTasks, mqttModel}, summaryFailure});
        co_return;
    }
    emit(DashboardOldLoaded{{summary, dailyTasks, mqttModel}});
}

void DashboardOldBloc::_onClear(ClearDashboardOldSecrets) {
    // A fetch still running belongs to the agent who left: its answers are dropped.
    endSession();
    // The broker settings go with the password; the counters stay on screen
    // until the next fetch.
    std::visit(
        [this](auto current) {
            if (!current.mqttModel) return;
            current.mqttModel.reset();
            emit(std::move(current));
        },
        state());
    keepSecret(brokerPasswordKey(), QString());
    foundation::PersistedStateStore::instance().remove(kTypeName);
}

}  // namespace core

#include "moc_dashboard_old_bloc.cpp"
