#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/organization/organization_model.h"

namespace foundation::net {
class HttpClient;
}

namespace core {

class OrganizationClient {
  public:
    OrganizationClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<OrganizationModel> getOrganization() const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace core
