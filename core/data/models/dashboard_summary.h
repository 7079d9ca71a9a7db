#pragma once

#include "foundation/json/model.h"

namespace core {

// The ticket and task counters of the dashboard home; a preset id of -1 makes its
// counter inert.
struct DashboardSummary {
    qint64 incompleteTicket = 0;
    qint64 incompleteTicketPresetId = -1;
    qint64 newTicket = 0;
    qint64 newTicketPresetId = -1;
    qint64 incompleteTask = 0;
    qint64 incompleteTaskPresetId = -1;
    qint64 newTask = 0;
    qint64 newTaskPresetId = -1;

    bool operator==(const DashboardSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DashboardSummary,
        PELM_JSON_FIELD("incomplete_ticket", incompleteTicket),
        PELM_JSON_FIELD("incomplete_ticket_preset_id", incompleteTicketPresetId),
        PELM_JSON_FIELD("new_ticket", newTicket),
        PELM_JSON_FIELD("new_ticket_preset_id", newTicketPresetId),
        PELM_JSON_FIELD("incomplete_task", incompleteTask),
        PELM_JSON_FIELD("incomplete_task_preset_id", incompleteTaskPresetId),
        PELM_JSON_FIELD("new_task", newTask),
        PELM_JSON_FIELD("new_task_preset_id", newTaskPresetId))
    // clang-format on
};

}  // namespace core
