#include "core/presentation/blocs/personal_dashboard_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "core/services/json_preference.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"

namespace core {

namespace {
const QString perDashboardKey = QStringLiteral("perDashboard");
}

PersonalDashboardBloc::PersonalDashboardBloc(PersonalDashboardRepository& repository,
                                             std::shared_ptr<Connectivity> connectivity,
                                             QObject* parent)
    : PersistedBloc(PersonalDashboardInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _connectivity(std::move(connectivity)) {
    on(&PersonalDashboardBloc::_onFetch);
    on(&PersonalDashboardBloc::_onReset);
}

const PersonalDashboard& PersonalDashboardBloc::personalDashboard() const {
    return std::visit([](const auto& s) -> const PersonalDashboard& { return s.personalDashboard; },
                      state());
}

std::optional<PersonalDashboardState> PersonalDashboardBloc::fromJson(
    const boost::json::value& json) {
    const auto* entry = json.if_object();
    const auto* value = entry ? entry->if_contains("personal_dashboard") : nullptr;
    if (!value || value->is_null()) return std::nullopt;
    return PersonalDashboardLoaded{foundation::json::decode<PersonalDashboard>(*value)};
}

std::optional<boost::json::value> PersonalDashboardBloc::toJson(
    const PersonalDashboardState& state) {
    const auto* loaded = std::get_if<PersonalDashboardLoaded>(&state);
    if (!loaded) return std::nullopt;
    boost::json::object entry;
    entry["personal_dashboard"] = foundation::json::encode(loaded->personalDashboard);
    return boost::json::value(std::move(entry));
}

QCoro::Task<> PersonalDashboardBloc::_onFetch(FetchPersonalDashboard) {
    const auto session = sessionTicket();
    emit(PersonalDashboardLoading{});
    const bool online = co_await _connectivity->isOnline();
    if (!session) co_return;
    const auto fromStoredCopy = [this] {
        std::optional<PersonalDashboard> stored;
        try {
            stored = readJsonPreference<PersonalDashboard>(perDashboardKey);
        } catch (...) {
            emit(PersonalDashboardError{{}, failureText(std::current_exception())});
            return;
        }
        if (!stored) {
            // Offline with nothing kept: say so rather than leave the loading state.
            emit(PersonalDashboardError{{}, QStringLiteral("No internet connection")});
            return;
        }
        emit(PersonalDashboardLoaded{*stored});
    };
    try {
        if (online) {
            const PersonalDashboard fetched = co_await _repository.getConfigPersonalDashboard();
            if (!session) co_return;
            storeJsonPreference(perDashboardKey, fetched);
            emit(PersonalDashboardLoaded{fetched});
            co_return;
        }
        fromStoredCopy();
    } catch (...) {
        const auto failure = std::current_exception();
        if (!session) co_return;
        // A server that cannot be reached is as no network: the kept configuration stands in.
        if (online && serverUnreachable(failure))
            fromStoredCopy();
        else
            emit(PersonalDashboardError{{}, failureText(failure)});
    }
}

void PersonalDashboardBloc::_onReset(ResetPersonalDashboard) {
    endSession();
    emit(PersonalDashboardInitial{});
    // Only loaded states are written, so the stored entry and the offline copy go here.
    foundation::PersistedStateStore::instance().remove(kTypeName);
    foundation::Preferences::instance().remove(perDashboardKey);
}

}  // namespace core

#include "moc_personal_dashboard_bloc.cpp"
