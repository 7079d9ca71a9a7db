#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/models/address.h"
#include "core/data/models/base_list_response.h"
#include "core/data/remote/clients/endpoint.h"

namespace core {

// The address lists of the customer forms.
class CommonClient : public rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<BaseListResponse<Country>> getCountries() const;
    QCoro::Task<BaseListResponse<Province>> getProvinces() const;
    // Query "id_province".
    QCoro::Task<BaseListResponse<District>> getDistricts(qint64 provinceId) const;
    // Query "id_district".
    QCoro::Task<BaseListResponse<Ward>> getWards(qint64 districtId) const;
};

}  // namespace core
