#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"

namespace dashboard {

QColor ticketStatusColor(qint64 idStatus) {
    switch (idStatus) {
        case 1:
            return QColor::fromRgba(0xFFF0AD4E);
        case 2:
            return QColor::fromRgba(0xFFA81E2C);
        case 3:
            return QColor::fromRgba(0xFFD9534F);
        case 4:
            return QColor::fromRgba(0xFF4CAF50);
        case 5:
            return QColor::fromRgba(0xFF284E13);
        case 6:
            return QColor::fromRgba(0xFF138D75);
        default:
            return QColor::fromRgba(0xFF777777);
    }
}

PriorityMark priorityMark(qint64 idPriority) {
    switch (idPriority) {
        case 1:
            return {false, QColor::fromRgba(0xFFEDA863)};
        case 2:
            return {false, QColor::fromRgba(0xFFFC774B)};
        case 3:
            return {true, QColor::fromRgba(0xFFC84425)};
        default:
            return {true, QColor::fromRgba(0xFFA81E2C)};
    }
}

QString ticketTaskHeading(const core::TaskData& tasks, const user_interface::DashboardStrings& t) {
    if (tasks.countTotal == 0) return t.task;
    return t.task + QStringLiteral(" (") + QString::number(tasks.countTotal) + QLatin1Char(')');
}

QString ticketTaskSummary(const core::TaskData& tasks, const user_interface::DashboardStrings& t) {
    if (tasks.countUnfinished != 0)
        return t.tasksNotCompleted(QString::number(tasks.countUnfinished));
    if (tasks.countTotal != 0) return t.completedAllTasks;
    return t.noTask;
}

std::vector<qint64> presetTabCounts(const std::vector<core::Preset>& held,
                                    const std::vector<core::Preset>& fetched) {
    const auto& source = fetched.size() == held.size() ? fetched : held;
    std::vector<qint64> counts;
    counts.reserve(source.size());
    for (const auto& p : source) counts.push_back(p.count);
    return counts;
}

QString presetTabLabel(const core::Preset& preset, qint64 count) {
    if (count <= 0) return preset.name;
    return preset.name + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

bool presetsChanged(const std::vector<core::Preset>& fetched,
                    const std::vector<core::Preset>& held) {
    if (fetched.size() != held.size()) return true;
    for (std::size_t i = 0; i < fetched.size(); ++i)
        if (fetched[i].id != held[i].id) return true;
    return false;
}

}  // namespace dashboard
