/*
 * Passes the product and cart calls to the ProductSheetOpener found from the caller's widget,
 * looking it up anew each time. The order form takes another path: one function registered for the
 * whole process, independent of any scope, with a toast as its fallback.
 */
#include "dashboard/presentation/openers/product_sheets.h"

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "dashboard/presentation/openers/openers.h"
#include "foundation/di/scope.h"

namespace dashboard {

namespace {

// Being local to the function, the holder is built on first use, so registering is possible even
// during static initialisation. It starts empty.
OrderFormOpener& orderFormOpener() {
    static OrderFormOpener opener;
    return opener;
}

}  // namespace

// The id is read from the bloc's state at each call, so it should not be kept across a change of
// session.
qint64 signedInUserId(const QWidget* context) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    auto* bloc = scope ? scope->findOrBuild<auth::AuthenticationBloc>() : nullptr;
    return bloc ? auth::informationOf(bloc->state()).id : -1;
}

// Without an opener the callback is dropped uncalled, and the null result is the caller's only
// sign of it.
foundation::ModalRoute* showCartList(
    const std::vector<qint64>& usedProductIds, QWidget* context,
    std::function<void(const std::vector<Cart>&, const std::vector<qint64>&)> onCartsChosen) {
    auto* opener = openerOf<ProductSheetOpener>(context);
    return opener ? opener->showCartList(usedProductIds, context, std::move(onCartsChosen))
                  : nullptr;
}

foundation::ModalRoute* showProductPicker(QWidget* context,
                                          std::function<void(const Cart&)> onAdded,
                                          const Product& product,
                                          const user_interface::Scale& scale, bool addToCart) {
    auto* opener = openerOf<ProductSheetOpener>(context);
    return opener
               ? opener->showProductPicker(context, std::move(onAdded), product, scale, addToCart)
               : nullptr;
}

foundation::ModalRoute* showProductList(QWidget* context,
                                        std::function<void(const Cart&)> onProductChosen) {
    auto* opener = openerOf<ProductSheetOpener>(context);
    return opener ? opener->showProductList(context, std::move(onProductChosen)) : nullptr;
}

void openProductList(QWidget* context) {
    if (auto* opener = openerOf<ProductSheetOpener>(context)) opener->openProductList(context);
}

void openMyCartList(QWidget* context) {
    if (auto* opener = openerOf<ProductSheetOpener>(context)) opener->openMyCartList(context);
}

// A later registration replaces the earlier one, and an empty function brings the toast back.
void setOrderFormOpener(OrderFormOpener opener) { orderFormOpener() = std::move(opener); }

void openOrderFormWith(QWidget* context, const std::vector<Cart>& lines) {
    if (orderFormOpener())
        orderFormOpener()(context, lines);
    else
        screenNotAvailable(context);
}

}  // namespace dashboard
