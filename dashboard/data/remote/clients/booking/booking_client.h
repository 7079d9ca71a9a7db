/*
 * Declares one client for reading reservations, reading the option lists and creating a
 * reservation. The class holds no fields of its own and takes its constructors from Endpoint.
 */
#pragma once

#include <QCoroTask>

#include "core/data/models/base_list_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/booking/booking.h"
#include "foundation/net/multipart_body.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The reservation endpoints under "/v2/booking".
class BookingClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    // A page of bookings with its paging record; the option lists below come in BaseListResponse,
    // which is a different envelope.
    QCoro::Task<core::MetaListResponse<Booking>> getBookingList(
        foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseListResponse<Restaurant>> getRestaurants() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getStatuses() const;
    // Halls and tables depend on a query, unlike restaurants and statuses, which take none.
    QCoro::Task<core::BaseListResponse<Hall>> getHalls(foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseListResponse<Table>> getTables(foundation::net::QueryParams query) const;
    // The caller fills the form completely; no field is added or checked on the way.
    QCoro::Task<core::BaseResponse<Booking>> createNewBooking(
        foundation::net::MultipartBody form) const;
};

}  // namespace dashboard
