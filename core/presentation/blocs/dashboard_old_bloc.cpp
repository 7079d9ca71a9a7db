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
    const auto* loaded = std::get_if<DashboardOldLoaded>(&state);
    if (!loaded) return std::nullopt;
    keepSecret(brokerPasswordKey(),
               loaded->mqttModel ? loaded->mqttModel->data.password : QString());
    boost::json::object entry;
    entry["dashboard_summary"] =
        loaded->summary ? foundation::json::encode(*loaded->summary) : nullptr;
    entry["daily_tasks"] =
        loaded->dailyTasks ? foundation::json::encode(*loaded->dailyTasks) : nullptr;
    if (loaded->mqttModel) {
        auto mqtt = foundation::json::encode(*loaded->mqttModel).as_object();
        if (auto* data = mqtt.if_contains("data"); data && data->is_object())
            data->get_object().erase("password");
        entry["mqtt_model"] = std::move(mqtt);
    } else {
        entry["mqtt_model"] = nullptr;
    }
    return boost::json::value(std::move(entry));
}

QCoro::Task<> DashboardOldBloc::_onFetch(FetchDashboardOld) {
    const auto alive = guard();
    const DashboardOldData previous = data();
    emit(DashboardOldLoading{previous});
    const bool online = co_await _connectivity->isOnline();
    if (!alive) co_return;
    if (!online) {
        emit(DashboardOldError{previous, QStringLiteral("No internet connection")});
        co_return;
    }

    auto summary = previous.summary;
    try {
        summary = co_await _repository.getDashboardSummary();
    } catch (...) {
        qCDebug(foundation::lcCore).noquote() << "[DashboardSummary] error: " + failureText();
    }
    if (!alive) co_return;

    auto dailyTasks = previous.dailyTasks;
    try {
        dailyTasks = co_await _repository.getDailyTasks(foundation::Clock::instance().now().date());
    } catch (...) {
        qCDebug(foundation::lcCore).noquote() << "[DailyTasks] error: " + failureText();
    }
    if (!alive) co_return;

    auto mqttModel = previous.mqttModel;
    bool mqttFetched = false;
    try {
        mqttModel = co_await _repository.getConfigMqtt();
        mqttFetched = true;
    } catch (...) {
        qCDebug(foundation::lcCore).noquote() << "[MqttModel] error: " + failureText();
    }
    if (!alive) co_return;
    if (mqttFetched) emit(DashboardOldLoaded{{data().summary, data().dailyTasks, mqttModel}});
    emit(DashboardOldLoaded{{summary, dailyTasks, mqttModel}});
}

void DashboardOldBloc::_onClear(ClearDashboardOldSecrets) {
    keepSecret(brokerPasswordKey(), QString());
    foundation::PersistedStateStore::instance().remove(kTypeName);
}

}  // namespace core
