#include "dashboard/data/remote/clients/check_in/check_in_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

CheckInClient::CheckInClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<core::MetaListResponse<CheckIn>> CheckInClient::getCheckInList(
    foundation::net::QueryParams query) const {
    return core::rest::fetch<core::MetaListResponse<CheckIn>>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/check-in"), std::move(query)));
}

}  // namespace dashboard
