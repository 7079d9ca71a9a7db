#include "core/data/remote/clients/common_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

CommonClient::CommonClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<BaseListResponse<Country>> CommonClient::getCountries() const {
    return rest::fetch<BaseListResponse<Country>>(
        _http, rest::get(_baseUrl, QStringLiteral("/v2/address/get-countries")));
}

QCoro::Task<BaseListResponse<Province>> CommonClient::getProvinces() const {
    return rest::fetch<BaseListResponse<Province>>(
        _http, rest::get(_baseUrl, QStringLiteral("/v2/address/get-provinces")));
}

QCoro::Task<BaseListResponse<District>> CommonClient::getDistricts(qint64 provinceId) const {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_province"), provinceId);
    return rest::fetch<BaseListResponse<District>>(
        _http, rest::get(_baseUrl, QStringLiteral("/v2/address/get-districts"), std::move(query)));
}

QCoro::Task<BaseListResponse<Ward>> CommonClient::getWards(qint64 districtId) const {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_district"), districtId);
    return rest::fetch<BaseListResponse<Ward>>(
        _http, rest::get(_baseUrl, QStringLiteral("/v2/address/get-wards"), std::move(query)));
}

}  // namespace core
