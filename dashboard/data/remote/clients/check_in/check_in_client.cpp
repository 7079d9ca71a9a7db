/*
 * Fetches a page of check-in records by passing the caller's query unchanged to the inherited
 * _get.
 */
#include "dashboard/data/remote/clients/check_in/check_in_client.h"

namespace dashboard {

QCoro::Task<core::MetaListResponse<CheckIn>> CheckInClient::getCheckInList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<CheckIn>>(QStringLiteral("/check-in"), std::move(query));
}

}  // namespace dashboard
