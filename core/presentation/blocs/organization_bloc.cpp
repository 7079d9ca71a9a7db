#include "core/presentation/blocs/organization_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"

namespace core {

OrganizationBloc::OrganizationBloc(OrganizationRepository& repository, QObject* parent)
    : PersistedBloc(OrganizationInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&OrganizationBloc::_onFetch);
    on(&OrganizationBloc::_onReset);
}

const OrganizationModel& OrganizationBloc::organization() const {
    return std::visit([](const auto& s) -> const OrganizationModel& { return s.organization; },
                      state());
}

std::optional<OrganizationState> OrganizationBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    const auto* value = entry ? entry->if_contains("organization") : nullptr;
    if (!value || value->is_null()) return std::nullopt;
    return OrganizationLoaded{foundation::json::decode<OrganizationModel>(*value)};
}

std::optional<boost::json::value> OrganizationBloc::toJson(const OrganizationState& state) {
    const auto* loaded = std::get_if<OrganizationLoaded>(&state);
    if (!loaded) return std::nullopt;
    boost::json::object entry;
    entry["organization"] = foundation::json::encode(loaded->organization);
    return boost::json::value(std::move(entry));
}

QCoro::Task<> OrganizationBloc::_onFetch(FetchOrganization) {
    const auto session = sessionTicket();
    // Only the latest fetch decides: an earlier one that ends later is dropped.
    const quint64 fetch = ++_fetches;
    emit(OrganizationLoading{organization()});
    try {
        const OrganizationModel fetched = co_await _repository.getOrganization();
        if (session && fetch == _fetches) emit(OrganizationLoaded{fetched});
    } catch (...) {
        const QString text = failureText(std::current_exception());
        if (session && fetch == _fetches) emit(OrganizationError{{}, text});
    }
}

void OrganizationBloc::_onReset(ResetOrganization) {
    ++_fetches;
    endSession();
    emit(OrganizationInitial{});
    // The initial state writes nothing: the entry is taken out.
    foundation::PersistedStateStore::instance().remove(kTypeName);
}

}  // namespace core

#include "moc_organization_bloc.cpp"
