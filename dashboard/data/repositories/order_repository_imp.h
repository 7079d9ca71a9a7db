#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/order_repository.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The sales orders over the stored server (the domain read for every request).
class OrderRepositoryImp : public OrderRepository {
  public:
    explicit OrderRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());

    // {"page": page, "keyword": keyword}, the keyword bare when there is none.
    static foundation::net::QueryParams listQuery(qint64 page,
                                                  const std::optional<QString>& keyword);

    QCoro::Task<core::MetaListResponse<Order>> getOrderList(
        qint64 page, std::optional<QString> keyword = std::nullopt) override;
    QCoro::Task<std::vector<core::IdName>> getCategories() override;
    QCoro::Task<std::vector<StoreOrder>> getStores() override;
    QCoro::Task<std::vector<core::IdName>> getPayments() override;
    QCoro::Task<Order> createAnOrder(OrderCreatingEntity entity) override;

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
