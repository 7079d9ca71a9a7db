/*
 * Opens the product list and the cart list as bottom sheets or as pages, and the product picker as
 * a sheet. For a sheet, a builder is handed to MyDashboardBottomSheet, which calls it with a
 * parent; a page is built here and given to pushCustomerPage. The builders capture their arguments
 * by value, so they do not depend on the caller's objects staying alive.
 */
#include "dashboard/product_screens.h"

#include <QPointer>

#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/my_cart/my_cart_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/product/product_list.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/product/product_picker.h"

namespace dashboard {

namespace {

// A draggable sheet whose screen is made beside the opener.
foundation::ModalRoute* openDraggable(QWidget* context, std::function<QWidget*(QWidget*)> build,
                                      const QString& name) {
    return MyDashboardBottomSheet::openBeside(context, MyDashboardBottomSheet::Frame::draggable,
                                              false, std::move(build), name);
}

}  // namespace

foundation::ModalRoute* ProductScreens::showCartList(
    const std::vector<qint64>& usedProductIds, QWidget* context,
    std::function<void(const std::vector<Cart>&, const std::vector<qint64>&)> onCartsChosen) {
    return openDraggable(
        context,
        [usedProductIds, onCartsChosen](QWidget* parent) -> QWidget* {
            // The sheet form sets asSheet and passes a callback for the choice; openMyCartList
            // builds the same screen with default options.
            return new MyCartList(
                {.asSheet = true, .onCartsChosen = onCartsChosen, .usedProductIds = usedProductIds},
                parent);
        },
        QStringLiteral("MyCartListSheet"));
}

foundation::ModalRoute* ProductScreens::showProductPicker(QWidget* context,
                                                          std::function<void(const Cart&)> onAdded,
                                                          const Product& product,
                                                          const user_interface::Scale& scale,
                                                          bool addToCart) {
    // Becomes null if the opener is destroyed before the builder runs, so the builder never uses a
    // dangling pointer.
    QPointer<QWidget> opener(context);
    return MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::productPicker, false,
        [opener, onAdded, product, scale, addToCart](QWidget* parent, bool) -> QWidget* {
            // The picker is parented to the opener while that exists, and to the parent given by
            // the sheet otherwise.
            return new ProductPicker(
                {.product = product, .onAdded = onAdded, .addToCart = addToCart, .scale = scale},
                opener ? opener.data() : parent);
        },
        QStringLiteral("ProductPickerSheet"));
}

foundation::ModalRoute* ProductScreens::showProductList(
    QWidget* context, std::function<void(const Cart&)> onProductChosen) {
    return openDraggable(
        context,
        [onProductChosen](QWidget* parent) -> QWidget* {
            return new ProductList({.asSheet = true, .onProductChosen = onProductChosen}, parent);
        },
        QStringLiteral("ProductListSheet"));
}

void ProductScreens::openProductList(QWidget* context) {
    // Checked before the page is created, so a null context leaves no widget without an owner.
    if (!context) return;
    pushCustomerPage(context, new ProductList({}, context), QStringLiteral("ProductList"));
}

void ProductScreens::openMyCartList(QWidget* context) {
    if (!context) return;
    pushCustomerPage(context, new MyCartList({}, context), QStringLiteral("MyCartList"));
}

}  // namespace dashboard
