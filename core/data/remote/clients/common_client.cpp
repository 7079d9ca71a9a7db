#include "core/data/remote/clients/common_client.h"

#include "core/data/remote/clients/rest_call.h"

#include "foundation/net/http_client.h"

namespace core {

CommonClient::CommonClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : m_http(std::move(http)), m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<BaseListResponse<Country>> CommonClient::getCountries() const
{
    auto http = m_http;
    const auto response = co_await http->send(rest::get(m_baseUrl, QStringLiteral("/v2/address/get-countries")));
    co_return rest::decodeObject<BaseListResponse<Country>>(response);
}

QCoro::Task<BaseListResponse<Province>> CommonClient::getProvinces() const
{
    auto http = m_http;
    const auto response = co_await http->send(rest::get(m_baseUrl, QStringLiteral("/v2/address/get-provinces")));
    co_return rest::decodeObject<BaseListResponse<Province>>(response);
}

QCoro::Task<BaseListResponse<District>> CommonClient::getDistricts(qint64 provinceId) const
{
    auto http = m_http;
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_province"), provinceId);
    const auto response =
        co_await http->send(rest::get(m_baseUrl, QStringLiteral("/v2/address/get-districts"), std::move(query)));
    co_return rest::decodeObject<BaseListResponse<District>>(response);
}

QCoro::Task<BaseListResponse<Ward>> CommonClient::getWards(qint64 districtId) const
{
    auto http = m_http;
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_district"), districtId);
    const auto response =
        co_await http->send(rest::get(m_baseUrl, QStringLiteral("/v2/address/get-wards"), std::move(query)));
    co_return rest::decodeObject<BaseListResponse<Ward>>(response);
}

} // namespace core
