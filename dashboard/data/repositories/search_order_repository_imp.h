#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/search_order_repository.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The order lookup over the stored server (the domain read for every request). The
// answers hold customer data: nothing of them is logged.
class SearchOrderRepositoryImp : public SearchOrderRepository {
  public:
    explicit SearchOrderRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());

    // phone, brand, searchTerm (bare when absent), page, in this order.
    static foundation::net::QueryParams query(const QString& brand, qint64 page,
                                              const QString& phone,
                                              const std::optional<QString>& searchTerm);

    QCoro::Task<SearchOrderModel> getSearchOrder(
        QString brand, qint64 page, QString phone,
        std::optional<QString> searchTerm = std::nullopt) override;

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
