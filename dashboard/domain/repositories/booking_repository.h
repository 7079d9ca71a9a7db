#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <optional>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/booking/booking.h"
#include "dashboard/domain/entities/booking/booking_creating.h"

namespace dashboard {

// Restaurant and event reservations: the list, the form's pick lists and creation.
class BookingRepository {
  public:
    virtual ~BookingRepository() = default;
    virtual QCoro::Task<core::MetaListResponse<Booking>> getBookingList(
        qint64 page, std::optional<QString> keyword) = 0;
    virtual QCoro::Task<std::vector<Restaurant>> getRestaurants() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getStatuses() = 0;
    virtual QCoro::Task<std::vector<Hall>> getHalls(QString restaurantId) = 0;
    // The tables of the hall free at `at` (local time).
    virtual QCoro::Task<std::vector<Table>> getTables(qint64 hallId, QString restaurantId,
                                                      QDateTime at) = 0;
    virtual QCoro::Task<Booking> createNewBooking(BookingCreatingEntity entity) = 0;
};

}  // namespace dashboard
