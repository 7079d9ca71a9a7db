#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/product_repository.h"

namespace dashboard {

// On the shared HTTP client, built for every request on the domain stored at that moment
// (core::NoServerDomain when none is). Failures are passed on unchanged.
class ProductRepositoryImp : public ProductRepository {
  public:
    explicit ProductRepositoryImp(core::ApiSource api);

    QCoro::Task<core::MetaListResponse<Product>> getProductList(
        std::optional<qint64> idCategory, int page, std::optional<QString> keyword) override;

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
