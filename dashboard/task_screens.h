#pragma once

#include <QWidget>
#include <optional>

#include "core/data/models/task.h"
#include "core/data/models/ticket.h"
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

}  // namespace dashboard
