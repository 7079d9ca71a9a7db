// The sales order list at 5 000 stored orders (or --rows), on the app's own holder and page:
//  1. the stored entry restored by a new order list holder;
//  2. the order list's first screen from that entry, before any answer of the network
//     (no server is stored during this step): restore + build + the first frame the event
//     loop paints with the stored orders; then the user-interface thread's longest stall
//     while the rest of the list lands;
//  3. scrolling to the end: each frame is the scroll bar moved as the agent's wheel moves
//     it, to the frame the event loop paints, worst and 95th percentile;
//  4. the stored entry written after a burst of states in one event-loop turn: how many
//     writes it made, the UI thread's time in the writing turn and the time until the
//     entry is on disk.
// Run from a Release build (figures of a sanitizer build are far slower):
//   cmake --build --preset bench --target bench_orders && build/bench/bench/bench_orders
// Options: --rows <default 5000>.

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "bench_support.h"
#include "core/core_providers.h"
#include "dashboard/data/repositories/order_repository_imp.h"
#include "dashboard/order_providers.h"
#include "dashboard/presentation/blocs/order/order_bloc.h"
#include "dashboard/presentation/screens/order/order_list.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/json/json_text.h"
#include "foundation/net/http_client.h"
#include "foundation/store/json_file.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/fake_backend.h"

using bench::percentile;
using bench::row;

namespace {

const char* const kNames[] = {"Trần Thị Thu", "Nguyễn Văn Nam", "Lê Hoàng Yến", "Phạm Minh Khoa",
                              "Võ Thị Hồng",  "Đặng Quốc Việt", "Bùi Ngọc Ánh", "Hoàng Gia Bảo"};
const char* const kNotes[] = {"Khách hẹn giao sau 17h",
                              "Đã gọi xác nhận địa chỉ giao hàng tại "
                              "chung cư, gửi bảo vệ nếu khách vắng nhà",
                              "Khách đổi sang thanh toán chuyển khoản"};

dashboard::Order order(int i) {
    dashboard::Order o;
    o.id = 500000 + i;
    o.idCustomer = 53001 + i % 40;
    o.customerName = QString::fromUtf8(kNames[i % 8]);
    o.code = QStringLiteral("DH%1").arg(o.id);
    o.currency = i % 7 == 3 ? QStringLiteral("USD") : QStringLiteral("VND");
    o.totalPriceTax = i % 7 == 3 ? 12.5 * (i % 9 + 1) : 165000.0 * (i % 9 + 1);
    o.status.id = boost::json::value(std::int64_t(1 + (i % 7)));
    o.status.name = QStringLiteral("Đã xác nhận");
    o.creator.fullName = QStringLiteral("Nguyễn Thị Lan");
    o.updater.fullName = QStringLiteral("Trần Văn Đức");
    for (int j = 0; j < i % 4; ++j)
        o.noteHistory.push_back({.note = QString::fromUtf8(kNotes[(i + j) % 3])});
    if (i % 5 == 1) o.serviceMonth = {QStringLiteral("11/2026"), QStringLiteral("12/2026")};
    for (int j = 0; j < 1 + i % 3; ++j)
        o.products.push_back({.id = o.id * 10 + j,
                              .idOrder = o.id,
                              .idProduct = 7001 + j,
                              .productQuantity = 1 + j,
                              .productPrice = 150000});
    return o;
}

void storeOrders(int rows) {
    dashboard::OrderLoaded s;
    s.page = rows / 10;
    std::vector<dashboard::Order> orders;
    orders.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) orders.push_back(order(i));
    s.orders = std::move(orders);
    foundation::PersistedStateStore::instance().write(
        dashboard::OrderBloc::kTypeName, *dashboard::OrderBloc::toJson(dashboard::OrderState(s)));
    foundation::PersistedStateStore::instance().flush();
}

void provide(QWidget* host) {
    auto& scope = bench::provideSignedIn(host);
    scope.provide(dashboard::orderRepositoryProviders());
    scope.provide(dashboard::orderBlocProviders());
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int rows = 5000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--rows")) rows = args[i + 1].toInt();
    bench::SignedInStorage storage;

    std::printf("Order list, %d stored orders\n", rows);
    storeOrders(rows);

    // ---------------------------------------------------------------- 1. entry restored
    {
        foundation::PersistedStateStore::resetForTests();
        dashboard::OrderRepositoryImp repository(core::ApiSource{});
        QElapsedTimer clock;
        clock.start();
        dashboard::OrderBloc bloc(repository);
        const double blocked = double(clock.nsecsElapsed()) / 1e6;
        while (bloc.isRestoring()) app.processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double restored = double(clock.nsecsElapsed()) / 1e6;
        row("  of which the window waited (the rest runs on a worker)", blocked, "ms", "-", true);
        row("stored entry restored by a new order list holder", restored, "ms", "-",
            int(bloc.listData().orders.size()) == rows);
    }

    // ---------------------------------------------------------------- 2. first screen
    foundation::PersistedStateStore::resetForTests();
    QElapsedTimer clock;
    clock.start();
    auto* host = new QWidget;
    host->resize(480, 860);
    provide(host);
    auto* list = new dashboard::OrderList(host);
    list->resize(host->size());
    bench::RangeWatch layoutWatch(list->list()->verticalScrollBar(), clock);
    QListView* view = list->list();
    // The first screen is the first frame the event loop paints with the stored orders.
    bench::PaintWatch paints(view->viewport(), [view] { return view->model()->rowCount() > 0; });
    host->show();
    paints.waitForFrame();
    const double firstScreen = double(clock.nsecsElapsed()) / 1e6;
    row("first screen from the stored entry (restore + build + frame)", firstScreen, "ms", "<= 150",
        firstScreen <= 150 && view->model()->rowCount() > 0);
    bool landed = false;
    const double landing = bench::longestStall(
        [] {}, [view, rows] { return view->model()->rowCount() == rows; }, 0, &landed);
    std::printf("  every stored order listed %.1f ms after the start (%d of %d)\n",
                double(clock.nsecsElapsed()) / 1e6, view->model()->rowCount(), rows);
    row("the rest of the stored list lands: longest UI-thread stall", landing, "ms", "<= 16",
        landed && landing <= 16);

    // ---------------------------------------------------------------- 3. scrolling
    QScrollBar* bar = view->verticalScrollBar();
    const double laidOut = std::max(0.0, layoutWatch.settled() - firstScreen);
    std::printf("  every card laid out %.0f ms after the first screen (%d rows, %d px)\n", laidOut,
                view->model()->rowCount(), bar->maximum());
    // Each frame: the scroll bar moved as the agent's wheel moves it, to the frame the
    // event loop paints.
    std::vector<double> frames;
    const int step = std::max(1, view->viewport()->height() / 3);
    for (int value = step; value <= bar->maximum() && frames.size() < 4000; value += step) {
        QElapsedTimer t;
        t.start();
        bar->setValue(value);
        paints.waitForFrame();
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double worst = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    const double p95 = percentile(frames, 0.95);
    std::printf("  %zu frames over %d rows\n", frames.size(), rows);
    row("scroll: frame of a full viewport, 95th percentile", p95, "ms", "<= 8", p95 <= 8);
    row("scroll: frame of a full viewport, worst", worst, "ms", "<= 8", worst <= 8);

    // ---------------------------------------------------------------- 4. stored entry
    {
        auto* bloc = foundation::Scope::of(list).findOrBuild<dashboard::OrderBloc>();
        auto& store = foundation::PersistedStateStore::instance();
        store.waitForWorker();
        app.processEvents();
        {
            QElapsedTimer t;
            t.start();
            const dashboard::OrderState copy = bloc->state();
            row("  one copy of the list's state (its rows shared, not copied)",
                double(t.nsecsElapsed()) / 1e6, "ms", "-", true);
        }
        const QString path = store.entryPath(dashboard::OrderBloc::kTypeName);
        const QDateTime before = QFileInfo(path).lastModified();
        // Three creations refused at once (no server is stored): six states in one turn,
        // of which three are worth keeping.
        for (int i = 0; i < 3; ++i) bloc->add(dashboard::AddNewOrder{{}, 0});
        std::vector<double> turns;
        QElapsedTimer all;
        all.start();
        QSet<qint64> stamps;
        while (all.elapsed() < 1500) {
            QElapsedTimer t;
            t.start();
            app.processEvents();
            turns.push_back(double(t.nsecsElapsed()) / 1e6);
            const QDateTime m = QFileInfo(path).lastModified();
            if (m != before) stamps.insert(m.toMSecsSinceEpoch());
            QThread::msleep(1);
        }
        const double worst = *std::max_element(turns.begin(), turns.end());
        row("burst of six states: the longest event-loop turn", worst, "ms", "<= 20", worst <= 20);
        std::printf("  entry written %lld time(s) after the burst\n", qint64(stamps.size()));
        // The write as the holder hands it over: a copy of the state to the store's worker,
        // which makes, checks and writes the entry.
        {
            QElapsedTimer t;
            t.start();
            const dashboard::OrderState copy = bloc->state();
            store.writeLater(dashboard::OrderBloc::kTypeName,
                             [copy] { return dashboard::OrderBloc::toJson(copy); });
            const double ui = double(t.nsecsElapsed()) / 1e6;
            store.waitForWorker();
            row("stored entry written: UI thread's part (copy, hand-over)", ui, "ms", "<= 20",
                ui <= 20);
        }
        // The worker's side, on the calling thread: the holder's first write makes every
        // order's text; a later one (an order created at the head) copies the text of the
        // orders it wrote before and makes the new one's only. Each then saves the file.
        const QString file = QFileInfo(path).absolutePath() + QStringLiteral("/bench_orders.json");
        dashboard::OrderBloc::EntryWriter writer;
        QElapsedTimer w;
        w.start();
        auto text = dashboard::OrderBloc::toJsonText(bloc->state(), writer);
        foundation::json_file::writeTextChecked(file, *text, std::nullopt);
        row("  the first entry of the whole list made and written (worker side)",
            double(w.nsecsElapsed()) / 1e6, "ms", "report", true);
        dashboard::OrderLoaded created;
        static_cast<dashboard::OrderListData&>(created) = bloc->listData();
        dashboard::Order made = created.orders.front();
        made.id = 99000001;
        std::vector<dashboard::Order> withMade{made};
        withMade.insert(withMade.end(), created.orders.begin(), created.orders.end());
        created.orders = std::move(withMade);
        w.restart();
        text = dashboard::OrderBloc::toJsonText(created, writer);
        const double madeMs = double(w.nsecsElapsed()) / 1e6;
        foundation::json_file::writeTextChecked(file, *text, std::nullopt);
        row("  a later entry (one order created) made and written (worker side)",
            double(w.nsecsElapsed()) / 1e6, "ms", "report", true);
        std::printf("  of which its text made in %.1f ms (entry of %.1f MB)\n", madeMs,
                    double(text->size()) / (1024 * 1024));
    }
    delete host;
    return 0;
}
