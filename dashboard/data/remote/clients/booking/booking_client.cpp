/*
 * Sends the reservation calls through the helpers inherited from core::rest::Endpoint. Reads go
 * through _get and name the answer type as the template argument, while a new booking goes through
 * _postForm. Queries and forms are taken by value and moved on, so a caller that still needs its
 * own object passes a copy.
 */
#include "dashboard/data/remote/clients/booking/booking_client.h"

namespace dashboard {

QCoro::Task<core::MetaListResponse<Booking>> BookingClient::getBookingList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<Booking>>("/v2/booking", std::move(query));
}

QCoro::Task<core::BaseListResponse<Restaurant>> BookingClient::getRestaurants() const {
    return _get<core::BaseListResponse<Restaurant>>("/v2/booking/get-restaurants");
}

QCoro::Task<core::BaseListResponse<core::IdName>> BookingClient::getStatuses() const {
    return _get<core::BaseListResponse<core::IdName>>("/v2/booking/get-statuses");
}

QCoro::Task<core::BaseListResponse<Hall>> BookingClient::getHalls(
    foundation::net::QueryParams query) const {
    return _get<core::BaseListResponse<Hall>>("/v2/booking/get-halls", std::move(query));
}

// The path says "get-available-tables": the answer is a choice of tables for the given query and
// not the full table list.
QCoro::Task<core::BaseListResponse<Table>> BookingClient::getTables(
    foundation::net::QueryParams query) const {
    return _get<core::BaseListResponse<Table>>("/v2/booking/get-available-tables",
                                               std::move(query));
}

QCoro::Task<core::BaseResponse<Booking>> BookingClient::createNewBooking(
    foundation::net::MultipartBody form) const {
    return _postForm<core::BaseResponse<Booking>>(QStringLiteral("/v2/booking/create"),
                                                  std::move(form));
}

}  // namespace dashboard
