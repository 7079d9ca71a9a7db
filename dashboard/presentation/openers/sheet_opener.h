/*
 * Declares the interface through which the dashboard's sheets reach the task, ticket, booking,
 * order and filter screens, so that callers need not include those screens. Nothing is returned
 * from its calls: a result such as a created ticket or an applied filter comes back through the
 * callback passed in. Callers that don't need a preset pass an empty optional.
 */
#pragma once

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/models/process_unit.h"
#include "core/data/models/task.h"
#include "core/data/models/ticket.h"
#include "dashboard/data/models/task_calendar/task_calendar.h"

class QWidget;

namespace dashboard {

// What the task list's sheet shows and does.
struct TaskListOptions {
    // May be left empty, like `onPicked`; test either one before calling it, since calling an
    // empty std::function throws.
    std::function<void()> onUpdateSuccess;
    bool showCreatingButton = false;
    // Unset and an empty list are different values: unset means no list was given, empty means one
    // was given with no tasks in it.
    std::optional<QList<core::Task>> tasks;
    std::optional<core::Ticket> ticket;
    // Picker mode: the tapped task, handed back once the list's sheet has closed.
    std::function<void(const core::Task&)> onPicked;
};

// The feature screens the dashboard's sheet opener (MyDashboardBottomSheet) shows, as the
// module's wiring opens them over `context`.
class SheetOpener {
  public:
    // Lets an implementation be deleted through a SheetOpener pointer.
    virtual ~SheetOpener() = default;
    virtual void showTaskCreating(QWidget* context, std::optional<core::Ticket> ticket,
                                  std::optional<qint64> userId) = 0;
    virtual void showTicketCreating(QWidget* context,
                                    std::function<void(const core::Ticket&)> onCreated,
                                    std::optional<qint64> userId,
                                    std::optional<core::ProcessUnit> processUnit) = 0;
    virtual void showBookingCreating(QWidget* context) = 0;
    virtual void showOrderCreating(QWidget* context) = 0;
    virtual void showTaskCalendarList(QWidget* context, std::vector<TaskCalendar> tasks,
                                      const QDate& date) = 0;
    virtual void showTicketList(QWidget* context,
                                std::function<void(const core::Ticket&)> onChosen) = 0;
    virtual void showTaskUpdating(QWidget* context, const core::Task& task) = 0;
    virtual void showTicketUpdating(QWidget* context, const core::Ticket& ticket) = 0;
    // Taken by value, so an implementation can move the callbacks and the task list out of
    // `options`.
    virtual void showTaskList(QWidget* context, TaskListOptions options) = 0;
    virtual void showDashboardFilter(QWidget* context, const QVariantMap& current,
                                     std::function<void(const QVariantMap&)> onApplied) = 0;
    virtual void showTaskInformation(QWidget* context, const core::Task& task) = 0;
};

}  // namespace dashboard
