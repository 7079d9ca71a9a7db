#include "dashboard/presentation/screens/routes/dashboard_routes.h"

#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/customer_list_screen.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/ticket_screens.h"
#include "dashboard/utils/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/utils/customer_sheets.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/page_transition.h"

namespace dashboard::routes {

void campaignContacts(QWidget* context, qint64 idCampaign, std::optional<bool> isLocked,
                      std::optional<qint64> callResultStatus) {
    auto* navigator = context ? foundation::Navigator::of(context) : nullptr;
    if (!navigator) return;
    navigator->push(new user_interface::PageTransition(
        new CustomerListScreen(idCampaign, isLocked, callResultStatus, navigator),
        user_interface::PageTransitionType::slideToLeft));
}

void confirmReopenCampaign(QWidget* context, const QString&, qint64, bool, bool, bool) {
    DashboardScreens::notAvailable(context);
}

void transferRequests(QWidget* context, qint64) { DashboardScreens::notAvailable(context); }

void ticketCreating(QWidget* context) { DashboardScreens::notAvailable(context); }
void taskCreating(QWidget* context) { DashboardScreens::notAvailable(context); }
void customerCreating(QWidget* context) {
    pushCustomerPage(context, new CustomerCreating({}), QStringLiteral("CustomerCreating"));
}
void orderCreating(QWidget* context) { DashboardScreens::notAvailable(context); }
void bookingCreating(QWidget* context) { DashboardScreens::notAvailable(context); }

void functionPage(QWidget* context, const QString& key) {
    if (key == QLatin1String("task")) {
        MyDashboardBottomSheet::showTaskList(context, {.showCreatingButton = true});
        return;
    }
    if (key == QLatin1String("customer")) {
        pushCustomerPage(context, new CustomerList({}), QStringLiteral("CustomerList"));
        return;
    }
    DashboardScreens::notAvailable(context);
}

void ticketList(QWidget* context, std::optional<qint64> presetId) {
    openTicketList(context, presetId);
}
void taskCalendar(QWidget* context) { DashboardScreens::notAvailable(context); }

}  // namespace dashboard::routes
