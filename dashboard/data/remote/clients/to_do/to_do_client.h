#pragma once

#include <QCoroTask>
#include <memory>

#include "dashboard/data/models/to_do/to_do_model.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// The to-do endpoint "/v2/to-do/index"; the answer is the page itself.
class TodoClient {
  public:
    TodoClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<TodoModel> getTodo(foundation::net::QueryParams query) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace dashboard
