/*
 * Sends the customer and campaign contact requests, plus the ZNS send on a second client with
 * another base address. Methods build their parameters or body locally and hand them to the base
 * class, which forms the request before returning its task, so those locals need not outlive the
 * call.
 */
#include "core/data/remote/clients/customer_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

QCoro::Task<MetaListResponse<Customer>> CustomerClient::getCustomerList(
    qint64 page, std::optional<QString> keyword) const {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    // An absent keyword leaves the key out; a present but empty one is still added.
    if (keyword) query.add(QStringLiteral("keyword"), *keyword);
    return _get<MetaListResponse<Customer>>(QStringLiteral("/customer"), std::move(query));
}

QCoro::Task<Customer> CustomerClient::getCustomerDetail(qint64 id) const {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id"), id);
    return _get<Customer>(QStringLiteral("/customer/info"), std::move(query));
}

QCoro::Task<BaseResponse<Customer>> CustomerClient::createNewCustomer(
    const CustomerCreatingEntity& entity) const {
    // The encoded value must be a JSON object, because as_object() takes a reference into it.
    const boost::json::value body = foundation::json::encode(entity);
    return _postJson<BaseResponse<Customer>>(QStringLiteral("/v2/customer/create"),
                                             body.as_object());
}

QCoro::Task<BaseListResponse<TypeModel>> CustomerClient::getCustomerTypes() const {
    return _get<BaseListResponse<TypeModel>>(QStringLiteral("/customer/get-types"));
}

// One method serves several lists whose rows have the same shape; the path is appended to the base
// address and is not checked here.
QCoro::Task<BaseListResponse<IdName>> CustomerClient::getIdNames(QString path) const {
    return _get<BaseListResponse<IdName>>(path);
}

// With campaign 7, page 1 and nothing else set, the query holds id_campaign=7 and page=1, then
// keyword, id_store and compaign_user_id bare, and no id_call_result_status.
QCoro::Task<CustomerNewModal> CustomerClient::getCustomerNewList(
    const CustomerListQuery& query) const {
    foundation::net::QueryParams params;
    params.add(QStringLiteral("id_campaign"), query.idCampaign);
    params.add(QStringLiteral("page"), query.page);
    if (query.keyword)
        params.add(QStringLiteral("keyword"), *query.keyword);
    else
        params.addBare(QStringLiteral("keyword"));
    // Both optionals must have the same type, or the braced list does not compile. The keys go out
    // exactly as spelled here.
    for (const auto& [key, value] :
         {std::pair{QStringLiteral("id_store"), query.idStore},
          std::pair{QStringLiteral("compaign_user_id"), query.compaignUserId}}) {
        if (value)
            params.add(key, *value);
        else
            params.addBare(key);
    }
    // Unlike the filters above, this one is left out entirely when absent.
    if (query.idCallResultStatus)
        params.add(QStringLiteral("id_call_result_status"), *query.idCallResultStatus);
    return _get<CustomerNewModal>(QStringLiteral("/v2/ob-campaign/get-phonestocks"),
                                  std::move(params));
}

QCoro::Task<CustomerNewModal> CustomerClient::getZnsCustomer(qint64 page, bool clearCache) const {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    // Sent as a word in both cases, so false is stated and not implied by a missing key.
    query.add(QStringLiteral("clearCache"),
              clearCache ? QStringLiteral("true") : QStringLiteral("false"));
    return _get<CustomerNewModal>(QStringLiteral("/v3/customer/get-customer-zns-connect-list"),
                                  std::move(query));
}

// The id goes out as a JSON number, for example {"id_customer":42}.
QCoro::Task<SendZnsModel> SendZnsClient::sendZns(qint64 idCustomer) const {
    const boost::json::object body{{"id_customer", idCustomer}};
    return _postJson<SendZnsModel>(QStringLiteral("/apisupport/send/customer-zns-connect"), body);
}

}  // namespace core
