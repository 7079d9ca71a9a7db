#pragma once

#include <QCoroTask>

#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/to_do/to_do_model.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The to-do endpoint "/v2/to-do/index"; the answer is the page itself.
class TodoClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<TodoModel> getTodo(foundation::net::QueryParams query) const;
};

}  // namespace dashboard
