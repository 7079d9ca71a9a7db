/*
 * Gives other code plain functions for opening dashboard pages, so callers need only a context
 * widget and not the page classes. Each one forwards to an opener, pushes a new customer page or
 * tells the user that the page is not available.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes.h"

#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/task_screens.h"
#include "dashboard/ticket_screens.h"
#include "dashboard/utils/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/utils/customer_sheets.h"

namespace dashboard::routes {

// The unnamed parameters keep the signature callers use; their values have no effect on the
// result.
void campaignContacts(QWidget* context, qint64, std::optional<bool>, std::optional<qint64>) {
    DashboardScreens::notAvailable(context);
}

void confirmReopenCampaign(QWidget* context, const QString&, qint64, bool, bool, bool) {
    DashboardScreens::notAvailable(context);
}

void transferRequests(QWidget* context, qint64) { DashboardScreens::notAvailable(context); }

void ticketCreating(QWidget* context) { openTicketCreating(context); }
void taskCreating(QWidget* context) { openTaskCreatingSheet(context, std::nullopt); }
void customerCreating(QWidget* context) {
    pushCustomerPage(context, new CustomerCreating({}), QStringLiteral("CustomerCreating"));
}
void orderCreating(QWidget* context) { DashboardScreens::notAvailable(context); }
void bookingCreating(QWidget* context) { DashboardScreens::notAvailable(context); }

// Keys are compared exactly, case included: "task" opens the task list, while "Task" falls through
// to the notice at the end, as does an empty key.
void functionPage(QWidget* context, const QString& key) {
    if (key == QLatin1String("task")) {
        MyDashboardBottomSheet::showTaskList(context, {.showCreatingButton = true});
        return;
    }
    if (key == QLatin1String("customer")) {
        pushCustomerPage(context, new CustomerList({}), QStringLiteral("CustomerList"));
        return;
    }
    // Reached only by keys not handled above, so each new branch has to return.
    DashboardScreens::notAvailable(context);
}

void ticketList(QWidget* context, std::optional<qint64> presetId) {
    openTicketList(context, presetId);
}
void taskCalendar(QWidget* context) { openTaskCalendar(context); }

}  // namespace dashboard::routes
