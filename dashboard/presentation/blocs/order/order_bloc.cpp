/*
 * Loads, searches and creates orders, and converts the order list to and from its stored entry.
 * Loading, refreshing, searching and resetting are handed to the paged base class, which gets its
 * rows through _fetchPage; creation is handled here because it must fit a new row into whatever
 * list is current. The entry is read and written both as a JSON value and as text, and the two
 * forms must keep the same members. Search pages and the creation's result are not part of it.
 */
#include "dashboard/presentation/blocs/order/order_bloc.h"

#include <boost/json/object.hpp>

#include "dashboard/domain/repositories/order_repository.h"
#include "foundation/json/codec.h"

namespace dashboard {

OrderBloc::OrderBloc(OrderRepository& repository, QObject* parent)
    : Paged(OrderInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&OrderBloc::_getOrders);
    on(&OrderBloc::_refreshOrders);
    on(&OrderBloc::_searchOrders);
    on(&OrderBloc::_addNewOrder);
    on(&OrderBloc::_reset);
}

// One counter serves all instances. It starts at 1, which leaves 0 free to mean that a state
// reports no creation.
qint64 OrderBloc::newRequestId() {
    static qint64 last = 0;
    return ++last;
}

std::optional<OrderState> OrderBloc::fromJson(const boost::json::value& json) {
    const auto* o = json.if_object();
    if (!o) return std::nullopt;
    const auto* orders = o->if_contains("orders");
    const auto* page = o->if_contains("page");
    const auto* max = o->if_contains("hasReachedMax");
    // All three members must be there with the right type, since rows without their page number
    // would not tell the next load where to go on.
    if (!orders || !orders->is_array() || !page || !page->is_int64() || !max || !max->is_bool())
        return std::nullopt;
    OrderLoaded s;
    s.orders = foundation::json::decode<std::vector<Order>>(*orders);
    s.page = page->as_int64();
    s.hasReachedMax = max->as_bool();
    if (s.page < 0) return std::nullopt;
    return s;
}

std::optional<boost::json::value> OrderBloc::toJson(const OrderState& state) {
    // Every state derives from OrderListData, so one upcast reads them all.
    const auto& d = std::visit([](const auto& s) -> const OrderListData& { return s; }, state);
    const std::vector<Order> rows(d.orders.begin(), d.orders.end());
    return foundation::pagedEntry(foundation::json::encode(rows), "orders", d.page,
                                  d.hasReachedMax);
}

foundation::PersistedStateStore::Text OrderBloc::toJsonText(const OrderState& state,
                                                            EntryWriter& writer) {
    const auto& d = std::visit([](const auto& s) -> const OrderListData& { return s; }, state);
    return writer.list.writePaged(d.orders, "orders", d.page, d.hasReachedMax);
}

std::optional<OrderState> OrderBloc::fromJsonText(std::string_view text,
                                                  const std::function<void(OrderState)>& head) {
    return foundation::readPagedEntry<Order, OrderState>(
        text, "orders", head,
        [](foundation::ChunkedList<Order> rows, qint64 page,
           bool max) -> std::optional<OrderState> {
            // The same refusal as in fromJson, so both readers accept the same page numbers.
            if (page < 0) return std::nullopt;
            OrderLoaded s;
            s.orders = std::move(rows);
            s.page = page;
            s.hasReachedMax = max;
            return s;
        });
}

// The search's loading state counts as settled, as the entry holds none of the search rows.
bool OrderBloc::isSettled(const OrderState& state) {
    return !std::holds_alternative<OrderLoading>(state) &&
           !std::holds_alternative<AddOrderLoading>(state) &&
           !std::holds_alternative<OrderRefreshing>(state);
}

// `keyword` is taken by value so that it lives in the coroutine's frame while the request is
// awaited.
QCoro::Task<core::MetaListResponse<Order>> OrderBloc::_fetchPage(int page, QString keyword,
                                                                 user_interface::PageRoad) {
    co_return co_await _repository.getOrderList(page, user_interface::searchOf(keyword));
}

QCoro::Task<> OrderBloc::_getOrders(GetOrdersEvent) { co_await _nextPage(); }

QCoro::Task<> OrderBloc::_refreshOrders(RefreshOrdersEvent) { co_await _refreshList(); }

QCoro::Task<> OrderBloc::_searchOrders(SearchOrdersEvent event) {
    co_await _searchOrClear(event.keyword, event.isNew);
}

QCoro::Task<> OrderBloc::_addNewOrder(AddNewOrder event) {
    // Before any load the created order starts no list of its own: the next load asks
    // page 1, which holds it.
    const bool joins = !(is<OrderInitial>() || (is<OrderError>() && listData().orders.empty()));
    const auto session = sessionTicket();
    auto loading = _with<AddOrderLoading>();
    loading.addRequest = event.requestId;
    emit(std::move(loading));
    try {
        Order created = co_await _repository.createAnOrder(std::move(event.entity));
        if (!session) co_return;
        // The second test covers a page that arrived during the creation. From an initial state
        // `joins` is false, but if page 1 has loaded meanwhile the order still goes into that
        // list.
        if (joins || !listData().orders.empty()) {
            // Built from the list as it is after the await, so pages loaded in the meantime are
            // kept.
            auto s = _with<OrderLoaded>();
            upsertRow(s.orders, created, Place::first);
            s.createdOrder = std::move(created);
            s.addRequest = event.requestId;
            emit(std::move(s));
        } else {
            // Has no rows and page 0, and replaces an empty error state too.
            OrderInitial s;
            s.createdOrder = std::move(created);
            s.addRequest = event.requestId;
            emit(std::move(s));
        }
    } catch (...) {
        // After a reset neither success nor failure is reported, so the asking form gets no answer
        // for its request.
        if (!session) co_return;
        auto s = _with<AddOrderError>();
        s.error = core::AppFailure::of(std::current_exception());
        // The id goes on the loading, success and error states alike, so a form can tell its own
        // outcome from that of another creation running beside it.
        s.addRequest = event.requestId;
        emit(std::move(s));
    }
}

void OrderBloc::_reset(ResetOrdersEvent) { _resetList(); }

}  // namespace dashboard
