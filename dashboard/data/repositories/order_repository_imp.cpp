/*
 * Lists orders, loads categories, stores and payments, and creates orders, each through an
 * OrderClient made for that request. The list comes back with its envelope; the three lookups and
 * the created order are unwrapped by dataOf. Creation alone inspects the success flag first and
 * turns a refusal into OrderRefused.
 */
#include "dashboard/data/repositories/order_repository_imp.h"

#include "core/data/remote/clients/rest_call.h"
#include "dashboard/data/remote/clients/order/order_client.h"

namespace dashboard {

using core::rest::dataOf;

OrderRepositoryImp::OrderRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

// Static, so the query can be built without a repository. A keyword that is present but empty
// still takes the addFormText branch; just a missing one is sent bare.
foundation::net::QueryParams OrderRepositoryImp::listQuery(qint64 page,
                                                           const std::optional<QString>& keyword) {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    if (keyword)
        query.addFormText(QStringLiteral("keyword"), *keyword);
    else
        query.addBare(QStringLiteral("keyword"));
    return query;
}

QCoro::Task<core::MetaListResponse<Order>> OrderRepositoryImp::getOrderList(
    qint64 page, std::optional<QString> keyword) {
    const auto client = _api.client<OrderClient>();
    co_return co_await client.getOrderList(listQuery(page, keyword));
}

QCoro::Task<std::vector<core::IdName>> OrderRepositoryImp::getCategories() {
    const auto client = _api.client<OrderClient>();
    auto answer = co_await client.getCategories();
    co_return dataOf(std::move(answer.data));
}

QCoro::Task<std::vector<StoreOrder>> OrderRepositoryImp::getStores() {
    const auto client = _api.client<OrderClient>();
    auto answer = co_await client.getStores();
    co_return dataOf(std::move(answer.data));
}

QCoro::Task<std::vector<core::IdName>> OrderRepositoryImp::getPayments() {
    const auto client = _api.client<OrderClient>();
    auto answer = co_await client.getPayments();
    co_return dataOf(std::move(answer.data));
}

// An answer that says "success": false is a refusal even when it carries an order.
QCoro::Task<Order> OrderRepositoryImp::createAnOrder(OrderCreatingEntity entity) {
    const auto client = _api.client<OrderClient>();
    const boost::json::object body = entity.toJson();
    auto answer = co_await client.createAnOrder(body);
    // An explicit false is needed to refuse; an answer without the flag goes on to dataOf like a
    // successful one.
    if (answer.success && !*answer.success) {
        // This text stays when errors is not an array, is empty or starts with something other
        // than a string; for ["Out of stock", "Closed"] it becomes "Out of stock".
        std::string text = "the server refused the order";
        if (const auto* errors = answer.errors.if_array(); errors && !errors->empty())
            if (const auto* first = errors->front().if_string()) text = std::string(*first);
        throw OrderRefused(text);
    }
    co_return dataOf(std::move(answer.data));
}

}  // namespace dashboard
