#pragma once

#include <QCoroTask>
#include <memory>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/check_in/check_in.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// The staff check-in log endpoint ("/check-in").
class CheckInClient {
  public:
    CheckInClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);
    QCoro::Task<core::MetaListResponse<CheckIn>> getCheckInList(
        foundation::net::QueryParams query) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace dashboard
