/*
 * Opens the dashboard's sheets behind the SheetOpener contract. Some methods hand their arguments
 * to a feature's own opener, such as openTaskCreatingSheet(); the others give
 * MyDashboardBottomSheet::open() a frame, a fit-to-content flag and a builder that makes the
 * content under the sheet's parent. The class declares no fields, so what a sheet needs must
 * travel in the builder's captures.
 */
#include "dashboard/sheet_screens.h"

#include <QPointer>
#include <QVBoxLayout>

#include "dashboard/booking_screens.h"
#include "dashboard/presentation/screens/order/order_creating.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/task_screens.h"
#include "dashboard/ticket_screens.h"

namespace dashboard {

using Frame = MyDashboardBottomSheet::Frame;

void SheetScreens::showTaskCreating(QWidget* context, std::optional<core::Ticket> ticket,
                                    std::optional<qint64> userId) {
    openTaskCreatingSheet(context, std::move(ticket), userId);
}
void SheetScreens::showTicketCreating(QWidget* context,
                                      std::function<void(const core::Ticket&)> onCreated,
                                      std::optional<qint64> userId,
                                      std::optional<core::ProcessUnit> processUnit) {
    // Read from the opener before the sheet is opened and copied into the builder, which then
    // needs no `context` of its own.
    auto deps = ticketCreatingDeps(context);
    MyDashboardBottomSheet::open(
        context, Frame::draggable, true,
        [deps, onCreated, userId, processUnit](QWidget* parent, bool) -> QWidget* {
            return new TicketCreating(deps,
                                      {.isBottomSheet = true,
                                       .onCreated = onCreated,
                                       .userId = userId,
                                       .processUnit = processUnit},
                                      parent);
        },
        QStringLiteral("TicketCreatingSheet"));
}
void SheetScreens::showBookingCreating(QWidget* context) { openBookingCreatingSheet(context); }
void SheetScreens::showOrderCreating(QWidget* context) {
    MyDashboardBottomSheet::open(
        context, Frame::draggable, true,
        [context](QWidget* parent, bool) -> QWidget* {
            // Made beside the opener, so it finds the opener's holders; the box then
            // takes it into the sheet.
            auto* form = new OrderCreating({.asSheet = true}, context);
            auto* box = new QWidget(parent);
            auto* column = new QVBoxLayout(box);
            // Without this the style's default margins would frame the form inside the sheet.
            column->setContentsMargins(0, 0, 0, 0);
            // Adding to a layout installed on `box` reparents the form, so ownership passes from
            // `context` to `box` and the form is deleted with it.
            column->addWidget(form);
            return box;
        },
        QStringLiteral("OrderCreatingSheet"));
}
void SheetScreens::showTaskCalendarList(QWidget* context, std::vector<TaskCalendar> tasks,
                                        const QDate& date) {
    openTaskDaySheet(context, std::move(tasks), date);
}
void SheetScreens::showTicketList(QWidget* context,
                                  std::function<void(const core::Ticket&)> onChosen) {
    // Turns null if the opener is destroyed before the builder runs.
    QPointer<QWidget> at = context;
    MyDashboardBottomSheet::open(
        context, Frame::draggable, false,
        [at, onChosen](QWidget* parent, bool) -> QWidget* {
            // The picker needs a living opener; the builder must still return a widget, so an
            // empty one stands in.
            return at ? makeTicketPicker(at, onChosen, parent) : new QWidget(parent);
        },
        QStringLiteral("TicketListSheet"));
}
void SheetScreens::showTaskUpdating(QWidget* context, const core::Task& task) {
    openTaskUpdatingSheet(context, task);
}
void SheetScreens::showTicketUpdating(QWidget* context, const core::Ticket& ticket) {
    auto deps = ticketUpdatingDeps(context);
    MyDashboardBottomSheet::open(
        context, Frame::plainCard, false,
        [deps, ticket](QWidget* parent, bool) -> QWidget* {
            // `ticket` was captured by value, as the caller's reference need not outlive this
            // call.
            return new TicketUpdating(deps, {.ticket = ticket}, parent);
        },
        QStringLiteral("TicketUpdatingSheet"));
}
void SheetScreens::showTaskList(QWidget* context, TaskListOptions options) {
    Tasks::Params params{.ticket = options.ticket,
                         .showCreatingButton = options.showCreatingButton};
    // Without given tasks `params.tasks` stays empty, and openTaskListSheet() then does not fit
    // the sheet to its content.
    if (options.tasks) params.tasks.assign(options.tasks->begin(), options.tasks->end());
    // The list reports the updated task, while the caller's callback takes no argument, hence the
    // wrapper. It is made only for a set callback: wrapping an empty std::function would look set
    // and throw when called.
    if (options.onUpdateSuccess)
        params.onUpdateSuccess = [done = options.onUpdateSuccess](const core::Task&) { done(); };
    // May be empty; openTaskListSheet() treats the list as a picker only when it is set.
    params.onPicked = std::move(options.onPicked);
    openTaskListSheet(context, std::move(params));
}
void SheetScreens::showDashboardFilter(QWidget* context, const QVariantMap& current,
                                       std::function<void(const QVariantMap&)> onApplied) {
    openTaskFilterSheet(context, current, std::move(onApplied));
}
void SheetScreens::showTaskInformation(QWidget* context, const core::Task& task) {
    openTaskInformationSheet(context, task);
}

}  // namespace dashboard
