/*
 * Declares the sheet side of the dashboard's openers. A caller passes the widget it opens from,
 * the data to show and, where a result is expected, a callback; the methods return nothing, so a
 * result can come back only through that callback.
 */
#pragma once

#include "dashboard/presentation/openers/sheet_opener.h"

namespace dashboard {

// The feature screens of the dashboard's sheet opener as the module opens them, each in
// its frame through MyDashboardBottomSheet::open() or its feature's own opener.
class SheetScreens : public SheetOpener {
  public:
    void showTaskCreating(QWidget* context, std::optional<core::Ticket> ticket,
                          std::optional<qint64> userId) override;
    // An empty `userId` or `processUnit` means the form starts without one.
    void showTicketCreating(QWidget* context, std::function<void(const core::Ticket&)> onCreated,
                            std::optional<qint64> userId,
                            std::optional<core::ProcessUnit> processUnit) override;
    void showBookingCreating(QWidget* context) override;
    void showOrderCreating(QWidget* context) override;
    // `tasks` is taken by value so that it can be moved on to the sheet.
    void showTaskCalendarList(QWidget* context, std::vector<TaskCalendar> tasks,
                              const QDate& date) override;
    void showTicketList(QWidget* context,
                        std::function<void(const core::Ticket&)> onChosen) override;
    void showTaskUpdating(QWidget* context, const core::Task& task) override;
    void showTicketUpdating(QWidget* context, const core::Ticket& ticket) override;
    // `options` is also by value, since its pick callback is moved out.
    void showTaskList(QWidget* context, TaskListOptions options) override;
    void showDashboardFilter(QWidget* context, const QVariantMap& current,
                             std::function<void(const QVariantMap&)> onApplied) override;
    void showTaskInformation(QWidget* context, const core::Task& task) override;
};

}  // namespace dashboard
