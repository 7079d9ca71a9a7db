/*
 * Turns each calling endpoint into a GET request and hands it to the shared REST helper, which
 * yields the typed answer. Parameters arrive as a JSON object and pass through `queryOf`, then
 * `getRequest` adds the path and the Accept header.
 */
#include "calling/data/remote/clients/calling_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/json/lenient.h"
#include "foundation/net/http_client.h"
#include "foundation/net/query_params.h"

namespace calling {

namespace {

// Query values as their text: integers in decimal, flags as true/false, texts as
// they are (the encoder escapes them).
foundation::net::QueryParams queryOf(const boost::json::object& params) {
    // Boost.JSON objects iterate in insertion order, so the parameters keep the order in which the
    // caller set them.
    foundation::net::QueryParams query;
    for (const auto& kv : params) {
        const QString key = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        const boost::json::value& v = kv.value();
        // A string is added directly and a null adds its key without a value. Other kinds go
        // through `textForm`, so {"page": 2, "missed": false} becomes page=2 and missed=false.
        if (const auto* text = v.if_string())
            query.add(key, QString::fromUtf8(text->data(), qsizetype(text->size())));
        else if (v.is_null())
            query.addBare(key);
        else
            query.add(key, QString::fromStdString(foundation::json::textForm(v)));
    }
    return query;
}

foundation::net::HttpRequest getRequest(const QString& base, const char* path,
                                        const boost::json::object& query) {
    auto request = core::rest::get(base, QString::fromLatin1(path), queryOf(query));
    request.setHeader("Accept", "application/json");
    return request;
}

}  // namespace

CallingClient::CallingClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

// This is no coroutine itself: the request is built before the task is returned, so `query` need
// not live until the answer arrives.
QCoro::Task<core::MetaListResponse<MyCall>> CallingClient::getMyCalls(Params query) const {
    return core::rest::fetch<core::MetaListResponse<MyCall>>(
        _http, getRequest(_baseUrl, "/user/sip-account/my-call", query));
}

QCoro::Task<core::BaseListResponse<Contact>> CallingClient::getContactList() const {
    return core::rest::fetch<core::BaseListResponse<Contact>>(
        _http, getRequest(_baseUrl, "/v2/user/sip-account/contact", {}));
}

QCoro::Task<core::CustomerDetailModel1> CallingClient::getCustomerDetail(Params query) const {
    return core::rest::fetch<core::CustomerDetailModel1>(
        _http, getRequest(_baseUrl, "/v2/ob-campaign/get-phonestock", query));
}

}  // namespace calling
