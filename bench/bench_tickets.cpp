// The ticket screens at size:
//  1. a preset tab with 2 000 loaded tickets (0 to 3 task rows each) scrolled to its end:
//     each frame is the card delegate's paint over a whole viewport (the list view's own
//     paint, into an image), mean, 95th percentile and max against 8 ms;
//  2. a ticket detail whose history holds 200 steps: from its construction to its first
//     painted frame on the History tab, against 150 ms.
// Switching tabs sends no request: the list tests show it against the fake backend.
// Run from a Release build:
//   cmake --build --preset bench --target bench_tickets && build/bench/bench/bench_tickets
// Options: --tickets <default 2000>, --steps <default 200>.

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench_support.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_history_list.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_card_delegate.h"
#include "user_interface/utils/fonts.h"

namespace {

int option(const QStringList& args, const char* name, int fallback) {
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

core::Ticket sampleTicket(qint64 id) {
    core::Ticket t;
    t.id = id;
    t.customer.id = 53000 + id % 50;
    t.customer.name = QStringLiteral("Nguy\u1ec5n V\u0103n Kh\u00e1ch %1").arg(id % 50);
    t.info.name =
        QStringLiteral("Giao h\u00e0ng ch\u1eadm so v\u1edbi l\u1ecbch h\u1eb9n %1").arg(id);
    t.info.plainContent =
        QStringLiteral(
            "Kh\u00e1ch h\u00e0ng ph\u1ea3n \u00e1nh \u0111\u01a1n h\u00e0ng giao tr\u1ec5 ba "
            "ng\u00e0y, "
            "nh\u00e2n vi\u00ean giao h\u00e0ng kh\u00f4ng g\u1ecdi tr\u01b0\u1edbc. ")
            .repeated(4);
    t.info.status.id = 1 + id % 7;
    t.info.status.name = QStringLiteral("\u0110ang x\u1eed l\u00fd");
    t.priority.id = 1 + id % 4;
    t.priority.name = QStringLiteral("Cao");
    t.users.requester.fullName = QStringLiteral("Tr\u1ea7n Th\u1ecb Lan");
    t.users.solver.fullName = QStringLiteral("L\u00ea Minh T\u00e2m");
    t.tasks.countTotal = id % 4;
    t.tasks.countUnfinished = id % 2;
    // Each task of the ticket is a compact row of its card (cards of 0 to 3 rows).
    for (int k = 0; k < t.tasks.countTotal; ++k) {
        core::Task task;
        task.id = 95000 + id * 4 + k;
        task.info.name = QStringLiteral("Gọi lại khách hàng xác nhận đơn");
        task.info.status.id = 1 + k;
        task.info.status.name = QStringLiteral("Đang thực hiện");
        task.users.solver.fullName = QStringLiteral("Nguyễn Thị Lan");
        t.tasks.data.push_back(task);
    }
    t.time.start = QStringLiteral("2026-12-11 08:30");
    t.time.deadline = QStringLiteral("2026-12-12 17:00");
    return t;
}

// The CPU time this thread has used, in ms (a loaded machine's waits for a core left out).
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::size_t(std::min<double>(v.size() - 1, p * v.size()))];
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    user_interface::registerFonts();
    const QStringList args = app.arguments();
    const int tickets = option(args, "--tickets", 2000);
    const int steps = option(args, "--steps", 200);

    // 1. Scrolling a tab of `tickets` cards.
    {
        dashboard::TicketListModel model([](const core::Ticket& t) { return t.id; });
        QList<core::Ticket> rows;
        for (int i = 0; i < tickets; ++i) rows << sampleTicket(88001 + i);
        model.setItems(rows);
        QListView view;
        view.setUniformItemSizes(false);  // as the tab: cards grow with their task rows
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        auto* delegate = new dashboard::TicketCardDelegate(
            user_interface::Scale::current(),
            []() -> const user_interface::DashboardStrings& {
                return user_interface::DashboardStrings::vi();
            },
            &view);
        view.setItemDelegate(delegate);
        view.setModel(&model);
        view.resize(480, 900);
        view.show();
        QApplication::processEvents();
        // Each frame: the scroll bar moved as the agent's wheel moves it, to the frame the
        // event loop paints.
        bench::PaintWatch paints(view.viewport());
        std::vector<double> ms, cpu;
        QScrollBar* bar = view.verticalScrollBar();
        const int step = std::max(1, view.viewport()->height() / 3);
        QElapsedTimer timer;
        for (int y = step; y <= bar->maximum(); y += step) {
            const double cpuStart = threadCpuMs();
            timer.start();
            bar->setValue(y);
            paints.waitForFrame();
            ms.push_back(timer.nsecsElapsed() / 1e6);
            cpu.push_back(threadCpuMs() - cpuStart);
        }
        double sum = 0;
        for (double v : ms) sum += v;
        std::printf(
            "ticket tab, %d cards: %zu frames, mean %.2f ms, p95 %.2f ms, max %.2f ms "
            "(target <= 8 ms a frame)\n",
            tickets, ms.size(), sum / std::max<std::size_t>(1, ms.size()), percentile(ms, 0.95),
            percentile(ms, 1.0));
        std::printf(
            "  UI thread's CPU time a frame (waits for a core left out): p95 %.2f ms, max "
            "%.2f ms\n",
            percentile(cpu, 0.95), percentile(cpu, 1.0));
    }

    // 2. Opening a detail with `steps` history steps, on its History tab.
    {
        core::Ticket ticket = sampleTicket(88001);
        ticket.info.content = QStringLiteral("<p>Kh\u00e1ch h\u00e0ng ph\u1ea3n \u00e1nh.</p>");
        for (int i = 0; i < steps; ++i) {
            core::TicketHistory h;
            h.id = i;
            h.date = QStringLiteral("2026-12-11 09:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
            h.solution = i % 2 ? QString()
                               : QStringLiteral(
                                     "<p>\u0110\u00e3 li\u00ean h\u1ec7 kh\u00e1ch h\u00e0ng, "
                                     "h\u1eb9n giao l\u1ea1i <b>l\u1ea7n %1</b>.</p>")
                                     .arg(i);
            h.status.id = 1 + i % 6;
            h.status.name = QStringLiteral("Ho\u00e0n th\u00e0nh");
            h.processUnit.name =
                QStringLiteral("Ph\u00f2ng Ch\u0103m s\u00f3c kh\u00e1ch h\u00e0ng");
            h.creator.fullName = QStringLiteral("Nguy\u1ec5n Th\u1ecb Lan");
            h.solver.fullName = QStringLiteral("Tr\u1ea7n V\u0103n \u0110\u1ee9c");
            ticket.history.push_back(h);
        }
        QElapsedTimer timer;
        timer.start();
        // No repository: the page shows what it was given and asks nothing.
        dashboard::TicketDetail detail({}, {.ticket = ticket});
        detail.resize(480, 900);
        detail.tabBar()->setCurrentIndex(2);
        // The first frame the event loop paints of the page.
        bench::PaintWatch firstPaint(&detail);
        detail.show();
        firstPaint.waitForFrame();
        const double first = timer.nsecsElapsed() / 1e6;
        while (!detail.history()->complete()) QApplication::processEvents();
        std::printf(
            "ticket detail, %d history steps: first frame after %.1f ms "
            "(target <= 150 ms); every step built after %.1f ms\n",
            steps, first, timer.nsecsElapsed() / 1e6);
    }
    return 0;
}
