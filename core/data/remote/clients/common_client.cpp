/*
 * Fetches the address lists level by level: countries and provinces need no input, districts need
 * a province id and wards need a district id. Each method only names a path and an answer type and
 * leaves sending and decoding to the base class.
 */
#include "core/data/remote/clients/common_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

QCoro::Task<BaseListResponse<Country>> CommonClient::getCountries() const {
    return _get<BaseListResponse<Country>>(QStringLiteral("/v2/address/get-countries"));
}

QCoro::Task<BaseListResponse<Province>> CommonClient::getProvinces() const {
    return _get<BaseListResponse<Province>>(QStringLiteral("/v2/address/get-provinces"));
}

QCoro::Task<BaseListResponse<District>> CommonClient::getDistricts(qint64 provinceId) const {
    foundation::net::QueryParams query;
    // The id comes from a row of getProvinces(): for province 12 the query holds id_province=12.
    query.add(QStringLiteral("id_province"), provinceId);
    return _get<BaseListResponse<District>>(QStringLiteral("/v2/address/get-districts"),
                                            std::move(query));
}

QCoro::Task<BaseListResponse<Ward>> CommonClient::getWards(qint64 districtId) const {
    foundation::net::QueryParams query;
    // Takes a district id, not a province id.
    query.add(QStringLiteral("id_district"), districtId);
    return _get<BaseListResponse<Ward>>(QStringLiteral("/v2/address/get-wards"), std::move(query));
}

}  // namespace core
