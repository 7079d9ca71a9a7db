// The contact list of an outbound campaign at 10 000 contacts in 100 pages, on the app's own
// holder and screen, with the pages answered in-process (the figures are the app's work,
// not the network's):
//  1. a page appended and sorted in the holder (answer to state), 95th percentile and worst;
//  2. the first screen: the list page built, its first page loaded and painted;
//  3. scrolling through the 10 000 rows: the row painter over a whole viewport per frame;
//  4. check-all over the 10 000 rows, with the repaint of the viewport.
// Run from a Release build (figures of a sanitizer build are far slower):
//   cmake --build --preset bench --target bench_contacts && build/bench/bench/bench_contacts
// Options: --pages <default 100> (100 contacts each).

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "bench_support.h"
#include "core/core_providers.h"
#include "core/presentation/blocs/customer_list_bloc.h"
#include "dashboard/campaign_providers.h"
#include "dashboard/contact_providers.h"
#include "dashboard/customer_providers.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/customer_list_screen.h"
#include "dashboard/presentation/widgets/contacts/contact_list_model.h"
#include "dashboard/ticket_providers.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/json/json_text.h"
#include "foundation/net/http_client.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/fake_backend.h"

namespace {

constexpr int kPageSize = 100;
const char* const kNames[] = {"Nguyễn Thị Thu Hà", "Trần Văn Đức", "Lê Hoàng Yến",
                              "Phạm Minh Khôi",    "Vũ Quang Huy", "Đặng Thu Trang"};
const char* const kStores[] = {"Cửa hàng Quận 1", "Cửa hàng Cầu Giấy", "Cửa hàng Hải Châu"};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// The caller decides `met`; `target` is only the text printed beside it, so a changed limit has to
// be edited in both arguments.
void row(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("%-62s %10.2f %-3s target %-8s %s\n", what, value, unit, target,
                met ? "met" : "NOT MET");
}

// Builds page `index`, counted from 0, with the same content on each run. `meta.total` is the size
// of the whole list on each page, and `meta.next` stays unset on the last one: with 100 pages,
// index 99 has no next.
core::CustomerNewModal page(int index, int pages) {
    core::CustomerNewModal m;
    core::Meta meta;
    meta.total = qint64(pages) * kPageSize;
    meta.page = index;
    if (index + 1 < pages) meta.next = QStringLiteral("?page=%1").arg(index + 1);
    m.meta = meta;
    m.displayButton.buttonSearch = true;
    m.data.emplace();
    for (int k = 0; k < kPageSize; ++k) {
        // Position in the whole list, so ids don't repeat between pages: index 2, k 5 gives i =
        // 205 and id 900205.
        const int i = index * kPageSize + k;
        core::CustomerDataList c;
        c.idCampaignPhonestock = 900000 + i;
        c.contactName = QString::fromUtf8(kNames[i % 6]);
        // The last three digits of i padded with zeros, so i = 1007 ends in 007.
        c.encryptedPhone = QStringLiteral("09*****%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
        c.history = QStringLiteral("Hẹn gọi lại %1:00").arg(8 + i % 10);
        c.nearestStore = QString::fromUtf8(kStores[i % 3]);
        c.nameBc = QStringLiteral("Nguyễn Thị Lan");
        c.compaignUserId = 2001;
        // Sets the flag on one row in 13, so both values of `setColor` occur among the rows
        // painted.
        c.setColor = i % 13 == 0;
        c.contactInfo.emplace();
        c.contactInfo->phone = QStringLiteral("09%1").arg(81000000 + i);
        c.checkZnsConnect.emplace();
        c.checkZnsConnect->show = true;
        c.checkZnsConnect->currentSent = i % 3;
        c.checkZnsConnect->maxSent = 3;
        m.data->push_back(std::move(c));
    }
    return m;
}

// Hands out the prepared pages at once.
class PreparedPages : public core::CustomerListRepository {
  public:
    // The pages are built here, ahead of any timer, so making the texts isn't counted in a
    // measurement.
    explicit PreparedPages(int pages) {
        for (int i = 0; i < pages; ++i) _pages.push_back(page(i, pages));
    }
    // Nothing is awaited in the body, so the answer is ready without a turn of the event loop.
    // Only `q.page` is read; the rest of the query has no effect on what comes back.
    QCoro::Task<core::CustomerNewModal> getCustomerNewList(core::CustomerListQuery q) override {
        // Copied, not moved out, because the same pages are served twice: to the holder of part 1
        // and to the screen of part 2. A page past the end gets the last one, while a negative
        // page makes `at` throw.
        core::CustomerNewModal copy =
            _pages.at(std::size_t(std::min<qint64>(q.page, qint64(_pages.size()) - 1)));
        co_return copy;
    }
    QCoro::Task<core::CustomerNewModal> getZnsCustomer(qint64, bool) override { co_return {}; }

  private:
    std::vector<core::CustomerNewModal> _pages;
};

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which chooses its platform plugin while it is constructed.
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    // Unbuffered, so each figure appears as soon as it is measured and is not lost if a later part
    // stops.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int pages = 100;
    const QStringList args = app.arguments();
    // Text that isn't a number reads as 0 and is raised to 2, the fewest pages that leave part 1 a
    // page to time after the first. A final `--pages` without a value is ignored.
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--pages")) pages = std::max(2, args[i + 1].toInt());
    QTemporaryDir dir;
    // Set before this function first touches either store. The directory is deleted when `dir`
    // goes out of scope at the end of main.
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    foundation::PersistedStateStore::resetForTests();
    foundation::KeyValueBox::resetForTests();
    auto http = std::make_shared<foundation::net::HttpClient>();
    foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(http);
    const QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
    // The login answer is wrapped as the `information` member of an object, and is in place before
    // part 2 builds an AuthenticationBloc.
    foundation::PersistedStateStore::instance().write(
        "AuthenticationBloc",
        foundation::json::parse(std::string("{\"information\":") + login.toStdString() + "}"));
    const int total = pages * kPageSize;
    std::printf("Campaign contact list, %d contacts in %d pages\n", total, pages);
    PreparedPages repository(pages);

    // ---------------------------------------------------------------- 1. holder
    std::vector<double> pageMs;
    {
        core::CustomerListBloc bloc(repository);
        // The first page is loaded untimed, so the samples cover pages 1 to pages - 1: 99 of them
        // by default.
        bloc.add(core::FetchCustomerList{9, 0});
        while (!bloc.state().is(core::CustomerListState::Kind::CustomerListLoaded))
            app.processEvents();
        for (int p = 1; p < pages; ++p) {
            // Timed from queuing the event to the state that carries page p, so the event-loop
            // turns in between are included.
            QElapsedTimer t;
            t.start();
            bloc.add(core::FetchCustomerList{9, p});
            while (bloc.state().currentPage != p) app.processEvents();
            pageMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        // Guards the figures below: if any contact is absent from the state, they are reported as
        // not met however fast they were.
        const bool all = bloc.state().rows().size() == std::size_t(total);
        {
            // What a page would cost at the end if it copied the contacts listed before
            // it, and what it costs to share them (a pointer each).
            QElapsedTimer c;
            c.start();
            const std::vector<core::CustomerDataList> copy = bloc.state().rows().toVector();
            const double deep = double(c.nsecsElapsed()) / 1e6;
            c.restart();
            const std::vector<core::ContactRows::Row> shared = bloc.state().rows().handles();
            std::printf("  the %zu contacts listed: copied %.2f ms, shared %.2f ms\n", copy.size(),
                        deep, double(c.nsecsElapsed()) / 1e6);
        }
        row("page appended and sorted in the holder, 95th percentile", percentile(pageMs, 0.95),
            "ms", "<= 5", all && percentile(pageMs, 0.95) <= 5);
        row("page appended and sorted in the holder, worst", percentile(pageMs, 1.0), "ms", "<= 5",
            all && percentile(pageMs, 1.0) <= 5);
    }

    // ---------------------------------------------------------------- 2. first screen
    auto* host = new QWidget;
    host->resize(480, 860);
    auto& scope = foundation::Scope::attach(host);
    // Static so that the lambda below can use `authRepository` without a capture, and so that all
    // three outlive the objects built in the scope. Each is constructed from the one before it.
    static auto secure = std::make_shared<foundation::MemorySecureStore>();
    static auth::AuthHiveServiceImp local(*secure);
    static auth::AuthRepositoryImp authRepository(local, *http);
    scope.provide(core::coreRepositoryProviders())
        .provide(core::coreBlocProviders())
        .provide(dashboard::customerRepositoryProviders())
        .provide(dashboard::customerBlocProviders())
        .provide(dashboard::contactRepositoryProviders())
        .provide(dashboard::contactBlocProviders())
        .provide(dashboard::campaignRepositoryProviders())
        .provide(dashboard::campaignBlocProviders())
        .provide(dashboard::ticketRepositoryProviders())
        .provide(dashboard::ticketBlocProviders());
    scope.provide(foundation::Provider::of<auth::AuthenticationBloc>(
        [](QWidget*) { return std::make_unique<auth::AuthenticationBloc>(authRepository); }));
    // `repository` is captured by reference, so it must outlive `host`; the `delete host` at the
    // end of main ensures that.
    scope.provide(foundation::Provider::of<core::CustomerListBloc>(
        [&repository](QWidget*) { return std::make_unique<core::CustomerListBloc>(repository); }));
    // Shown and settled before the clock starts, so the window's own first show isn't charged to
    // the screen.
    host->show();
    app.processEvents();
    // Keeps running after the first screen: the 60-second limits of both paging loops in part 3
    // are counted from here, not from the start of each loop.
    QElapsedTimer clock;
    clock.start();
    auto* screen = new dashboard::CustomerListScreen(9, false, {}, host);
    screen->resize(host->size());
    // The first screen is the first frame the event loop paints with the first page.
    bench::PaintWatch firstPaints(screen->listView()->viewport(),
                                  [screen] { return !screen->model()->rows().empty(); });
    screen->show();
    firstPaints.waitForFrame();
    const double first = double(clock.nsecsElapsed()) / 1e6;
    row("first screen: page built, first page loaded and painted", first, "ms", "<= 100",
        first <= 100);

    // ---------------------------------------------------------------- 3. scroll
    auto* bloc = scope.findOrBuild<core::CustomerListBloc>();
    auto* view = screen->listView();
    // Every page in (the screen asks for the next ones as the view nears the end).
    while (!bloc->state().hasReachedMax && clock.elapsed() < 60000) {
        // The maximum is read again on each turn because it grows as pages are added.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        app.processEvents();
    }
    while (screen->model()->rows().size() < bloc->state().rows().size() && clock.elapsed() < 60000)
        app.processEvents();
    std::printf("  %zu rows on screen after %.0f ms of paging by scrolling\n",
                screen->model()->rows().size(), double(clock.elapsed()));
    // Back to the top, with the resulting events handled before the next watch is made, so that
    // this repaint isn't taken for the first scroll frame.
    view->verticalScrollBar()->setValue(0);
    app.processEvents();
    // Each frame: the scroll bar moved as the agent's wheel moves it, to the frame the
    // event loop paints.
    bench::PaintWatch scrollPaints(view->viewport());
    std::vector<double> frames;
    auto* bar = view->verticalScrollBar();
    // A third of the viewport per frame: 600 high gives steps of 200. The floor of 1 keeps the
    // loop below advancing when the viewport is under 3 high.
    const int step = std::max(1, view->viewport()->height() / 3);
    // Starts at `step` because the bar already stands at 0, and setting an unchanged value would
    // cause no repaint to wait for.
    for (int y = step; y <= bar->maximum(); y += step) {
        QElapsedTimer t;
        t.start();
        bar->setValue(y);
        scrollPaints.waitForFrame();
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    row("scroll: frame of a full viewport, 95th percentile", percentile(frames, 0.95), "ms", "<= 8",
        percentile(frames, 0.95) <= 8);
    row("scroll: frame of a full viewport, worst", percentile(frames, 1.0), "ms", "<= 8",
        percentile(frames, 1.0) <= 8);

    // ---------------------------------------------------------------- 4. check-all
    QCoro::waitFor(screen->pressTransfer());  // selection mode
    QElapsedTimer t;
    t.start();
    screen->setAllChecked(true);
    scrollPaints.waitForFrame();
    const double checkAll = double(t.nsecsElapsed()) / 1e6;
    // The time counts as met only if each row in the model was really ticked. The two sizes can be
    // compared because page() gives each contact its own id.
    const bool ticked =
        screen->model()->checkedIds().size() == qsizetype(screen->model()->rows().size());
    row("check-all over every row, with the repaint", checkAll, "ms", "<= 10",
        ticked && checkAll <= 10);
    // Deletes the screen too, as its child, while `app` and `repository` still exist.
    delete host;
    // The exit code is 0 even when a row says NOT MET; a script has to read the printed lines.
    return 0;
}
