#pragma once

#include <boost/json/object.hpp>
#include <vector>

#include "dashboard/data/models/cart/cart.h"
#include "foundation/json/codec.h"

namespace dashboard {

// The body of an order's creation: the payment method (under "parent"), the customer,
// the store, the service, and the order's lines in the form's order, each in the saved
// cart line's JSON form.
struct OrderCreatingEntity {
    qint64 parent = -1;
    qint64 idCustomer = -1;
    qint64 idStore = -1;
    qint64 idService = -1;
    std::vector<Cart> cart;

    bool operator==(const OrderCreatingEntity&) const = default;

    // Exactly the five keys, in this order.
    boost::json::object toJson() const {
        boost::json::object o;
        o["parent"] = parent;
        o["id_customer"] = idCustomer;
        o["id_store"] = idStore;
        o["id_service"] = idService;
        o["cart"] = foundation::json::encode(cart);
        return o;
    }
};

}  // namespace dashboard
