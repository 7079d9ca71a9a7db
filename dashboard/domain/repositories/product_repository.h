#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/product/product.h"

namespace dashboard {

// The product catalogue, a page at a time (pages from 1), of one category or all
// (none), optionally by keyword. Failures reach the caller as the HTTP client or the
// decoding raised them.
class ProductRepository {
  public:
    virtual ~ProductRepository() = default;

    virtual QCoro::Task<core::MetaListResponse<Product>> getProductList(
        std::optional<qint64> idCategory, int page, std::optional<QString> keyword = {}) = 0;
};

}  // namespace dashboard
