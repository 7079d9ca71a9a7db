/*
 * Fetches the confirmation requests, keeps them in a state variant and converts that variant to
 * its stored entry and back. A fetch emits a loading state with the rows at hand, awaits the
 * repository, then emits either the new list or an empty one with an error text. A reset ends the
 * session; a fetch begun before it learns this from its ticket and emits nothing more.
 */
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"

namespace dashboard {

GetConfirmUserBloc::GetConfirmUserBloc(ConfirmUserRepository& repository, QObject* parent)
    : PersistedBloc(GetConfirmUserInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&GetConfirmUserBloc::_onFetch);
    on(&GetConfirmUserBloc::_onReset);
}

const ConfirmUserList& GetConfirmUserBloc::requests() const {
    // The lambda spells out its reference return type because a deduced one would be a copy, and
    // requests() would return a dangling reference.
    return std::visit([](const auto& s) -> const ConfirmUserList& { return s.customerDetail; },
                      state());
}

bool GetConfirmUserBloc::hasRequestFor(qint64 campaignId) const {
    for (const ConfirmUser& request : requests().data)
        if (request.idCampaign == campaignId) return true;
    return false;
}

std::optional<GetConfirmUserState> GetConfirmUserBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    const auto* value = entry ? entry->if_contains("customer_detail") : nullptr;
    // Null is what toJson writes for the initial state, so a reset entry restores nothing.
    if (!value || value->is_null()) return std::nullopt;
    return GetConfirmUserLoaded{foundation::json::decode<ConfirmUserList>(*value)};
}

std::optional<boost::json::value> GetConfirmUserBloc::toJson(const GetConfirmUserState& state) {
    if (std::holds_alternative<GetConfirmUserInitial>(state)) {
        // The reset's state: the entry keeps nothing of the agent who left.
        boost::json::object entry;
        entry["customer_detail"] = nullptr;
        return boost::json::value(std::move(entry));
    }
    const auto* loaded = std::get_if<GetConfirmUserLoaded>(&state);
    if (!loaded) return std::nullopt;
    boost::json::object entry;
    entry["customer_detail"] = foundation::json::encode(loaded->customerDetail);
    return boost::json::value(std::move(entry));
}

QCoro::Task<> GetConfirmUserBloc::_onFetch(FetchConfirmUserList) {
    // Taken before the await, as a ticket taken after it would miss a reset in between.
    const auto session = sessionTicket();
    emit(GetConfirmUserLoading{requests()});
    try {
        ConfirmUserList answer = co_await _repository.getConfirmUser();
        if (!session) co_return;
        emit(GetConfirmUserLoaded{std::move(answer)});
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!session) co_return;
        // A failure drops the rows the loading state still carried, so hasRequestFor() answers
        // false while this state lasts.
        emit(GetConfirmUserError{ConfirmUserList{}, text});
    }
}

void GetConfirmUserBloc::_onReset(ResetConfirmUserList) {
    endSession();
    emit(GetConfirmUserInitial{});
}

}  // namespace dashboard
