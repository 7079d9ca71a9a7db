#include "dashboard/presentation/blocs/booking_items/booking_items_bloc.h"

namespace dashboard {

namespace {

template <class S>
S as(BookingItemsData data) {
    S state;
    static_cast<BookingItemsData&>(state) = std::move(data);
    return state;
}

BookingItemsError errorOf(BookingItemsData data, std::exception_ptr error) {
    auto state = as<BookingItemsError>(std::move(data));
    state.error = std::move(error);
    return state;
}

BookingItemsData withoutHalls(BookingItemsData d) {
    d.halls.clear();
    d.tables.clear();
    return d;
}

}  // namespace

BookingItemsBloc::BookingItemsBloc(BookingRepository& repository, QObject* parent)
    : Bloc(BookingItemsInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&BookingItemsBloc::_getItems);
    on(&BookingItemsBloc::_getHalls);
    on(&BookingItemsBloc::_getTables);
    on(&BookingItemsBloc::_refresh);
    on(&BookingItemsBloc::_reset);
}

const BookingItemsData& BookingItemsBloc::data() const {
    return std::visit([](const auto& s) -> const BookingItemsData& { return s; }, state());
}

QCoro::Task<> BookingItemsBloc::_getItems(GetBookingItemsEvent) {
    const auto session = sessionTicket();
    _halls.invalidate();
    _tables.invalidate();
    emit(as<BookingItemsLoading>(withoutHalls(data())));
    try {
        auto statuses = co_await _repository.getStatuses();
        if (!session) co_return;
        auto restaurants = co_await _repository.getRestaurants();
        if (!session) co_return;
        BookingItemsData next = withoutHalls(data());
        next.statuses = std::move(statuses);
        next.restaurants = std::move(restaurants);
        emit(as<BookingItemsLoaded>(std::move(next)));
    } catch (...) {
        if (!session) co_return;
        emit(errorOf(withoutHalls(data()), std::current_exception()));
    }
}

QCoro::Task<> BookingItemsBloc::_getHalls(GetHallEvent event) {
    const auto asked = _halls.next(this);
    _tables.invalidate();
    emit(as<BookingItemsLoading>(withoutHalls(data())));
    try {
        auto halls = co_await _repository.getHalls(event.restaurantId);
        if (!asked) co_return;
        BookingItemsData next = withoutHalls(data());
        next.halls = std::move(halls);
        emit(as<BookingItemsLoaded>(std::move(next)));
    } catch (...) {
        if (!asked) co_return;
        emit(errorOf(withoutHalls(data()), std::current_exception()));
    }
}

QCoro::Task<> BookingItemsBloc::_getTables(GetTableEvent event) {
    const auto asked = _tables.next(this);
    const auto halls = _halls.current(this);
    BookingItemsData loading = data();
    loading.tables.clear();
    emit(as<BookingItemsLoading>(std::move(loading)));
    try {
        auto tables =
            co_await _repository.getTables(event.hallId, event.restaurantId, event.dateTime);
        if (!asked || !halls) co_return;
        BookingItemsData next = data();
        next.tables = std::move(tables);
        emit(as<BookingItemsLoaded>(std::move(next)));
    } catch (...) {
        if (!asked || !halls) co_return;
        BookingItemsData next = data();
        next.tables.clear();
        emit(errorOf(std::move(next), std::current_exception()));
    }
}

void BookingItemsBloc::_refresh(RefreshBookingItemsEvent) {
    _halls.invalidate();
    _tables.invalidate();
    emit(as<BookingItemsLoaded>(withoutHalls(data())));
}

void BookingItemsBloc::_reset(ResetBookingItemsEvent) {
    _halls.invalidate();
    _tables.invalidate();
    endSession();
    emit(BookingItemsInitial{});
}

}  // namespace dashboard

#include "moc_booking_items_bloc.cpp"
