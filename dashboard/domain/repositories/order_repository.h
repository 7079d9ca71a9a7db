#pragma once

#include <QCoroTask>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/order/order.h"
#include "dashboard/domain/entities/order/order_creating.h"

namespace dashboard {

// A creation the server answered with "success": false; the text is its first error.
class OrderRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The sales orders of the signed-in server: a page of the list (optionally searched),
// the order form's three choice lists, and the creation. Failures reach the caller as
// they were raised.
class OrderRepository {
  public:
    virtual ~OrderRepository() = default;

    virtual QCoro::Task<core::MetaListResponse<Order>> getOrderList(
        qint64 page, std::optional<QString> keyword = std::nullopt) = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getCategories() = 0;
    virtual QCoro::Task<std::vector<StoreOrder>> getStores() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getPayments() = 0;
    virtual QCoro::Task<Order> createAnOrder(OrderCreatingEntity entity) = 0;
};

}  // namespace dashboard
