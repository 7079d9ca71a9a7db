#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "dashboard/data/models/cart/cart.h"
#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "user_interface/utils/relative_builder.h"

class QLabel;
class QPlainTextEdit;

namespace dashboard {

class BoxButtonSlot;
class QuantityStepper;

// The sheet in which an agent takes some units of one product with a note. It opens at
// the product's lower bound; "Add to cart" is active while the quantity is at least 1
// (a sold-out product, maximum 0, cannot be taken).
// - `addToCart` (the catalogue): the line is saved in the agent's saved cart; when the
//   store took it, `onAdded` hears the line as built and the sheet closes; a sum over
//   the product's maximum shows the limit toast and the sheet stays;
// - otherwise (an order form): the line goes to `onAdded` at once and the sheet pops one
//   route of its navigator.
class ProductPicker : public QWidget {
    Q_OBJECT

  public:
    struct Params {
        Product product;
        std::function<void(const Cart&)> onAdded;
        bool addToCart = true;
        user_interface::Scale scale = user_interface::Scale::current();
    };

    explicit ProductPicker(Params params, QWidget* parent = nullptr);

    QuantityStepper* stepper() const { return _stepper; }
    QPlainTextEdit* noteField() const { return _note; }
    QLabel* amountLabel() const { return _amount; }
    BoxButtonSlot* addButton() const { return _add; }
    bool canAdd() const;
    // The line the sheet would add now.
    Cart line() const;
    void add();

  private:
    void _redraw();
    void _answered(const MyCartsState& state);

    Params _p;
    qint64 _quantity = 0;
    bool _waiting = false;
    bool _done = false;
    QPointer<MyCartsBloc> _store;
    QuantityStepper* _stepper = nullptr;
    QLabel* _amount = nullptr;
    QPlainTextEdit* _note = nullptr;
    BoxButtonSlot* _add = nullptr;
};

}  // namespace dashboard
