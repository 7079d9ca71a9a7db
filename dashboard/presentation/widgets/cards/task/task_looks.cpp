/*
 * Turns the raw values of a task into what a card shows: colours, bar share, percent text and
 * owner name, and reads ids out of JSON option entries. No state is kept between calls.
 */
#include "dashboard/presentation/widgets/cards/task/task_looks.h"

#include "user_interface/style/style.h"

namespace dashboard {

namespace colors = user_interface::colors;

std::optional<qint64> taskOptionId(const boost::json::value& v) {
    if (v.is_int64()) return v.as_int64();
    if (v.is_uint64()) return qint64(v.as_uint64());
    if (v.is_string()) {
        // toLongLong() returns 0 on failure, so without `ok` a text such as "abc" would pass for
        // id 0.
        bool ok = false;
        const qint64 id = QString::fromUtf8(v.as_string().data(), qsizetype(v.as_string().size()))
                              .toLongLong(&ok);
        if (ok) return id;
    }
    return std::nullopt;
}

QColor taskProgressColor(qint64 percent, qint64 idStatus) {
    // The first match wins: status 5 stays green even at 120 percent, -1 is green too, and 50
    // skips amber for orange.
    if (percent < 30 || idStatus == 5) return QColor::fromRgba(colors::green);
    if (percent < 50) return QColor::fromRgba(colors::amberLight);
    if (percent < 80) return QColor::fromRgba(colors::progressOrange);
    if (percent < 100) return QColor::fromRgba(colors::red);
    return QColor::fromRgba(colors::overdueRed);
}

QColor taskDeadlineColor(qint64 percent) {
    // The two exact values come first; 1 to 99 and negatives fall through to green.
    if (percent == 0) return QColor::fromRgba(colors::grey500);
    if (percent == 100) return QColor::fromRgba(colors::black);
    if (percent > 100) return QColor::fromRgba(colors::overdueRed);
    return QColor::fromRgba(colors::green);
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
    // A negative `myId` is ruled out first, so it cannot match a solver id that is negative too.
    if (myId >= 0 && task.users.solver.id == myId) return t.you;
    return task.users.solver.fullName;
}

}  // namespace dashboard
