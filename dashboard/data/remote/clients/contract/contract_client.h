/*
 * Declares a client with a single read call for contracts; it adds no state to Endpoint, whose
 * constructors it reuses.
 */
#pragma once

#include <QCoroTask>

#include "core/data/models/meta_list_response.h"
#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/contract/contract.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The contract list endpoint ("/v2/contract/index").
class ContractClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;
    // The query is taken by value, so a caller done with it can move it in.
    QCoro::Task<core::MetaListResponse<Contract>> getContractList(
        foundation::net::QueryParams query) const;
};

}  // namespace dashboard
