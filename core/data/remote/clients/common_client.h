#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/models/address.h"
#include "core/data/models/base_list_response.h"

namespace foundation::net {
class HttpClient;
}

namespace core {

// The address lists of the customer forms.
class CommonClient {
  public:
    CommonClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<BaseListResponse<Country>> getCountries() const;
    QCoro::Task<BaseListResponse<Province>> getProvinces() const;
    // Query "id_province".
    QCoro::Task<BaseListResponse<District>> getDistricts(qint64 provinceId) const;
    // Query "id_district".
    QCoro::Task<BaseListResponse<Ward>> getWards(qint64 districtId) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace core
