/*
 * Chooses the colours and wording a ticket card shows for its status, priority and tasks, and
 * handles the counts and labels of preset tabs. The functions keep no state; the preset ones
 * compare a held list with a fetched one by position.
 */
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"

namespace dashboard {

QColor ticketStatusColor(qint64 idStatus) {
    switch (idStatus) {
        case 1:
            return QColor::fromRgba(user_interface::colors::statusNew);
        case 2:
            return QColor::fromRgba(user_interface::colors::deepRed);
        case 3:
            return QColor::fromRgba(user_interface::colors::statusWaiting);
        case 4:
            return QColor::fromRgba(user_interface::colors::green);
        case 5:
            return QColor::fromRgba(user_interface::colors::statusClosed);
        case 6:
            return QColor::fromRgba(user_interface::colors::statusCancelled);
        // Ids outside 1 to 6 still get a colour, so the status pill is painted for unknown ones
        // too.
        default:
            return QColor::fromRgba(user_interface::colors::statusOther);
    }
}

PriorityMark priorityMark(qint64 idPriority) {
    switch (idPriority) {
        case 1:
            return {false, QColor::fromRgba(user_interface::colors::priorityLow)};
        case 2:
            return {false, QColor::fromRgba(user_interface::colors::priorityMedium)};
        case 3:
            return {true, QColor::fromRgba(user_interface::colors::red)};
        // Any id other than 1 to 3, including 0, is marked as high in deep red.
        default:
            return {true, QColor::fromRgba(user_interface::colors::deepRed)};
    }
}

QString ticketTaskHeading(const core::TaskData& tasks, const user_interface::DashboardStrings& t) {
    if (tasks.countTotal == 0) return t.task;
    return t.task + QStringLiteral(" (") + QString::number(tasks.countTotal) + QLatin1Char(')');
}

QString ticketTaskSummary(const core::TaskData& tasks, const user_interface::DashboardStrings& t) {
    // Unfinished tasks are tested first: 2 open out of 5 reports "2", 0 out of 5 reports all
    // completed, and 0 out of 0 reports no task.
    if (tasks.countUnfinished != 0)
        return t.tasksNotCompleted(QString::number(tasks.countUnfinished));
    if (tasks.countTotal != 0) return t.completedAllTasks;
    return t.noTask;
}

std::vector<qint64> presetTabCounts(const std::vector<core::Preset>& held,
                                    const std::vector<core::Preset>& fetched) {
    // Counts are matched to tabs by position, so a fetched list of another length is passed over:
    // with 4 held and 3 fetched, the 4 held counts are returned. Ids are not compared here.
    const auto& source = fetched.size() == held.size() ? fetched : held;
    std::vector<qint64> counts;
    counts.reserve(source.size());
    for (const auto& p : source) counts.push_back(p.count);
    return counts;
}

QString presetTabLabel(const core::Preset& preset, qint64 count) {
    // Zero and negative counts leave the bare name, without brackets.
    if (count <= 0) return preset.name;
    return preset.name + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

bool presetsChanged(const std::vector<core::Preset>& fetched,
                    const std::vector<core::Preset>& held) {
    // The sizes must match before the loop, which indexes both lists by `i`. Order matters, so the
    // same ids rearranged count as a change; differing names or counts alone do not.
    if (fetched.size() != held.size()) return true;
    for (std::size_t i = 0; i < fetched.size(); ++i)
        if (fetched[i].id != held[i].id) return true;
    return false;
}

}  // namespace dashboard
