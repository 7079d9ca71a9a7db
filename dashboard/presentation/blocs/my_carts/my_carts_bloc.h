#pragma once

#include <QString>
#include <boost/json/value.hpp>
#include <map>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/data/remote/stored_domain.h"
#include "dashboard/data/models/cart/cart.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

// Saved lines by cart key (see cartKey): every user and server that signed in here.
// Within a list the most recently saved product comes first.
using CartsByKey = std::map<QString, std::vector<Cart>>;

struct MyCartsInitial {
    CartsByKey carts;
    bool operator==(const MyCartsInitial&) const = default;
};
// After a save (with the line as it was sent), a refused save, an update, a restore.
struct MyCartsLoaded {
    CartsByKey carts;
    std::optional<Cart> cart;
    bool operator==(const MyCartsLoaded&) const = default;
};
struct MyCartUpdated {
    CartsByKey carts;
    bool operator==(const MyCartUpdated&) const = default;
};
struct MyCartRemoved {
    CartsByKey carts;
    bool operator==(const MyCartRemoved&) const = default;
};
// A save would pass the line's maximum; nothing changed.
struct MyCartReachMaxError {
    CartsByKey carts;
    bool operator==(const MyCartReachMaxError&) const = default;
};

using MyCartsState =
    std::variant<MyCartsInitial, MyCartsLoaded, MyCartUpdated, MyCartRemoved, MyCartReachMaxError>;

const CartsByKey& cartsOf(const MyCartsState& state);

// Puts `cart` first in the user's list, merged with the line of the same product
// (quantities added within the new line's maximum, notes newest first).
struct SaveCartEvent {
    qint64 userId = -1;
    Cart cart;
    bool operator==(const SaveCartEvent&) const = default;
};
// The user's whole new list.
struct UpdateCartsEvent {
    qint64 userId = -1;
    std::vector<Cart> carts;
    bool operator==(const UpdateCartsEvent&) const = default;
};
// Takes the user's lines of these products out.
struct RemoveMyCartsEvent {
    qint64 userId = -1;
    std::vector<qint64> productIds;
    bool operator==(const RemoveMyCartsEvent&) const = default;
};
struct ResetMyCartsEvent {
    bool operator==(const ResetMyCartsEvent&) const = default;
};

using MyCartsEvent =
    std::variant<SaveCartEvent, UpdateCartsEvent, RemoveMyCartsEvent, ResetMyCartsEvent>;

// The saved carts, kept between runs and across sign-outs as {"carts": {key: [line]}};
// each user's lines live under their own key, so one agent never sees another's. Every
// handler runs to its end at once, in the order the events came.
class MyCartsBloc : public foundation::PersistedBloc<MyCartsBloc, MyCartsEvent, MyCartsState> {
    Q_OBJECT

  public:
    using State = MyCartsState;
    static constexpr std::string_view kTypeName = "MyCartsBloc";

    // `domain` gives the stored server domain when an event is handled.
    explicit MyCartsBloc(core::DomainSource domain = core::storedDomain, QObject* parent = nullptr);

    // The key of `userId` on the server stored now.
    QString keyOf(qint64 userId) const;
    // The user's saved lines on the server stored now (none when the user has no entry).
    const std::vector<Cart>* linesOf(qint64 userId) const;

    static std::optional<State> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const State& state);

  private:
    void _onSave(SaveCartEvent event);
    void _onUpdate(UpdateCartsEvent event);
    void _onRemove(RemoveMyCartsEvent event);
    void _onReset(ResetMyCartsEvent);

    core::DomainSource _domain;
};

}  // namespace dashboard
