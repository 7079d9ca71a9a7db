#pragma once

#include <QCoroTask>
#include <vector>

#include "core/data/models/address.h"

namespace core {

// The address lists of the customer forms. Every operation raises only the
// AppException family; an answer without "data" is a failure.
class CommonRepository {
  public:
    virtual ~CommonRepository() = default;

    virtual QCoro::Task<std::vector<Country>> getCountries() = 0;
    virtual QCoro::Task<std::vector<Province>> getProvinces() = 0;
    virtual QCoro::Task<std::vector<District>> getDistricts(qint64 provinceId) = 0;
    virtual QCoro::Task<std::vector<Ward>> getWards(qint64 districtId) = 0;
};

}  // namespace core
