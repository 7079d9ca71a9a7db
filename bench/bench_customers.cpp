// The CRM customer list at 10 000 stored customers (--rows 1000, 10000 or 50000), on the app's own
// holder and screen:
//  1. the stored entry restored by a new shared list holder (its first rows, then all);
//  2. the list page's first screen from that entry, before any answer of the network (no
//     server is reachable during this step): from the agent's tap on the dashboard to the
//     first frame with stored rows (route, slide, restore, build; the holder shows the
//     first rows while it reads the others), then every row in the list;
//  3. scrolling to the end: each frame is the card painter over a whole viewport (the list
//     view's own paint, into an image), worst and 95th percentile;
//  4. the memory the list and its page take above the empty window, and the peak resident
//     memory of a fresh process that restores the stored list and shows its page;
//  5. one stored write of the whole list after a next page, and what the window waited.
// Each figure is printed beside its target, with the machine's 1-minute load.
// Run from a Release build (figures of a sanitizer build are far slower):
//   cmake --build --preset bench --target bench_customers && build/bench/bench/bench_customers
// Options: --rows <default 10000>, --restores <rounds of step 1, default 3>.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <boost/json/value.hpp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "bench_support.h"
#include "core/core_providers.h"
#include "core/data/repositories/customer_repository_imp.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "dashboard/customer_providers.h"
#include "dashboard/dashboard_openers.h"
#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/json/json_text.h"
#include "foundation/json/list_entry.h"
#include "foundation/nav/navigator.h"
#include "foundation/net/http_client.h"
#include "foundation/store/json_file.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/fake_backend.h"

using bench::percentile;
using bench::row;

namespace {

const char* const kNames[] = {"Nguyễn Thị Thu Hà", "Trần Văn Đức", "Lê Hoàng Yến",
                              "Phạm Minh Khôi",    "Vũ Quang Huy", "Đặng Thu Trang",
                              "Bùi Ngọc Anh",      "Hoàng Gia Bảo"};
const char* const kStreets[] = {"12 Lê Lợi, Quận 1, TP. Hồ Chí Minh",
                                "45 Trần Hưng Đạo, Phường Cửa Nam, Quận Hoàn Kiếm, Hà Nội",
                                "7 Bạch Đằng, Quận Hải Châu, Đà Nẵng"};

// The stored entry of a list of `rows` customers, as the holder writes it.
void storeCustomers(int rows) {
    core::CustomerState s;
    s.kind = core::CustomerState::Kind::CustomerLoaded;
    s.page = rows / 20;
    std::vector<core::Customer> all;
    all.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) {
        core::Customer c;
        c.id = 100000 + i;
        c.name = QString::fromUtf8(kNames[i % 8]) + QLatin1Char(' ') + QString::number(i);
        c.phone = {QStringLiteral("09%1").arg(12340000 + i)};
        c.displayAddress = QString::fromUtf8(kStreets[i % 3]);
        c.email = QStringLiteral("khach%1@example.vn").arg(i);
        if (i % 2) c.historySummary = {QStringLiteral("Gọi tư vấn"), QStringLiteral("Đặt lịch")};
        if (i % 3) c.noteSummary = {core::NoteSummary{0, {}, {}, QStringLiteral("Gọi sau 18h")}};
        all.push_back(c);
    }
    s.customers = std::move(all);
    foundation::PersistedStateStore::instance().write("CustomerBloc",
                                                      core::CustomerBloc::toJson(s));
    foundation::PersistedStateStore::instance().flush();
}

// A server whose list grew: any page past the first brings 20 customers never listed.
class GrownCustomers : public core::CustomerRepository {
  public:
    QCoro::Task<core::MetaListResponse<core::Customer>> getCustomerList(
        qint64 page, std::optional<QString>) override {
        if (page <= 1) throw std::runtime_error("no server");
        core::MetaListResponse<core::Customer> answer;
        answer.meta.emplace();
        answer.meta->page = page;
        answer.meta->totalPage = page + 1000;
        answer.data.emplace();
        for (int k = 0; k < 20; ++k) {
            core::Customer c;
            c.id = 900000 + page * 20 + k;
            c.name = QString::fromUtf8(kNames[k % 8]);
            c.phone = {QStringLiteral("09%1").arg(22340000 + k)};
            answer.data->push_back(c);
        }
        co_return answer;
    }
    QCoro::Task<core::Customer> getCustomerDetail(qint64) override { throw none(); }
    QCoro::Task<core::Customer> createNewCustomer(core::CustomerCreatingEntity) override {
        throw none();
    }
    QCoro::Task<QList<core::TypeModel>> getCustomerTypes() override { throw none(); }
    QCoro::Task<QList<core::IdName>> getCustomerSources() override { throw none(); }
    QCoro::Task<QList<core::IdName>> getCustomerCreators() override { throw none(); }
    QCoro::Task<QList<core::IdName>> getCustomerCareers() override { throw none(); }
    QCoro::Task<QList<core::IdName>> getCustomerCards() override { throw none(); }

  private:
    static std::runtime_error none() { return std::runtime_error("no server"); }
};

void provide(QWidget* host) {
    auto& scope = bench::provideSignedIn(host);
    scope.provide(dashboard::customerRepositoryProviders());
    scope.provide(dashboard::customerBlocProviders());
    scope.provide(dashboard::openerProviders());
}

// The machine's 1-minute load (the machine is shared: each figure is read beside it).
double loadNow() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The largest resident memory of this process so far, in MiB.
double peakResidentMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// A dashboard on screen in `host` (a navigator and its home page, returned), from which the
// agent opens the customer page.
QWidget* showDashboard(QApplication& app, QWidget* host) {
    host->resize(480, 860);
    provide(host);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* nav = new foundation::Navigator(host);
    column->addWidget(nav);
    auto* home = new QWidget;
    nav->push(new foundation::PageRoute(home, {QStringLiteral("home")}));
    host->show();
    QElapsedTimer clock;
    clock.start();
    while (!home->isVisible() && clock.elapsed() < 5000) app.processEvents();
    QTest::qWait(50);
    return home;
}

// The peak of a fresh process over the stored entry of the data folder its parent made:
// the stored list restored and its page shown, every row in the list. Prints "peak <MiB>".
int peakChild(QApplication& app, int rows) {
    foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(
        std::make_shared<foundation::net::HttpClient>());
    auto* host = new QWidget;
    QWidget* home = showDashboard(app, host);
    dashboard::routes::functionPage(home, QStringLiteral("customer"));
    auto* list = host->findChild<dashboard::CustomerList*>();
    if (!list) return 1;
    bench::waitInLoop([list, rows] { return list->model()->size() >= rows; }, 20000);
    QTest::qWait(200);
    std::printf("peak %.1f\n", peakResidentMb());
    delete host;
    return 0;
}

// The peak resident memory of a fresh process showing the stored list (see peakChild).
double peakOfFreshProcess(int rows) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--rows"), QString::number(rows), QStringLiteral("--peak-child")});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("peak ")) return line.mid(5).toDouble();
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QStringList args = app.arguments();
    const int rows = bench::intOption(args, "--rows", 10000);
    const int restores = std::max(1, bench::intOption(args, "--restores", 3));
    if (args.contains(QStringLiteral("--peak-child"))) return peakChild(app, rows);
    bench::SignedInStorage storage;

    std::printf("Customer list, %d stored customers (1-minute load %.1f)\n", rows, loadNow());
    QWidget empty;
    empty.resize(480, 860);
    empty.show();
    app.processEvents();
    const double baseMb = bench::residentMb();
    const double baseHeapMb = bench::heapInUseMb();
    storeCustomers(rows);

    // ---------------------------------------------------------------- 1. entry restored
    // A new holder restores the entry from the file, round after round (the median counts).
    std::vector<double> blockedMs, firstRowsMs, restoredMs, windowCpuMs;
    bool whole = true;
    for (int round = 0; round < restores; ++round) {
        foundation::PersistedStateStore::resetForTests();
        core::CustomerRepositoryImp repository(core::ApiSource{});
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = bench::threadCpuMs();
        core::CustomerBloc bloc(repository);
        blockedMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        double firstRows = -1;
        QObject context;
        bloc.listen(&context, [&](const core::CustomerState& s) {
            if (firstRows < 0 && !s.customers.isEmpty())
                firstRows = double(clock.nsecsElapsed()) / 1e6;
        });
        // The event loop sleeps between its turns, as the app's does (a loop of
        // processEvents would spin, taking a core from the workers).
        bench::waitInLoop([&] { return !bloc.isRestoring(); }, 20000);
        restoredMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The window's own CPU time over the restore (its waits for the worker left out).
        windowCpuMs.push_back(bench::threadCpuMs() - cpuStart);
        firstRowsMs.push_back(firstRows);
        whole = whole && bloc.state().customers.size() == rows;
    }
    const double restored = percentile(restoredMs, 0.5);
    row("  of which the window waited (the rest runs on a worker)", percentile(blockedMs, 0.5),
        "ms", "-", true);
    row("  the holder's first stored rows (shown while it reads the rest)",
        percentile(firstRowsMs, 0.5), "ms", "-", true);
    row("  the window's own CPU time over the restore", percentile(windowCpuMs, 0.5), "ms", "-",
        true);
    std::printf("  restore rounds:");
    for (const double ms : restoredMs) std::printf(" %.1f", ms);
    std::printf(" ms (1-minute load %.1f)\n", loadNow());
    row("stored entry restored by a new list holder (median)", restored, "ms", "<= 150",
        restored <= 150 && whole);

    {
        // Where the restore's time goes: reading the file, splitting its text into rows (the
        // first rows wait for it; the fastest of 3), then, as a whole text, the records.
        QElapsedTimer t;
        t.start();
        const auto text = foundation::json_file::readText(
            foundation::PersistedStateStore::instance().entryPath("CustomerBloc"));
        const double readMs = double(t.nsecsElapsed()) / 1e6;
        const QByteArray bytes = text ? QByteArray::fromStdString(*text) : QByteArray();
        double splitMs = 1e9;
        for (int i = 0; i < 3 && text; ++i) {
            t.restart();
            const auto split = foundation::json::splitListEntry(*text, "customers");
            splitMs = std::min(splitMs, double(t.nsecsElapsed()) / 1e6);
            Q_UNUSED(split);
        }
        std::printf("  the entry's file read in %.1f ms, its text split into rows in %.1f ms\n",
                    readMs, splitMs);
        t.restart();
        const boost::json::value parsed =
            foundation::json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        const double parseMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const auto state = core::CustomerBloc::fromJson(parsed);
        const double decodeMs = double(t.nsecsElapsed()) / 1e6;
        std::printf("  entry of %.1f MB: parsed in %.1f ms, records read in %.1f ms\n",
                    double(bytes.size()) / (1024 * 1024), parseMs, decodeMs);
        Q_UNUSED(state);
    }

    // ---------------------------------------------------------------- 2. first screen
    // The dashboard is on screen (a navigator and its home page); the agent opens the
    // customer page from its function grid: its route, its slide, the holder's restore,
    // the list's build, to the first frame the event loop paints with stored rows.
    foundation::PersistedStateStore::resetForTests();
    auto* host = new QWidget;
    QWidget* home = showDashboard(app, host);
    QElapsedTimer clock;
    clock.start();
    dashboard::routes::functionPage(home, QStringLiteral("customer"));
    auto* list = host->findChild<dashboard::CustomerList*>();
    if (!list) {
        std::printf("the customer page did not open\n");
        return 1;
    }
    bench::RangeWatch layoutWatch(list->list()->verticalScrollBar(), clock);
    bench::PaintWatch paints(list->list()->viewport(),
                             [list] { return list->model()->size() > 0; });
    // When the list took its first rows and the others (from the tap).
    double firstRowsIn = -1, restIn = -1;
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, [&] {
        if (firstRowsIn < 0 && list->model()->size() > 0)
            firstRowsIn = double(clock.nsecsElapsed()) / 1e6;
    });
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [&] {
        if (restIn < 0 && list->model()->size() >= rows)
            restIn = double(clock.nsecsElapsed()) / 1e6;
    });
    paints.waitForFrame();
    const double firstScreen = double(clock.nsecsElapsed()) / 1e6;
    const int firstShown = list->model()->size();
    bench::waitInLoop([list, rows] { return list->model()->size() >= rows; }, 10000);
    list->list()->viewport()->update();
    paints.waitForFrame();
    const double everyRow = double(clock.nsecsElapsed()) / 1e6;
    std::printf("  the first screen showed %d stored rows (a window holds about %d cards)\n",
                firstShown, list->list()->viewport()->height() / 100);
    std::printf("  the list took its first rows %.1f ms after the tap, the others %.1f ms\n",
                firstRowsIn, restIn);
    row("first screen from the agent's tap (route + slide + restore + build + frame)", firstScreen,
        "ms", "<= 100", firstScreen <= 100 && firstShown > 0);
    row("  every stored row in the list (from the tap, to its frame)", everyRow, "ms", "-",
        list->model()->size() == rows);

    // ---------------------------------------------------------------- 3. scrolling
    QListView* view = list->list();
    QScrollBar* bar = view->verticalScrollBar();
    // The batched layout goes on after the first screen: scrolling starts once it ended.
    const double laidOut = layoutWatch.settled();
    std::printf("  every card laid out %.0f ms after the tap (%d rows, %d px)\n", laidOut,
                list->model()->size(), bar->maximum());
    // Each frame: the scroll bar moved as the agent's wheel moves it, to the frame the
    // event loop paints.
    bench::PaintWatch scrollPaints(view->viewport());
    std::vector<double> frames, cpu;
    const int step = std::max(1, view->viewport()->height() / 3);
    for (int value = step; value <= bar->maximum() && frames.size() < 4000; value += step) {
        QElapsedTimer t;
        const double cpuStart = bench::threadCpuMs();
        t.start();
        bar->setValue(value);
        scrollPaints.waitForFrame();
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(bench::threadCpuMs() - cpuStart);
    }
    const double worst = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    const double p95 = percentile(frames, 0.95);
    std::printf("  %zu frames over %d rows\n", frames.size(), rows);
    row("scroll: frame of a full viewport, 95th percentile", p95, "ms", "<= 8", p95 <= 8);
    row("scroll: frame of a full viewport, worst", worst, "ms", "<= 8", worst <= 8);
    bench::cpuRow(cpu);

    // ---------------------------------------------------------------- 4. memory
    const double listMb = bench::residentMb() - baseMb;
    const double listHeapMb = bench::heapInUseMb() - baseHeapMb;
    row("memory of the stored list and its page above the empty window", listMb, "MiB", "<= 246",
        listMb <= 246);
    std::printf("  of which held on the heap: %.1f MiB, %.2f KiB a row\n", listHeapMb,
                listHeapMb * 1024 / std::max(1, rows));
    delete host;
    const double peak = peakOfFreshProcess(rows);
    row("peak resident memory of a fresh process showing the stored list", peak, "MiB", "<= 246",
        peak > 0 && peak <= 246);
    std::printf("  (1-minute load %.1f)\n", loadNow());

    // ---------------------------------------------------------------- 5. stored write
    {
        auto& store = foundation::PersistedStateStore::instance();
        store.flush();
        GrownCustomers grown;
        core::CustomerBloc bloc(grown);
        bench::waitInLoop([&] { return !bloc.isRestoring(); }, 20000);
        // The first write after the restore starts from the restored text: it makes the
        // text of the page's rows only, as the later ones do.
        QElapsedTimer first;
        first.start();
        bloc.add(core::GetCustomersEvent{});
        bench::waitInLoop([&] { return bloc.state().customers.size() != rows; }, 20000);
        bloc.flushState();
        store.flush();
        const double firstWrite = double(first.nsecsElapsed()) / 1e6;
        std::vector<double> writes, waits, turns;
        for (int round = 0; round < 5; ++round) {
            const auto before = bloc.state().customers.size();
            QElapsedTimer t;
            t.start();
            bloc.add(core::GetCustomersEvent{});
            while (bloc.state().customers.size() == before && t.elapsed() < 5000) {
                QElapsedTimer turn;
                turn.start();
                app.processEvents();
                turns.push_back(double(turn.nsecsElapsed()) / 1e6);
            }
            const double waited = double(t.nsecsElapsed()) / 1e6;
            bloc.flushState();
            store.flush();
            writes.push_back(double(t.nsecsElapsed()) / 1e6);
            waits.push_back(waited);
        }
        std::printf("  entry now %.1f MB, %lld rows\n",
                    double(QFileInfo(store.entryPath("CustomerBloc")).size()) / (1024 * 1024),
                    qlonglong(bloc.state().customers.size()));
        row("the first stored write after the restore (next page)", firstWrite, "ms", "report",
            true);
        row("one stored write of the whole list (next page, median of 5)", percentile(writes, 0.5),
            "ms", "report", true);
        row("  of which until the page's state (the rest on the store's worker)",
            percentile(waits, 0.5), "ms", "-", true);
        row("  the longest event-loop turn meanwhile", percentile(turns, 1.0), "ms", "-", true);
    }
    return 0;
}
