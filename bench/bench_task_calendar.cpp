// The task calendar's cache: how long the next run takes to restore a large cached
// range before the calendar shows it. Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_task_calendar
// Options: --entries <cached entries, default 2000>, --rounds <default 9>.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "foundation/store/persisted_state_store.h"

using namespace dashboard;

namespace {

int option(const QStringList& args, const char* name, int fallback) {
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int entries = option(args, "--entries", 2000);
    const int rounds = std::max(1, option(args, "--rounds", 9));
    QTemporaryDir dir;
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    foundation::PersistedStateStore::resetForTests();

    // Three months of entries, as the calendar saves them when it closes.
    const QDateTime start = QDateTime(QDate::currentDate().addMonths(-3), QTime(0, 0));
    std::vector<TaskCalendar> tasks;
    tasks.reserve(std::size_t(entries));
    for (int i = 0; i < entries; ++i) {
        TaskCalendar t;
        t.id = 95001 + i;
        t.name = QStringLiteral("Gọi lại khách hàng xác nhận đơn %1").arg(i);
        const QDateTime s = start.addSecs(qint64(i) * 90 * 86400 / std::max(1, entries) + 8 * 3600);
        t.startAt = s.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        t.startAtTimestamp = s.toSecsSinceEpoch();
        t.deadline = s.addSecs(5400).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        t.deadlineTimestamp = s.addSecs(5400).toSecsSinceEpoch();
        t.content = QStringLiteral("Liên hệ khách và cập nhật kết quả vào phiếu.");
        t.status = (i % 5) * 2 + 1;
        t.taskDuration = i % 5 == 2 ? 75 : 0;
        tasks.push_back(t);
    }
    {
        TaskCalendarCacheBloc bloc;
        bloc.add(SaveTaskCalendarStateEvent{tasks, start, QDateTime::currentDateTime()});
        while (!bloc.is<TaskCalendarCacheLoaded>()) app.processEvents();
        bloc.flushState();
        foundation::PersistedStateStore::instance().flush();
    }

    std::vector<double> restore;
    for (int r = 0; r < rounds; ++r) {
        foundation::PersistedStateStore::resetForTests();  // the next run: read from disk
        QElapsedTimer timer;
        timer.start();
        TaskCalendarCacheBloc bloc;
        restore.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (int(bloc.data().tasks.size()) != entries) {
            std::fprintf(stderr, "cached entries not restored\n");
            return 1;
        }
    }
    std::printf(
        "task calendar cache, %d entries: restored in %.1f ms median of %d (target <= 50 ms)\n",
        entries, median(restore), rounds);
    return 0;
}
