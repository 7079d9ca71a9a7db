#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "core/data/models/id_name.h"
#include "dashboard/data/models/order/order.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

class OrderRepository;

// The order form's three choice lists: payment methods, stores, and the order
// categories (the form's services and the product list's category filter).
struct OrderItemsState {
    enum class Kind { OrderItemsInitial, OrderItemsLoading, OrderItemsLoaded, OrderItemsError };
    Kind kind = Kind::OrderItemsInitial;
    std::vector<core::IdName> payments;
    std::vector<StoreOrder> stores;
    std::vector<core::IdName> categories;
    QString error;  // on OrderItemsError

    bool operator==(const OrderItemsState&) const = default;
    bool is(Kind k) const { return kind == k; }
    // Nothing to offer yet, or the last load failed: a form opening asks again.
    bool wanted() const {
        return kind == Kind::OrderItemsError ||
               (kind != Kind::OrderItemsLoading &&
                (payments.empty() || stores.empty() || categories.empty()));
    }
};

struct GetOrderItemsEvent {
    bool operator==(const GetOrderItemsEvent&) const = default;
};
// Sign-out: the lists go with the account, a load on its way is dropped.
struct ResetOrderItemsEvent {
    bool operator==(const ResetOrderItemsEvent&) const = default;
};
using OrderItemsEvent = std::variant<GetOrderItemsEvent, ResetOrderItemsEvent>;

// Loads the payment methods, the stores and the categories one after another; the three
// new lists arrive together, and any failure keeps the three lists of before. A load
// supersedes the one before it. Not persisted.
class OrderItemsBloc : public foundation::Bloc<OrderItemsEvent, OrderItemsState> {
    Q_OBJECT

  public:
    explicit OrderItemsBloc(OrderRepository& repository, QObject* parent = nullptr);

  private:
    QCoro::Task<> _getOrderItems(GetOrderItemsEvent event);
    void _reset(ResetOrderItemsEvent event);

    OrderRepository& _repository;
    foundation::Generation _loads;
};

}  // namespace dashboard
