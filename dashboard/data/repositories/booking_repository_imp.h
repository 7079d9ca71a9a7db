/*
 * Implements the booking interface on top of an ApiSource, its only state, from which each method
 * obtains its client.
 */
#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/booking_repository.h"

namespace dashboard {

// Reservations over the stored server (the domain is read for every request).
class BookingRepositoryImp : public BookingRepository {
  public:
    // Without an argument the source comes from the locator at construction, so whatever the
    // locator needs must be in place by then; passing a source avoids that.
    explicit BookingRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());

    QCoro::Task<core::MetaListResponse<Booking>> getBookingList(
        qint64 page, std::optional<QString> keyword) override;
    QCoro::Task<std::vector<Restaurant>> getRestaurants() override;
    QCoro::Task<std::vector<core::IdName>> getStatuses() override;
    QCoro::Task<std::vector<Hall>> getHalls(QString restaurantId) override;
    QCoro::Task<std::vector<Table>> getTables(qint64 hallId, QString restaurantId,
                                              QDateTime at) override;
    QCoro::Task<Booking> createNewBooking(BookingCreatingEntity entity) override;

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
