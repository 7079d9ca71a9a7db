/*
 * Declares a client with a single read call, whose answer pairs check-in records with a paging
 * record.
 */
#pragma once

#include <QCoroTask>

#include "core/data/models/meta_list_response.h"
#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/check_in/check_in.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The staff check-in log endpoint ("/check-in").
class CheckInClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;
    // Paging and filters are up to the caller, through the query.
    QCoro::Task<core::MetaListResponse<CheckIn>> getCheckInList(
        foundation::net::QueryParams query) const;
};

}  // namespace dashboard
