#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/data/models/task.h"
#include "core/data/models/ticket.h"
#include "dashboard/data/models/task_calendar/task_calendar.h"
#include "dashboard/presentation/widgets/list/tasks.h"

namespace dashboard {

// The task screens opened from elsewhere, their holders read from the scope above
// `context` (the dashboard module's providers) and the signed-in agent's rights.

// The list's dependencies as the scope above `context` provides them: a card opens the
// task's detail sheet, its status chip the processing form, its owner the colleague, the
// add button the creation form.
Tasks::Deps taskListDeps(QWidget* context);

// A task list under `parent` (a ticket's Task tab, a sheet).
Tasks* makeTaskList(QWidget* context, Tasks::Params params, QWidget* parent);

// The sheets of the dashboard's sheet opener: the task list, a task's detail and its
// processing form.
void openTaskListSheet(QWidget* context, Tasks::Params params);
void openTaskInformationSheet(QWidget* context, const core::Task& task);
void openTaskUpdatingSheet(QWidget* context, const core::Task& task);
// A task by its id (the calendar): the loader while it is fetched, then its detail; a
// failure only closes the loader.
void openTaskInformationById(QWidget* context, qint64 id);

// The entries of one calendar day in a sheet; a row opens its task.
void openTaskDaySheet(QWidget* context, std::vector<TaskCalendar> entries, QDate date);

// The task creation form in a sheet, for `ticket` when given, offering `userId` as the
// receiver when given.
void openTaskCreatingSheet(QWidget* context, std::optional<core::Ticket> ticket,
                           std::optional<qint64> userId = {});
// The task creation form as a titled page pushed from the right, for `ticket` when given
// (the home screens' and the ticket detail's "Tạo công việc").
void openTaskCreatingPage(QWidget* context, std::optional<core::Ticket> ticket = {});

// The task list's filter in a sheet, opened on `current`; Apply and Reset hand their map
// to `onApplied`.
void openTaskFilterSheet(QWidget* context, const QVariantMap& current,
                         std::function<void(const QVariantMap&)> onApplied);

// The signed-in user's task calendar, pushed as a page.
void openTaskCalendar(QWidget* context);

}  // namespace dashboard
