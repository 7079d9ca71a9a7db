/*
 * Fills the order form's choice lists by awaiting three repository calls in turn and emitting one
 * loaded state at the end. A load holds a session ticket and a generation ticket and tests both
 * after each await, so one overtaken by a newer load or a reset ends without emitting.
 */
#include "dashboard/presentation/blocs/order/order_items_bloc.h"

#include "core/data/remote/app_failure.h"
#include "dashboard/domain/repositories/order_repository.h"

namespace dashboard {

namespace {
using Kind = OrderItemsState::Kind;
}  // namespace

OrderItemsBloc::OrderItemsBloc(OrderRepository& repository, QObject* parent)
    : Bloc(OrderItemsState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&OrderItemsBloc::_getOrderItems);
    on(&OrderItemsBloc::_reset);
}

QCoro::Task<> OrderItemsBloc::_getOrderItems(GetOrderItemsEvent) {
    const auto session = sessionTicket();
    const auto load = _loads.next(this);
    // Starts from a copy of the current state so the old lists stay in place while loading; the
    // catch block copies them on into the error state.
    OrderItemsState loading = state();
    loading.kind = Kind::OrderItemsLoading;
    loading.error.clear();
    emit(loading);
    try {
        auto payments = co_await _repository.getPayments();
        if (!session || !load) co_return;
        auto stores = co_await _repository.getStores();
        if (!session || !load) co_return;
        auto categories = co_await _repository.getCategories();
        if (!session || !load) co_return;
        emit(OrderItemsState{Kind::OrderItemsLoaded,
                             std::move(payments),
                             std::move(stores),
                             std::move(categories),
                             {}});
    } catch (...) {
        if (!session || !load) co_return;
        OrderItemsState s = state();
        s.kind = Kind::OrderItemsError;
        s.error = core::failureText(std::current_exception());
        emit(std::move(s));
    }
}

void OrderItemsBloc::_reset(ResetOrderItemsEvent) {
    // Invalidated before the initial state goes out, so a suspended load cannot refill the lists.
    _loads.invalidate();
    endSession();
    emit(OrderItemsState{});
}

}  // namespace dashboard

#include "moc_order_items_bloc.cpp"
