/*
 * Keeps a quantity hash and a busy flag in one of two state alternatives, changed only by a reset,
 * which emits a default-built initial state.
 */
#pragma once

#include <QHash>
#include <variant>

#include "foundation/bloc/bloc.h"

namespace dashboard {

// An in-memory holder provided beside the catalogue; nothing sends it anything but a
// reset, and its steps do nothing.
struct ProductQuantityInitial {
    // Starts empty, and a reset returns it to empty.
    QHash<qint64, qint64> quantities;
    bool busy = false;
    // Compares the hash and the flag, so two initial states with different quantities are unequal.
    bool operator==(const ProductQuantityInitial&) const = default;
};
struct ProductQuantityLoading {
    QHash<qint64, qint64> quantities;
    bool busy = false;
    bool operator==(const ProductQuantityLoading&) const = default;
};
using ProductQuantityState = std::variant<ProductQuantityInitial, ProductQuantityLoading>;

struct Increment {
    // With no fields to compare, any two of these events are equal.
    bool operator==(const Increment&) const = default;
};
struct Decrement {
    bool operator==(const Decrement&) const = default;
};
struct Reset {
    bool operator==(const Reset&) const = default;
};
using ProductQuantityEvent = std::variant<Increment, Decrement, Reset>;

class ProductQuantityBloc : public foundation::Bloc<ProductQuantityEvent, ProductQuantityState> {
  public:
    explicit ProductQuantityBloc(QObject* parent = nullptr)
        : Bloc(ProductQuantityInitial{}, foundation::EventHandling::Concurrent, parent) {
        // Both step events have a registered handler with an empty body, so handling them emits no
        // state.
        on(&ProductQuantityBloc::_onIncrement);
        on(&ProductQuantityBloc::_onDecrement);
        on(&ProductQuantityBloc::_onReset);
    }

  private:
    void _onIncrement(Increment) {}
    void _onDecrement(Decrement) {}
    // Nothing is carried over from the previous state, whichever alternative it was.
    void _onReset(Reset) { emit(ProductQuantityInitial{}); }
};

}  // namespace dashboard
