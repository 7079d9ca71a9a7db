/*
 * Fetches a page of contracts by handing the caller's query to the inherited _get and naming the
 * paged envelope as answer type.
 */
#include "dashboard/data/remote/clients/contract/contract_client.h"

namespace dashboard {

QCoro::Task<core::MetaListResponse<Contract>> ContractClient::getContractList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<Contract>>(QStringLiteral("/v2/contract/index"),
                                                  std::move(query));
}

}  // namespace dashboard
