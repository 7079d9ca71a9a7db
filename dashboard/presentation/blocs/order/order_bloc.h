#pragma once

#include <QCoroTask>
#include <boost/json/value.hpp>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/data/remote/app_failure.h"
#include "dashboard/data/models/order/order.h"
#include "dashboard/domain/entities/order/order_creating.h"
#include "foundation/bloc/chunked_list.h"
#include "foundation/bloc/persisted_bloc.h"
#include "foundation/bloc/stored_list.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace dashboard {

class OrderRepository;

// What every order list state carries: the pages loaded (orders created here first),
// the running search's pages, and the order the last creation returned, which only the
// state reporting that creation holds.
struct OrderListData {
    // Shared by every state, page by page: a new state copies no rows, and a next page
    // copies none of the rows before it.
    foundation::ChunkedList<Order> orders;
    foundation::ChunkedList<Order> searchOrders;
    qint64 page = 0;
    qint64 searchPage = 0;
    bool hasReachedMax = false;
    bool searchReachedMax = false;
    std::optional<Order> createdOrder;
    // The form whose creation this state reports (0: none).
    qint64 addRequest = 0;
    bool operator==(const OrderListData&) const = default;
};

#define PELM_ORDER_STATE(Name)                        \
    struct Name : OrderListData {                     \
        bool operator==(const Name&) const = default; \
    };
#define PELM_ORDER_ERROR(Name)                                      \
    struct Name : OrderListData {                                   \
        core::AppFailure error;                                     \
        bool operator==(const Name& o) const {                      \
            return static_cast<const OrderListData&>(*this) == o && \
                   error.text() == o.error.text();                  \
        }                                                           \
    };
PELM_ORDER_STATE(OrderInitial)
PELM_ORDER_STATE(OrderLoading)
PELM_ORDER_STATE(OrderLoaded)
PELM_ORDER_STATE(OrderRefreshing)
PELM_ORDER_ERROR(OrderError)
PELM_ORDER_STATE(AddOrderLoading)
PELM_ORDER_ERROR(AddOrderError)
// The list's own search states (the order lookup's holder has states of these names in
// its own family).
namespace order_list {
PELM_ORDER_STATE(SearchOrderLoading)
PELM_ORDER_STATE(SearchOrderLoaded)
PELM_ORDER_ERROR(SearchOrderError)
}  // namespace order_list
#undef PELM_ORDER_STATE
#undef PELM_ORDER_ERROR

using OrderState =
    std::variant<OrderInitial, OrderLoading, OrderLoaded, OrderRefreshing, OrderError,
                 AddOrderLoading, AddOrderError, order_list::SearchOrderLoading,
                 order_list::SearchOrderLoaded, order_list::SearchOrderError>;

struct GetOrdersEvent {
    bool operator==(const GetOrdersEvent&) const = default;
};
struct RefreshOrdersEvent {
    bool operator==(const RefreshOrdersEvent&) const = default;
};
// An empty keyword ends the search; `isNew` starts it at its first page.
struct SearchOrdersEvent {
    QString keyword;
    bool isNew = false;
    bool operator==(const SearchOrdersEvent&) const = default;
};
// `requestId` tells the asking form its own answer (OrderBloc::newRequestId()).
struct AddNewOrder {
    OrderCreatingEntity entity;
    qint64 requestId = 0;
    bool operator==(const AddNewOrder&) const = default;
};
struct ResetOrdersEvent {
    bool operator==(const ResetOrdersEvent&) const = default;
};
using OrderEvent = std::variant<GetOrdersEvent, RefreshOrdersEvent, SearchOrdersEvent, AddNewOrder,
                                ResetOrdersEvent>;

struct OrderListShape {
    using Record = Order;
    using Data = OrderListData;
    static qint64 keyOf(const Order& o) { return o.id; }
    static constexpr int kFirstPage = 1;
    static constexpr auto rows = &Data::orders;
    static constexpr auto page = &Data::page;
    static constexpr auto atEnd = &Data::hasReachedMax;
    static constexpr auto searchRows = &Data::searchOrders;
    static constexpr auto searchPage = &Data::searchPage;
    static constexpr auto searchAtEnd = &Data::searchReachedMax;
    using Initial = OrderInitial;
    using Loading = OrderLoading;
    using Loaded = OrderLoaded;
    using Refreshing = OrderRefreshing;
    using Error = OrderError;
    using SearchLoading = order_list::SearchOrderLoading;
    using SearchLoaded = order_list::SearchOrderLoaded;
    using SearchError = order_list::SearchOrderError;
};

// The sales order list, paged and searchable, kept between runs as {"orders", "page",
// "hasReachedMax"}, plus the creation of orders: a created order goes first in the list
// (or, with nothing loaded yet, is reported on an initial state so the list starts from
// its first page). Answers of a session ended since (sign-out, reset) are dropped.
class OrderBloc
    : public user_interface::PagedListBloc<
          OrderBloc, OrderListShape, foundation::PersistedBloc<OrderBloc, OrderEvent, OrderState>> {
    using Paged =
        user_interface::PagedListBloc<OrderBloc, OrderListShape,
                                      foundation::PersistedBloc<OrderBloc, OrderEvent, OrderState>>;
    friend Paged;

  public:
    using State = OrderState;
    static constexpr std::string_view kTypeName = "OrderBloc";
    static constexpr bool kRestoreInBackground = true;
    static constexpr bool kWriteInBackground = true;

    explicit OrderBloc(OrderRepository& repository, QObject* parent = nullptr);

    static qint64 newRequestId();

    static std::optional<State> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const State& state);
    // Pages on their way and creations running are not worth keeping.
    static bool isSettled(const State& state);

    // The entry is kept as text, the text toJson's value makes: a write makes the text
    // of the orders it did not write last time only, and a restore shows the first
    // orders while the others are read.
    struct EntryWriter {
        foundation::StoredListWriter<foundation::ChunkedList<Order>, &OrderListShape::keyOf> list;
    };
    static foundation::PersistedStateStore::Text toJsonText(const State& state,
                                                            EntryWriter& writer);
    static void seedEntryWriter(EntryWriter& writer, const State& restored,
                                foundation::json_file::TextMark text) {
        const auto& d =
            std::visit([](const auto& s) -> const OrderListData& { return s; }, restored);
        writer.list.seed(d.orders, text);
    }
    static std::optional<State> fromJsonText(std::string_view text,
                                             const std::function<void(State)>& head);

  private:
    QCoro::Task<core::MetaListResponse<Order>> _fetchPage(int page, QString keyword,
                                                          user_interface::PageRoad road);
    static void _dropTransient(OrderListData& d) {
        d.createdOrder.reset();
        d.addRequest = 0;
    }
    QCoro::Task<> _getOrders(GetOrdersEvent);
    QCoro::Task<> _refreshOrders(RefreshOrdersEvent);
    QCoro::Task<> _searchOrders(SearchOrdersEvent event);
    QCoro::Task<> _addNewOrder(AddNewOrder event);
    void _reset(ResetOrdersEvent);

    OrderRepository& _repository;
};

}  // namespace dashboard
