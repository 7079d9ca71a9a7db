/*
 * Turns each booking request into one call on a BookingClient made for that call, so a changed
 * server domain takes effect at the next request. The reads chain by id: a restaurant from
 * getRestaurants selects its halls, and a hall with a time selects its tables. The lookups and the
 * creation unwrap the answer with dataOf, while the list keeps its envelope.
 */
#include "dashboard/data/repositories/booking_repository_imp.h"

#include "core/data/remote/clients/rest_call.h"
#include "dashboard/data/remote/clients/booking/booking_client.h"
#include "dashboard/data/repositories/contract_repository_imp.h"

namespace dashboard {

using core::rest::dataOf;

BookingRepositoryImp::BookingRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<Booking>> BookingRepositoryImp::getBookingList(
    qint64 page, std::optional<QString> keyword) {
    const auto client = _api.client<BookingClient>();
    // No value for store_code, from_date or to_date reaches this method, so their keys go bare.
    auto query = keywordPageQuery(page, keyword, {"store_code", "from_date", "to_date"});
    co_return co_await client.getBookingList(std::move(query));
}

QCoro::Task<std::vector<Restaurant>> BookingRepositoryImp::getRestaurants() {
    const auto client = _api.client<BookingClient>();
    co_return dataOf((co_await client.getRestaurants()).data);
}

QCoro::Task<std::vector<core::IdName>> BookingRepositoryImp::getStatuses() {
    const auto client = _api.client<BookingClient>();
    co_return dataOf((co_await client.getStatuses()).data);
}

QCoro::Task<std::vector<Hall>> BookingRepositoryImp::getHalls(QString restaurantId) {
    const auto client = _api.client<BookingClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id"), restaurantId);
    co_return dataOf((co_await client.getHalls(std::move(query))).data);
}

QCoro::Task<std::vector<Table>> BookingRepositoryImp::getTables(qint64 hallId, QString restaurantId,
                                                                QDateTime at) {
    const auto client = _api.client<BookingClient>();
    foundation::net::QueryParams query;
    // The time goes as local wall-clock minutes, with zone and seconds dropped: 11:30:45 UTC on a
    // machine at UTC+7 is sent as "18:30" after the date.
    query.add(QStringLiteral("id_restaurant"), restaurantId)
        .add(QStringLiteral("id_hall"), hallId)
        .add(QStringLiteral("datetime"),
             at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    co_return dataOf((co_await client.getTables(std::move(query))).data);
}

QCoro::Task<Booking> BookingRepositoryImp::createNewBooking(BookingCreatingEntity entity) {
    const auto client = _api.client<BookingClient>();
    auto form = entity.toFormData();
    co_return dataOf((co_await client.createNewBooking(std::move(form))).data);
}

}  // namespace dashboard
