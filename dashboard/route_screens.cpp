/*
 * Opens dashboard screens for callers that hold only a widget and an id or a key. Most methods
 * build a page and give it to pushCustomerPage with a route name, or forward to an opener
 * function. The campaign contacts go straight to the navigator with a slide transition, and
 * functionPage picks the screen by a text key.
 */
#include "dashboard/route_screens.h"

#include <QPointer>
#include <memory>

#include "dashboard/booking_screens.h"
#include "dashboard/contract_screens.h"
#include "dashboard/order_screens.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/openers/openers.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/booking/booking_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/campaign_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/confirm_reopen_campaign_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/transfer_request/confirm_transfer_request_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/customer_list_screen.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/task_screens.h"
#include "dashboard/ticket_screens.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/page_transition.h"

namespace dashboard {

void RouteScreens::campaignContacts(QWidget* context, qint64 idCampaign,
                                    std::optional<bool> isLocked,
                                    std::optional<qint64> callResultStatus) {
    // A null context or a missing navigator ends the call before any screen is built.
    auto* navigator = context ? foundation::Navigator::of(context) : nullptr;
    if (!navigator) return;
    // The screen is parented to the navigator rather than to the context, so it does not go away
    // with the widget that opened it.
    navigator->push(new user_interface::PageTransition(
        new CustomerListScreen(idCampaign, isLocked, callResultStatus, navigator),
        user_interface::PageTransitionType::slideToLeft));
}

void RouteScreens::confirmReopenCampaign(QWidget* context, const QString& name, qint64 idCampaign,
                                         bool manager, bool storeManager, bool supervisor) {
    pushCustomerPage(
        context,
        new ConfirmReopenCampaignList(name, idCampaign, manager, storeManager, supervisor, context),
        QStringLiteral("ConfirmReopenCampaignList"));
}

void RouteScreens::transferRequests(QWidget* context, qint64 idCampaign) {
    pushCustomerPage(context, new ConfirmTransferRequestList(idCampaign, context),
                     QStringLiteral("ConfirmTransferRequestList"));
}

void RouteScreens::ticketCreating(QWidget* context) { openTicketCreating(context); }
void RouteScreens::taskCreating(QWidget* context) { openTaskCreatingPage(context); }
void RouteScreens::customerCreating(QWidget* context) {
    pushCustomerPage(context, new CustomerCreating({}, context),
                     QStringLiteral("CustomerCreating"));
}
void RouteScreens::orderCreating(QWidget* context) { openOrderCreating(context); }
void RouteScreens::bookingCreating(QWidget* context) {
    // The close callback is needed to build the page, yet has to refer to that page. The shared
    // slot solves this: it starts empty and is filled once the page exists. It is shared because
    // the callback outlives this method, and it holds a QPointer so that a call after the page is
    // destroyed does nothing.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto* page = makeBookingCreating(
        context,
        [holder] {
            if (*holder) foundation::Navigator::closeRouteOf(*holder);
        },
        context->window());
    *holder = page;
    pushCustomerPage(context, page, QStringLiteral("BookingCreating"));
}

// Keys are matched exactly and with case, so "Task" does not open the task list but falls through
// to the check-in log.
void RouteScreens::functionPage(QWidget* context, const QString& key) {
    if (key == QLatin1String("task")) {
        // Tasks open in a bottom sheet, while customers and campaigns are pushed as pages.
        MyDashboardBottomSheet::showTaskList(context, {.showCreatingButton = true});
        return;
    }
    if (key == QLatin1String("customer")) {
        pushCustomerPage(context, new CustomerList({}, context), QStringLiteral("CustomerList"));
        return;
    }
    if (key == QLatin1String("campaign")) {
        pushCustomerPage(context, new CampaignList(context), QStringLiteral("CampaignList"));
        return;
    }
    if (key == QLatin1String("contract")) {
        openContractList(context);
        return;
    }
    // Catches every key that has no branch of its own, the empty one included. A new key therefore
    // needs its branch above this test, or has to be added to the test; a branch placed below it
    // alone would not be reached.
    if (key != QLatin1String("campaign") && key != QLatin1String("order") &&
        key != QLatin1String("product") && key != QLatin1String("booking")) {
        openCheckInList(context);  // any other key: the check-in log
        return;
    }
    if (key == QLatin1String("order")) {
        openOrderList(context);
        return;
    }
    if (key == QLatin1String("product")) {
        openProductList(context);
        return;
    }
    if (key == QLatin1String("booking")) {
        openBookingList(context);
        return;
    }
    screenNotAvailable(context);
}

void RouteScreens::ticketList(QWidget* context, std::optional<qint64> presetId) {
    openTicketList(context, presetId);
}
void RouteScreens::taskCalendar(QWidget* context) { openTaskCalendar(context); }

}  // namespace dashboard
