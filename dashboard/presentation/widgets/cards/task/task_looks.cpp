#include "dashboard/presentation/widgets/cards/task/task_looks.h"

namespace dashboard {

QColor taskProgressColor(qint64 percent, qint64 idStatus) {
    if (percent < 30 || idStatus == 5) return QColor::fromRgb(0x4CAF50);
    if (percent < 50) return QColor::fromRgb(0xEDA863);
    if (percent < 80) return QColor::fromRgb(0xFC774B);
    if (percent < 100) return QColor::fromRgb(0xC84425);
    return QColor::fromRgb(0xFF4D4D);
}

QColor taskDeadlineColor(qint64 percent) {
    if (percent == 0) return QColor::fromRgb(0x9E9E9E);
    if (percent == 100) return QColor(Qt::black);
    if (percent > 100) return QColor::fromRgb(0xFF4D4D);
    return QColor::fromRgb(0x4CAF50);
}

double taskProgressFraction(qint64 percent) {
    if (percent <= 0) return 0;
    return percent >= 100 ? 1.0 : double(percent) / 100.0;
}

QString taskProgressText(qint64 percent) {
    return QString::number(percent < 0 ? 0 : percent) + QLatin1Char('%');
}

QString taskOwnerName(const core::Task& task, qint64 myId,
                      const user_interface::DashboardStrings& t) {
    if (myId >= 0 && task.users.solver.id == myId) return t.you;
    return task.users.solver.fullName;
}

}  // namespace dashboard
