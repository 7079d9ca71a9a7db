#pragma once

#include "core/data/remote/api_source.h"
#include "core/domain/repositories/common_repository.h"

namespace core {

// The address lists on CommonClient, built for every request on the domain stored
// at that moment. Every failure is mapped by ExceptionMapper.
class CommonRepositoryImpl : public CommonRepository {
  public:
    explicit CommonRepositoryImpl(ApiSource api);

    QCoro::Task<std::vector<Country>> getCountries() override;
    QCoro::Task<std::vector<Province>> getProvinces() override;
    QCoro::Task<std::vector<District>> getDistricts(qint64 provinceId) override;
    QCoro::Task<std::vector<Ward>> getWards(qint64 districtId) override;

  private:
    ApiSource _api;
};

}  // namespace core
