// The task screens' frames, each to the frame the event loop paints: the calendar with a
// large range (a view switch to the month, week or day it shows; a frame of schedule
// scrolling) and a long task list scrolling. Run
// from a Release build:
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_task_screens
// Options: --entries <calendar entries over three months, default 2000>, --rows <task
// rows, default 1000>, --frames <scroll frames, default 120>.

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "dashboard/presentation/widgets/cards/task/task_card_delegate.h"
#include "dashboard/presentation/widgets/list/tasks_calendar/task_calendar_view.h"

using namespace dashboard;

namespace {

// The value is the argument right after the name: with "--rows 50" the name is at index 1 and
// args[2] gives 50. A name that is missing or comes last gives the fallback; text that is not a
// number gives 0, as toInt() does.
int option(const QStringList& args, const char* name, int fallback) {
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

struct Figures {
    double median = 0, worst = 0;
};
// Takes its own copy, so sorting leaves the caller's samples in the order they were measured. The
// median is the element at size / 2: index 7 of 15 samples, and the upper of the two middle ones
// for an even count. No samples give 0 for both figures.
Figures figures(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int entries = option(args, "--entries", 2000);
    const int rows = option(args, "--rows", 1000);
    const int frames = std::max(3, option(args, "--frames", 120));

    // Three months of entries ending today.
    const QDate first = QDate::currentDate().addMonths(-3);
    std::vector<TaskCalendar> tasks;
    for (int i = 0; i < entries; ++i) {
        TaskCalendar t;
        t.id = 95001 + i;
        t.name = QStringLiteral("Gọi lại khách hàng xác nhận đơn %1").arg(i);
        // Spreads the entries evenly over 90 days from 08:00 of the first day: 2000 entries start
        // 3888 s apart. The product needs 64 bits, since i * 7776000 passes the range of int from
        // i = 277.
        const QDateTime s = QDateTime(first, QTime(0, 0))
                                .addSecs(qint64(i) * 90 * 86400 / std::max(1, entries) + 8 * 3600);
        t.startAtTimestamp = s.toSecsSinceEpoch();
        // Each entry lasts 90 minutes, longer than the 64.8 minutes between starts at the default
        // count, so neighbours overlap there.
        t.deadlineTimestamp = s.addSecs(5400).toSecsSinceEpoch();
        // Cycles through 1, 3, 5, 7 and 9; the entries with 5 are the ones given a duration below.
        t.status = (i % 5) * 2 + 1;
        t.taskDuration = i % 5 == 2 ? 75 : 0;
        tasks.push_back(t);
    }
    TaskCalendarView view;
    view.setLocale(QLocale(QLocale::Vietnamese));
    view.resize(480, 900);
    view.setRange(first, QDate::currentDate());
    view.setSource(TaskCalendarSource(tasks));
    view.setDisplayDate(QDateTime(QDate::currentDate().addDays(-30), QTime(7, 0)));
    bench::PaintWatch calendarPaints(&view);
    view.show();
    calendarPaints.waitForFrame();  // fonts and glyphs warmed

    // v both indexes this array and is cast to View, so the order here must follow the enum's
    // numeric values.
    const char* names[] = {"schedule", "month", "week", "day"};
    std::printf("task calendar, %d entries over three months, 480x900:\n", entries);
    for (int v = 0; v < 4; ++v) {
        std::vector<double> ms;
        for (int r = 0; r < 15; ++r) {
            // Starts each round from another view (day before schedule, schedule before month), so
            // the timed call is a real switch. Its frame is waited for before the clock starts,
            // which keeps that paint out of the sample.
            view.setView(TaskCalendarView::View((v + 3) % 4));
            calendarPaints.waitForFrame();
            QElapsedTimer t;
            t.start();
            view.setView(TaskCalendarView::View(v));
            calendarPaints.waitForFrame();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        const Figures f = figures(ms);
        std::printf("  switch to %-8s and paint: median %.2f ms, worst %.2f ms (target <= 16)\n",
                    names[v], f.median, f.worst);
    }
    {
        view.setView(TaskCalendarView::View::schedule);
        // Back to the first day, so the scrolling has the whole range ahead of it.
        view.setDisplayDate(QDateTime(first, QTime(7, 0)));
        calendarPaints.waitForFrame();
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
            const int before = view.scrollOffset();
            QElapsedTimer t;
            t.start();
            view.scrollBy(40);
            // An offset that did not move leaves no new frame to time, so the loop ends before the
            // wait and without a sample. Hence the printed count is ms.size() and not the number
            // asked for.
            if (view.scrollOffset() == before) break;  // the end of the range
            calendarPaints.waitForFrame();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        const Figures f = figures(ms);
        std::printf(
            "  schedule scrolling, %zu frames of 40 px: median %.2f ms, worst %.2f ms "
            "(target <= 8)\n",
            ms.size(), f.median, f.worst);
    }

    // A long task list scrolling.
    TaskListModel model([](const core::Task& t) { return t.id; });
    QList<core::Task> list;
    for (int i = 0; i < rows; ++i) {
        core::Task t;
        t.id = 95001 + i;
        t.info.name = QStringLiteral("Kiểm tra kho trước khi giao %1").arg(i);
        t.info.status = {1 + (i % 5) * 2, QStringLiteral("Đang thực hiện"), {}};
        // Runs from 0 to 119, so some rows go past 100 percent: row 8 has 104.
        t.info.progress.percent = (i * 13) % 120;
        t.info.isOvertime = i % 9 == 4;
        t.users.solver.id = i % 7;
        t.users.solver.fullName = QStringLiteral("Nguyễn Thị Lan");
        t.priority = {1 + i % 4, QStringLiteral("Cao"), {}};
        t.time.start = QStringLiteral("2026-12-06 08:00");
        t.time.deadline = QStringLiteral("2026-12-06 09:00");
        list << t;
    }
    model.setItems(list);
    QListView listView;
    // Makes the scroll bar count pixels; counted in items, the step of 40 below would jump 40
    // rows.
    listView.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lets the view reuse one item's size for the whole list, which holds only while every row is
    // equally tall.
    listView.setUniformItemSizes(true);
    // The strings callback spells out its reference return type, as a lambda without one would
    // return a copy.
    auto* delegate = new TaskCardDelegate(
        user_interface::Scale::current(),
        []() -> const user_interface::DashboardStrings& {
            return ModuleLocalization::forLanguage(user_interface::Language::vi);
        },
        [] { return qint64(3); }, TaskCardDelegate::Form::full, &listView);
    listView.setItemDelegate(delegate);
    listView.setModel(&model);
    listView.resize(480, 900);
    // A QListView paints its items on the viewport, so that is the widget to watch.
    bench::PaintWatch listPaints(listView.viewport());
    listView.show();
    listPaints.waitForFrame();
    QScrollBar* bar = listView.verticalScrollBar();
    std::vector<double> ms;
    // Below the maximum each setValue() does change the value. The bar clamps the last step, which
    // may be shorter than 40 px.
    for (int i = 0; i < frames && bar->value() < bar->maximum(); ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + 40);
        listPaints.waitForFrame();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    const Figures f = figures(ms);
    std::printf(
        "task list, %d rows, %zu frames of 40 px: median %.2f ms, worst %.2f ms (target <= 8)\n",
        rows, ms.size(), f.median, f.worst);
    return 0;
}
