// The catalogue and the saved carts at their sizes, on the app's own holders and screens:
//  1. the catalogue page's first screen from 5 000 stored products, before any answer of
//     the network (no server is reachable): restore + build + paint;
//  2. scrolling to the end: each frame is the card painter over a whole viewport (the
//     grid's own paint, into an image), worst and 95th percentile;
//  3. the stored entry: what a write costs the UI thread (the state handed to the
//     store's worker), what the worker takes to make and write it, and how many writes a
//     burst of states in one event-loop turn makes;
//  4. a cart of 200 lines re-totalled per currency (the saved carts screen does it on
//     every check and commit), and the saved carts page built with them.
// Run from a Release build (figures of a sanitizer build are far slower):
//   cmake --build --preset bench --target bench_products && build/bench/bench/bench_products
// Options: --products <default 5000>, --lines <default 200>.

#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "bench_support.h"
#include "core/core_providers.h"
#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/blocs/product/product_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/my_cart/my_cart_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/product/product_list.h"
#include "dashboard/presentation/widgets/product/product_grid.h"
#include "dashboard/presentation/widgets/product/product_info_card.h"
#include "dashboard/product_providers.h"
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

namespace {

const char* const kNames[] = {"Sữa rửa mặt trà xanh", "Kem chống nắng SPF50",
                              "Son lì Hoa Sen",       "Gói massage đá nóng 60 phút",
                              "Viên uống collagen",   "Mặt nạ ngủ nghệ tươi",
                              "Serum vitamin C",      "Tinh dầu sả chanh"};

void row(const char* what, double value, const char* unit, const char* target, bool met) {
    bench::row(what, value, unit, target, met, 64, 3);
}

dashboard::Product productOf(int i) {
    dashboard::Product p;
    p.id = 500000 + i;
    p.name = QString::fromUtf8(kNames[i % 8]) + QStringLiteral(" - ") + QString::number(i);
    p.category.id = qint64(11 + i % 5);
    p.category.name = QStringLiteral("Danh mục %1").arg(i % 5);
    p.tax = {1 + i % 3, i % 3 == 0 ? 0 : 8, QStringLiteral("VAT")};
    p.price = i % 7 == 3 ? 4.5 + i % 10 : 85000 + (i * 37) % 900 * 1000;
    p.currency = i % 7 == 3 ? QStringLiteral("USD") : QStringLiteral("VND");
    p.maxQuantity = i % 9 == 8 ? 0 : (i % 4 == 0 ? 5 + i % 20 : -1);
    p.promotion = i % 3 == 0 ? 1 : 0;
    p.discount = i % 3 == 0 ? 1000 : 0;
    return p;
}

dashboard::ProductLoaded catalogue(int products) {
    dashboard::ProductLoaded s;
    for (int i = 0; i < products; ++i) s.products.push_back(productOf(i));
    s.page = products / 20;
    return s;
}

void provide(QWidget* host) {
    auto& scope = bench::provideSignedIn(host);
    scope.provide(dashboard::productRepositoryProviders());
    scope.provide(dashboard::productBlocProviders());
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int products = 5000;
    int lines = 200;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--products")) products = args[i + 1].toInt();
        if (args[i] == QLatin1String("--lines")) lines = args[i + 1].toInt();
    }
    bench::SignedInStorage storage;
    const dashboard::ProductState stored = catalogue(products);
    foundation::PersistedStateStore::instance().write("ProductBloc",
                                                      *dashboard::ProductBloc::toJson(stored));
    foundation::PersistedStateStore::instance().flush();
    std::printf("Catalogue of %d stored products, cart of %d lines\n", products, lines);

    // ---------------------------------------------------------------- 1. first screen
    foundation::PersistedStateStore::resetForTests();
    QElapsedTimer clock;
    clock.start();
    auto* host = new QWidget;
    host->resize(480, 860);
    provide(host);
    auto* list = new dashboard::ProductList({}, host);
    list->resize(host->size());
    bench::RangeWatch layoutWatch(list->grid()->verticalScrollBar(), clock);
    // The first screen is the first frame the event loop paints with the stored products.
    auto* model = list->model();
    bench::PaintWatch firstPaints(list->grid()->viewport(),
                                  [model, products] { return model->productCount() == products; });
    host->show();
    firstPaints.waitForFrame();
    const double firstScreen = double(clock.nsecsElapsed()) / 1e6;
    row("first screen from the stored entry (restore + build + frame)", firstScreen, "ms", "<= 150",
        firstScreen <= 150 && list->model()->productCount() == products);

    // ---------------------------------------------------------------- 2. scrolling
    QListView* view = list->grid();
    QScrollBar* bar = view->verticalScrollBar();
    const double laidOut = std::max(0.0, layoutWatch.settled() - firstScreen);
    std::printf("  every cell laid out %.0f ms after the first screen (%d px)\n", laidOut,
                bar->maximum());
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
        if (frames.size() % 97 == 1)
            bench::grabFrame(view->viewport()->grab().toImage(), "products", int(frames.size()));
    }
    const double worst = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    const double p95 = percentile(frames, 0.95);
    {
        // One card painted anew (what a cell scrolling into view costs the first time).
        const QSize cell = view->gridSize();
        QImage card(cell, QImage::Format_ARGB32_Premultiplied);
        std::vector<double> cards;
        for (int i = 0; i < 200; ++i) {
            card.fill(Qt::transparent);
            QPainter p(&card);
            QElapsedTimer t;
            t.start();
            dashboard::ProductInfoCard::paint(
                p, QRectF(QPointF(), QSizeF(cell)), productOf(i), {.canAdd = true},
                {"Promotion", "Quantity", "Sold out"}, user_interface::Scale::current());
            cards.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("  one card painted anew: median %.2f ms, 95th percentile %.2f ms\n",
                    percentile(cards, 0.5), percentile(cards, 0.95));
    }
    std::printf("  %zu frames over %d products\n", frames.size(), products);
    row("scroll: frame of a full viewport, 95th percentile", p95, "ms", "<= 8", p95 <= 8);
    row("scroll: frame of a full viewport, worst", worst, "ms", "<= 8", worst <= 8);
    bench::cpuRow(cpu);

    // ---------------------------------------------------------------- 3. stored entry
    {
        // What the UI thread does for a write: the state is copied to the worker.
        std::vector<double> handOver;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer t;
            t.start();
            const dashboard::ProductState copy = stored;
            handOver.push_back(double(t.nsecsElapsed()) / 1e6);
            Q_UNUSED(copy);
        }
        row("entry write on the UI thread (state handed over), worst",
            *std::max_element(handOver.begin(), handOver.end()), "ms", "<= 20",
            *std::max_element(handOver.begin(), handOver.end()) <= 20);
        // What the worker does: the entry's text made by the holder's writer and saved as
        // the store saves it. The first write makes every product's text; a later one (a
        // page of 20 more) copies the text of the products it wrote before.
        const QString file = storage.dir.filePath(QStringLiteral("bench_entry.json"));
        dashboard::ProductBloc::EntryWriter writer;
        QElapsedTimer t;
        t.start();
        auto text = dashboard::ProductBloc::toJsonText(stored, writer);
        foundation::json_file::writeTextChecked(file, *text, std::nullopt);
        const double workerMs = double(t.nsecsElapsed()) / 1e6;
        std::printf("  entry of %.1f MB\n", double(text->size()) / (1024 * 1024));
        row("first entry made and written on the store's worker", workerMs, "ms", "report", true);
        dashboard::ProductLoaded paged;
        static_cast<dashboard::ProductData&>(paged) =
            std::visit([](const auto& s) -> const dashboard::ProductData& { return s; }, stored);
        for (int i = 0; i < 20; ++i) {
            dashboard::Product more = paged.products.front();
            more.id = 990000 + i;
            paged.products.push_back(more);
        }
        t.restart();
        text = dashboard::ProductBloc::toJsonText(paged, writer);
        const double madeMs = double(t.nsecsElapsed()) / 1e6;
        foundation::json_file::writeTextChecked(file, *text, std::nullopt);
        row("a later entry (a page more) made and written on the worker",
            double(t.nsecsElapsed()) / 1e6, "ms", "report", true);
        std::printf("  of which its text made in %.2f ms\n", madeMs);

        // A burst: five category choices added at once (each empties the list and asks
        // its first page, which fails: no server), every state written through the
        // store. The entries the store takes are counted against the states.
        auto* holder = foundation::Scope::of(host).findOrBuild<dashboard::ProductBloc>();
        auto& store = foundation::PersistedStateStore::instance();
        holder->flushState();
        store.waitForWorker();
        int states = 0;
        QObject counter;
        holder->listen(&counter, [&states](const dashboard::ProductState&) { ++states; });
        // Each write puts a new file in the entry's place (a text entry is not held once
        // it is on disk): the file's identity tells one write from the next.
        const auto entryFile = [&store] {
            struct stat st {};
            if (::stat(QFile::encodeName(store.entryPath("ProductBloc")).constData(), &st) != 0)
                return std::pair<qint64, qint64>(0, 0);
            return std::pair<qint64, qint64>(
                qint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
        };
        auto last = entryFile();
        int writes = 0;
        int turns = 0;
        for (int i = 0; i < 5; ++i) {
            core::IdName c;
            c.id = qint64(11 + i);
            holder->add(dashboard::ChooseProductCategoryEvent{c});
        }
        QElapsedTimer burst;
        burst.start();
        while (burst.elapsed() < 500) {
            app.processEvents();
            ++turns;
            store.waitForWorker();
            const auto now = entryFile();
            if (now != last) {
                ++writes;
                last = now;
            }
        }
        std::printf("  %d states of a burst made %d entry write(s)\n", states, writes);
        row("entry writes made by that burst", double(writes), "", "<=1/turn",
            writes <= turns && states > writes);
        Q_UNUSED(turns);
    }
    delete host;

    // ---------------------------------------------------------------- 4. cart totals
    std::vector<dashboard::Cart> cart;
    for (int i = 0; i < lines; ++i) {
        dashboard::Cart c = dashboard::cartOf(productOf(i), 1 + i % 9, QString());
        c.currency = i % 3 == 0 ? QStringLiteral("USD") : QStringLiteral("VND");
        cart.push_back(c);
    }
    std::vector<double> totals;
    QString text;
    for (int round = 0; round < 2000; ++round) {
        QElapsedTimer t;
        t.start();
        text = dashboard::totalsOf(cart).text();
        totals.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("  totals: %s\n", qPrintable(text));
    row("re-total of a 200-line cart (sum + text), 95th percentile", percentile(totals, 0.95), "ms",
        "<= 1", percentile(totals, 0.95) <= 1);
    row("re-total of a 200-line cart (sum + text), worst",
        *std::max_element(totals.begin(), totals.end()), "ms", "<= 1",
        *std::max_element(totals.begin(), totals.end()) <= 1);

    {
        auto* cartHost = new QWidget;
        cartHost->resize(480, 860);
        provide(cartHost);
        auto* store = foundation::Scope::of(cartHost).findOrBuild<dashboard::MyCartsBloc>();
        store->add(dashboard::UpdateCartsEvent{1024, {}});
        for (const auto& c : cart) store->add(dashboard::SaveCartEvent{1024, c});
        for (int i = 0; i < 20; ++i) app.processEvents();
        QElapsedTimer t;
        t.start();
        auto* page = new dashboard::MyCartList({}, cartHost);
        page->resize(cartHost->size());
        cartHost->show();
        app.processEvents();
        QImage shot(cartHost->size(), QImage::Format_ARGB32_Premultiplied);
        cartHost->render(&shot);
        const double built = double(t.nsecsElapsed()) / 1e6;
        std::printf("  saved carts page of %zu lines built and painted in %.1f ms\n",
                    page->lines().size(), built);
        t.restart();
        page->checkAll();
        std::printf("  check-all over %zu lines (every card reports, totals each time) %.1f ms\n",
                    page->lines().size(), double(t.nsecsElapsed()) / 1e6);
        delete cartHost;
    }
    return 0;
}
