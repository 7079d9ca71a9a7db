#pragma once

#include "dashboard/domain/repositories/booking_repository.h"
#include "dashboard/presentation/blocs/dashboard_list/dashboard_list_bloc.h"

namespace dashboard {

// The reservation list: the dashboard list holder over the reservation repository,
// stored as "BookingBloc" with its rows under "bookings"; it also creates reservations
// (a created one goes first and is carried once as `newRecord`).
struct BookingListSpec {
    using Record = Booking;
    using Repository = BookingRepository;
    using Creating = BookingCreatingEntity;
    static constexpr std::string_view kTypeName = "BookingBloc";
    static constexpr const char* kListKey = "bookings";
    static qint64 keyOf(const Booking& b) { return b.id; }
    static QCoro::Task<core::MetaListResponse<Booking>> fetch(BookingRepository& r, int page,
                                                              QString keyword) {
        co_return co_await r.getBookingList(page, user_interface::searchOf(keyword));
    }
    static QCoro::Task<Booking> create(BookingRepository& r, BookingCreatingEntity entity) {
        co_return co_await r.createNewBooking(std::move(entity));
    }
};
using BookingBloc = DashboardListBloc<BookingListSpec>;
using GetBookingsEvent = GetListEvent<BookingListSpec>;
using RefreshBookingsEvent = RefreshListEvent<BookingListSpec>;
using SearchBookingsEvent = SearchListEvent<BookingListSpec>;
using ResetBookingsEvent = ResetListEvent<BookingListSpec>;
using AddNewBooking = AddListEvent<BookingListSpec>;
using BookingInitial = ListInitial<BookingListSpec>;
using BookingLoading = ListLoading<BookingListSpec>;
using BookingLoaded = ListLoaded<BookingListSpec>;
using BookingRefreshing = ListRefreshing<BookingListSpec>;
using BookingError = ListError<BookingListSpec>;
using SearchBookingLoading = SearchListLoading<BookingListSpec>;
using SearchBookingLoaded = SearchListLoaded<BookingListSpec>;
using SearchBookingError = SearchListError<BookingListSpec>;
using AddBookingLoading = AddListLoading<BookingListSpec>;
using AddBookingError = AddListError<BookingListSpec>;

}  // namespace dashboard
