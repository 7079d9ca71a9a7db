#pragma once

#include <QDateTime>
#include <exception>
#include <variant>
#include <vector>

#include "dashboard/domain/repositories/booking_repository.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// The pick lists of the reservation form; every state carries all four.
struct BookingItemsData {
    std::vector<Restaurant> restaurants;
    std::vector<Hall> halls;    // of the restaurant asked last
    std::vector<Table> tables;  // of the hall and time asked last
    std::vector<core::IdName> statuses;
    bool operator==(const BookingItemsData&) const = default;
};
struct BookingItemsInitial : BookingItemsData {
    bool operator==(const BookingItemsInitial&) const = default;
};
struct BookingItemsLoading : BookingItemsData {
    bool operator==(const BookingItemsLoading&) const = default;
};
struct BookingItemsLoaded : BookingItemsData {
    bool operator==(const BookingItemsLoaded&) const = default;
};
struct BookingItemsError : BookingItemsData {
    std::exception_ptr error;
    bool operator==(const BookingItemsError&) const = default;
};
using BookingItemsState =
    std::variant<BookingItemsInitial, BookingItemsLoading, BookingItemsLoaded, BookingItemsError>;

// Statuses, then restaurants.
struct GetBookingItemsEvent {
    bool operator==(const GetBookingItemsEvent&) const = default;
};
struct GetHallEvent {
    QString restaurantId;
    bool operator==(const GetHallEvent&) const = default;
};
struct GetTableEvent {
    QString restaurantId;
    qint64 hallId = -1;
    QDateTime dateTime;
    bool operator==(const GetTableEvent&) const = default;
};
// Halls and tables dropped at once (the form leaving).
struct RefreshBookingItemsEvent {
    bool operator==(const RefreshBookingItemsEvent&) const = default;
};
// Sign-out: back to nothing, every answer on its way dropped.
struct ResetBookingItemsEvent {
    bool operator==(const ResetBookingItemsEvent&) const = default;
};
using BookingItemsEvent = std::variant<GetBookingItemsEvent, GetHallEvent, GetTableEvent,
                                       RefreshBookingItemsEvent, ResetBookingItemsEvent>;

// The reservation form's choices. Halls answer the restaurant asked last and tables
// the hall and time asked last: an answer to an earlier question is dropped. Nothing
// is stored.
class BookingItemsBloc : public foundation::Bloc<BookingItemsEvent, BookingItemsState> {
    Q_OBJECT

  public:
    explicit BookingItemsBloc(BookingRepository& repository, QObject* parent = nullptr);

    const BookingItemsData& data() const;

  private:
    QCoro::Task<> _getItems(GetBookingItemsEvent event);
    QCoro::Task<> _getHalls(GetHallEvent event);
    QCoro::Task<> _getTables(GetTableEvent event);
    void _refresh(RefreshBookingItemsEvent event);
    void _reset(ResetBookingItemsEvent event);

    BookingRepository& _repository;
    foundation::Generation _halls;   // a new restaurant, a refresh or a reset
    foundation::Generation _tables;  // any newer question about tables
};

}  // namespace dashboard
