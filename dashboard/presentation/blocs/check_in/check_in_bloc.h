/*
 * Supplies DashboardListBloc with what it needs for check-ins at compile time: record type,
 * repository, stored names, record key and page fetch. All its functions are static, so the spec
 * carries no state. The aliases tie the generic events and states to this spec, which makes them
 * distinct types from those of a list with another spec.
 */
#pragma once

#include "dashboard/domain/repositories/check_in_repository.h"
#include "dashboard/presentation/blocs/dashboard_list/dashboard_list_bloc.h"

namespace dashboard {

// The staff check-in log: the dashboard list holder over the check-in repository,
// stored as "CheckInBloc" with its rows under "checkIns".
struct CheckInListSpec {
    using Record = CheckIn;
    using Repository = CheckInRepository;
    static constexpr std::string_view kTypeName = "CheckInBloc";
    static constexpr const char* kListKey = "checkIns";
    static constexpr bool kLargeList = true;
    static qint64 keyOf(const CheckIn& c) { return c.id; }
    // The keyword is taken by value so that it lives in the coroutine frame; the repository is
    // only referenced and must outlive the awaited call.
    static QCoro::Task<core::MetaListResponse<CheckIn>> fetch(CheckInRepository& r, int page,
                                                              QString keyword) {
        co_return co_await r.getCheckInList(page, user_interface::searchOf(keyword));
    }
};
using CheckInBloc = DashboardListBloc<CheckInListSpec>;
using GetCheckInsEvent = GetListEvent<CheckInListSpec>;
using RefreshCheckInsEvent = RefreshListEvent<CheckInListSpec>;
using SearchCheckInsEvent = SearchListEvent<CheckInListSpec>;
using ResetCheckInsEvent = ResetListEvent<CheckInListSpec>;
using CheckInInitial = ListInitial<CheckInListSpec>;
using CheckInLoading = ListLoading<CheckInListSpec>;
using CheckInLoaded = ListLoaded<CheckInListSpec>;
using CheckInRefreshing = ListRefreshing<CheckInListSpec>;
using CheckInError = ListError<CheckInListSpec>;
using SearchCheckInLoading = SearchListLoading<CheckInListSpec>;
using SearchCheckInLoaded = SearchListLoaded<CheckInListSpec>;
using SearchCheckInError = SearchListError<CheckInListSpec>;

}  // namespace dashboard
