#pragma once

#include <QCoroTask>
#include <optional>

#include "dashboard/data/models/search_order/search_order_model.h"

namespace dashboard {

// A customer's purchases in the client firm's sales system, by phone number and brand,
// optionally narrowed by a free text. Failures reach the caller as they were raised.
class SearchOrderRepository {
  public:
    virtual ~SearchOrderRepository() = default;

    virtual QCoro::Task<SearchOrderModel> getSearchOrder(
        QString brand, qint64 page, QString phone,
        std::optional<QString> searchTerm = std::nullopt) = 0;
};

}  // namespace dashboard
