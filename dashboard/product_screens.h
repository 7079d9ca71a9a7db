/*
 * Declares the ProductSheetOpener implementation for product and cart screens. The show methods
 * return the sheet's route and report choices through callbacks, while the open methods push pages
 * and return nothing.
 */
#pragma once

#include "dashboard/presentation/openers/product_sheets.h"

namespace dashboard {

// The catalogue's and the saved carts' sheets and pages as the module opens them.
class ProductScreens : public ProductSheetOpener {
  public:
    foundation::ModalRoute* showProductList(
        QWidget* context, std::function<void(const Cart&)> onProductChosen) override;
    foundation::ModalRoute* showCartList(
        const std::vector<qint64>& usedProductIds, QWidget* context,
        std::function<void(const std::vector<Cart>&, const std::vector<qint64>&)> onCartsChosen)
        override;
    // The product and the scale are copied into the sheet's builder, so the caller's objects need
    // to live only for the duration of the call.
    foundation::ModalRoute* showProductPicker(QWidget* context,
                                              std::function<void(const Cart&)> onAdded,
                                              const Product& product,
                                              const user_interface::Scale& scale,
                                              bool addToCart) override;
    void openProductList(QWidget* context) override;
    void openMyCartList(QWidget* context) override;
};

}  // namespace dashboard
