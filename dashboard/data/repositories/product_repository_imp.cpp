#include "dashboard/data/repositories/product_repository_imp.h"

#include "dashboard/data/remote/clients/product/product_client.h"

namespace dashboard {

ProductRepositoryImp::ProductRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<Product>> ProductRepositoryImp::getProductList(
    std::optional<qint64> idCategory, int page, std::optional<QString> keyword) {
    const auto client = _api.client<ProductClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), qint64(page));
    if (idCategory)
        query.add(QStringLiteral("id_category"), *idCategory);
    else
        query.addBare(QStringLiteral("id_category"));
    if (keyword)
        query.add(QStringLiteral("keyword"), *keyword);
    else
        query.addBare(QStringLiteral("keyword"));
    co_return co_await client.getProductList(std::move(query));
}

}  // namespace dashboard
