#include "dashboard/presentation/widgets/cards/task/task_looks.h"

namespace dashboard {

std::optional<qint64> taskOptionId(const boost::json::value& v) {
    if (v.is_int64()) return v.as_int64();
    if (v.is_uint64()) return qint64(v.as_uint64());
    if (v.is_string()) {
        bool ok = false;
        const qint64 id = QString::fromUtf8(v.as_string().data(), qsizetype(v.as_string().size()))
                              .toLongLong(&ok);
        if (ok) return id;
    }
    return std::nullopt;
}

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
