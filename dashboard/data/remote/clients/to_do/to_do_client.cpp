#include "dashboard/data/remote/clients/to_do/to_do_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

TodoClient::TodoClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<TodoModel> TodoClient::getTodo(foundation::net::QueryParams query) const {
    return core::rest::fetch<TodoModel>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/v2/to-do/index"), std::move(query)));
}

}  // namespace dashboard
