#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "dashboard/data/models/cart/cart.h"
#include "user_interface/utils/relative_builder.h"

class QWidget;

namespace foundation {
class ModalRoute;
}

namespace dashboard {

// The catalogue's and the saved carts' sheets and pages, as the module's wiring opens
// them.
class ProductSheetOpener {
  public:
    virtual ~ProductSheetOpener() = default;
    virtual foundation::ModalRoute* showProductList(
        QWidget* context, std::function<void(const Cart&)> onProductChosen) = 0;
    virtual foundation::ModalRoute* showCartList(
        const std::vector<qint64>& usedProductIds, QWidget* context,
        std::function<void(const std::vector<Cart>&, const std::vector<qint64>&)>
            onCartsChosen) = 0;
    virtual foundation::ModalRoute* showProductPicker(QWidget* context,
                                                      std::function<void(const Cart&)> onAdded,
                                                      const Product& product,
                                                      const user_interface::Scale& scale,
                                                      bool addToCart) = 0;
    virtual void openProductList(QWidget* context) = 0;
    virtual void openMyCartList(QWidget* context) = 0;
};

// The catalogue's and the saved carts' sheets and pages. Each opener returns at once;
// what is picked reaches the caller only through its callback. Each goes through the
// opener the scope above `context` provides; without one nothing opens (nullptr).

// The catalogue in a draggable sheet for an order form: a picked product goes through
// the picker (not into the saved cart) and its line to `onProductChosen`.
foundation::ModalRoute* showProductList(QWidget* context,
                                        std::function<void(const Cart&)> onProductChosen);
// The saved carts in a draggable sheet for an order form: "Add" calls `onCartsChosen`
// with the checked lines the form does not hold yet (`usedProductIds` are those it
// holds) and their ids. Closing the sheet is the caller's business.
foundation::ModalRoute* showCartList(
    const std::vector<qint64>& usedProductIds, QWidget* context,
    std::function<void(const std::vector<Cart>&, const std::vector<qint64>&)> onCartsChosen);
// The picker of one product: `addToCart` saves the line in the agent's saved cart and
// calls `onAdded` once the store took it; otherwise the line goes to `onAdded` at once.
foundation::ModalRoute* showProductPicker(QWidget* context,
                                          std::function<void(const Cart&)> onAdded,
                                          const Product& product,
                                          const user_interface::Scale& scale,
                                          bool addToCart = true);

// Pushes the catalogue page and the saved carts page on the navigator holding `context`.
void openProductList(QWidget* context);
void openMyCartList(QWidget* context);

// The order form as the saved carts page opens it, with the checked lines. The orders
// feature registers it; until then the page says the screen is not in this version.
using OrderFormOpener = std::function<void(QWidget* context, const std::vector<Cart>& lines)>;
void setOrderFormOpener(OrderFormOpener opener);
void openOrderFormWith(QWidget* context, const std::vector<Cart>& lines);

// The signed-in agent's id as the session holder above `context` has it (-1: none).
qint64 signedInUserId(const QWidget* context);

}  // namespace dashboard
