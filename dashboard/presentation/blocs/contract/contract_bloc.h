#pragma once

#include "dashboard/domain/repositories/contract_repository.h"
#include "dashboard/presentation/blocs/dashboard_list/dashboard_list_bloc.h"

namespace dashboard {

// The contract list: the dashboard list holder over the contract repository, stored
// as "ContractBloc" with its rows under "contracts".
struct ContractListSpec {
    using Record = Contract;
    using Repository = ContractRepository;
    static constexpr std::string_view kTypeName = "ContractBloc";
    static constexpr const char* kListKey = "contracts";
    static constexpr bool kLargeList = true;
    static qint64 keyOf(const Contract& c) { return c.id; }
    static QCoro::Task<core::MetaListResponse<Contract>> fetch(ContractRepository& r, int page,
                                                               QString keyword) {
        co_return co_await r.getContractList(page, user_interface::searchOf(keyword));
    }
};
using ContractBloc = DashboardListBloc<ContractListSpec>;
using GetContractsEvent = GetListEvent<ContractListSpec>;
using RefreshContractsEvent = RefreshListEvent<ContractListSpec>;
using SearchContractsEvent = SearchListEvent<ContractListSpec>;
using ResetContractsEvent = ResetListEvent<ContractListSpec>;
using ContractInitial = ListInitial<ContractListSpec>;
using ContractLoading = ListLoading<ContractListSpec>;
using ContractLoaded = ListLoaded<ContractListSpec>;
using ContractRefreshing = ListRefreshing<ContractListSpec>;
using ContractError = ListError<ContractListSpec>;
using SearchContractLoading = SearchListLoading<ContractListSpec>;
using SearchContractLoaded = SearchListLoaded<ContractListSpec>;
using SearchContractError = SearchListError<ContractListSpec>;

}  // namespace dashboard
