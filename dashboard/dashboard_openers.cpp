/*
 * Binds each opener interface to the module class that carries it out, so a screen can ask the
 * scope for the interface without naming the class. The factories ignore their widget because
 * these classes take no constructor arguments.
 */
#include "dashboard/dashboard_openers.h"

#include "dashboard/customer_screens.h"
#include "dashboard/product_screens.h"
#include "dashboard/route_screens.h"
#include "dashboard/sheet_screens.h"
#include "dashboard/ticket_screens.h"

namespace dashboard {

using foundation::Provider;

std::vector<Provider> openerProviders() {
    return {
        Provider::of<RouteOpener>([](QWidget*) { return std::make_unique<RouteScreens>(); }),
        Provider::of<SheetOpener>([](QWidget*) { return std::make_unique<SheetScreens>(); }),
        Provider::of<CustomerSheetOpener>(
            [](QWidget*) { return std::make_unique<CustomerScreens>(); }),
        Provider::of<ProductSheetOpener>(
            [](QWidget*) { return std::make_unique<ProductScreens>(); }),
        Provider::of<TicketScreenOpener>(
            [](QWidget*) { return std::make_unique<TicketScreens>(); }),
    };
}

}  // namespace dashboard
