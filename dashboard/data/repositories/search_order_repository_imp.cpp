#include "dashboard/data/repositories/search_order_repository_imp.h"

#include "dashboard/data/remote/clients/search_order/search_order_client.h"

namespace dashboard {

SearchOrderRepositoryImp::SearchOrderRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

foundation::net::QueryParams SearchOrderRepositoryImp::query(
    const QString& brand, qint64 page, const QString& phone,
    const std::optional<QString>& searchTerm) {
    foundation::net::QueryParams q;
    q.addFormText(QStringLiteral("phone"), phone);
    q.addFormText(QStringLiteral("brand"), brand);
    if (searchTerm)
        q.addFormText(QStringLiteral("searchTerm"), *searchTerm);
    else
        q.addBare(QStringLiteral("searchTerm"));
    q.add(QStringLiteral("page"), page);
    return q;
}

QCoro::Task<SearchOrderModel> SearchOrderRepositoryImp::getSearchOrder(
    QString brand, qint64 page, QString phone, std::optional<QString> searchTerm) {
    const auto client = _api.client<SearchOrderClient>();
    co_return co_await client.getSearchOrder(query(brand, page, phone, searchTerm));
}

}  // namespace dashboard
