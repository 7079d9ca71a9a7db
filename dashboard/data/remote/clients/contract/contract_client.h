#pragma once

#include <QCoroTask>
#include <memory>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/contract/contract.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// The contract list endpoint ("/v2/contract/index").
class ContractClient {
  public:
    ContractClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);
    QCoro::Task<core::MetaListResponse<Contract>> getContractList(
        foundation::net::QueryParams query) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace dashboard
