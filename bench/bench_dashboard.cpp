// The dashboard tab on the app's own holders, against the fake backend:
//  1. the first screen of the home from a stored configuration, before the network
//     answers (every dashboard route answers only after 3 s), from the tab's creation to
//     the first frame the event loop paints with the carousel;
//  2. swiping the carousel of a 50-campaign feed: each frame is a drag step to the frame
//     the event loop paints, max and 95th percentile;
//  3. scrolling the older home by 24 px a frame over its whole height, to the frame the
//     event loop paints;
//  4. the task ring chart's highlight moved, to the frame the event loop paints.
// Run from a Release build (figures of a sanitizer build are far slower):
//   cmake --build --preset bench --target bench_dashboard && build/bench/bench/bench_dashboard
// Options: --rounds <swipes and scrolls over the content, default 5>.

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <boost/json.hpp>
#include <cstdio>
#include <vector>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "bench_support.h"
#include "core/core_providers.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/services/connectivity.h"
#include "dashboard/dashboard_module.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/screens/dashboard/dashboard.h"
#include "dashboard/presentation/screens/routes/main/home_main.h"
#include "dashboard/presentation/screens/routes/main1/campaign_carousel.h"
#include "dashboard/presentation/screens/routes/main1/home_main1.h"
#include "dashboard/presentation/widgets/charts/task_chart.h"
#include "dashboard/presentation/widgets/sticky_header_area.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/net/http_client.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"
#include "testing/api_world.h"
#include "testing/dashboard_routes.h"
#include "testing/fake_backend.h"

namespace {

struct Figures {
    std::vector<double> ms;
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double p95() const {
        if (ms.empty()) return 0;
        auto copy = ms;
        std::sort(copy.begin(), copy.end());
        return copy.at(std::min(copy.size() - 1, std::size_t(copy.size() * 0.95)));
    }
    double mean() const {
        double s = 0;
        for (double v : ms) s += v;
        return ms.empty() ? 0 : s / double(ms.size());
    }
};

void drag(QWidget* w, QPointF from, QPointF to, Qt::MouseButtons buttons, QEvent::Type type) {
    QMouseEvent e(type, to, w->mapToGlobal(to),
                  type == QEvent::MouseButtonRelease
                      ? Qt::LeftButton
                      : (type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton),
                  buttons, Qt::NoModifier);
    (void)from;
    QApplication::sendEvent(w, &e);
}

void wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    int rounds = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--rounds") rounds = std::max(1, atoi(argv[i + 1]));

    testing::ApiWorld world;
    testing::FakeBackend& backend = world.backend();
    auto http = world.http();
    auto& locator = foundation::Locator::instance();
    auto secure = std::make_shared<foundation::MemorySecureStore>();
    locator.registerSingleton<foundation::SecureStore>(secure);
    locator.registerSingleton<core::Connectivity>(std::make_shared<core::FixedConnectivity>(true));
    // The agent signed in, the configuration stored by an earlier run.
    const QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
    auto& store = foundation::PersistedStateStore::instance();
    store.write("AuthenticationBloc",
                boost::json::object{{"information", boost::json::parse(login.toStdString())}});
    store.write(
        "PersonalDashboardBloc",
        boost::json::object{
            {"personal_dashboard",
             boost::json::parse(
                 testing::FakeBackend::fixture("core/personal_dashboard.json").toStdString())}});
    store.flush();
    // The network is slow: nothing of the dashboard answers within 3 s.
    for (const char* path : {"/apiv2/v2/dashboard-config/personal", "/apiv2/v2/ob-campaign/index",
                             "/apiv2/v2/ob-campaign/get-request-exception-campaign"}) {
        const QString p = QString::fromLatin1(path);
        backend.routeHandler("GET", p, [p](const testing::RecordedRequest&) {
            auto reply = p.contains("index")
                             ? testing::FakeReply::json(testing::campaignFeedJson(50))
                             : testing::FakeReply::fixture(p.contains("personal")
                                                               ? "core/personal_dashboard.json"
                                                               : "core/presets.json");
            reply.delayMs = 3000;
            return reply;
        });
    }

    auth::AuthHiveServiceImp local(*secure);
    auth::AuthRepositoryImp authRepository(local, *http);
    QWidget host;
    host.resize(800, 900);
    auto& scope = foundation::Scope::attach(&host);
    scope.provide(core::coreRepositoryProviders());
    scope.provide(core::coreBlocProviders());
    scope.provide(foundation::Provider::of<auth::AuthenticationBloc>(
        [&](QWidget*) { return std::make_unique<auth::AuthenticationBloc>(authRepository); }));
    scope.provide(dashboard::DashboardModule::instance().repositoryProviders());
    scope.provide(dashboard::DashboardModule::instance().blocProviders());
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    host.show();
    wait(100);

    // 1. The first screen.
    QElapsedTimer first;
    first.start();
    auto* tab = new dashboard::Dashboard(&host);
    layout->addWidget(tab);
    tab->show();
    auto* route = qobject_cast<foundation::PageRoute*>(tab->navigator()->currentRoute());
    auto* home = qobject_cast<dashboard::HomeMain1*>(route->page());
    bench::PaintWatch firstPaints(
        home, [home] { return home->shownSections().contains(QStringLiteral("carousel")); },
        bench::PaintWatch::Reach::tree);
    firstPaints.waitForFrame();
    const double firstScreen = first.nsecsElapsed() / 1e6;
    const bool beforeNetwork =
        backend.requestsTo("/apiv2/v2/ob-campaign/index").size() <= 1 && first.elapsed() < 3000;

    // 2. The carousel over 50 campaigns.
    auto* pager = home->carousel()->pager();
    QElapsedTimer loaded;
    loaded.start();
    while (pager->count() < 50 && loaded.elapsed() < 10000) QApplication::processEvents();
    wait(50);
    Figures swipe;
    bench::PaintWatch pagerPaints(pager, {}, bench::PaintWatch::Reach::tree);
    const int steps = 16;
    for (int r = 0; r < rounds * 4; ++r) {
        const QPointF start(pager->width() * 0.8, 200);
        drag(pager, start, start, Qt::LeftButton, QEvent::MouseButtonPress);
        for (int s = 1; s <= steps; ++s) {
            QElapsedTimer t;
            t.start();
            const QPointF at(start.x() - s * pager->width() * 0.6 / steps, 200);
            drag(pager, start, at, Qt::LeftButton, QEvent::MouseMove);
            pagerPaints.waitForFrame();
            swipe.ms.push_back(t.nsecsElapsed() / 1e6);
        }
        drag(pager, start, start, Qt::NoButton, QEvent::MouseButtonRelease);
        wait(320);  // the settling animation
    }

    // 3. The older home, scrolled.
    auto* old = new dashboard::HomeMain(tab->navigator());
    tab->navigator()->push(new foundation::PageRoute(old, {QStringLiteral("HomeMain")}));
    auto* oldData = scope.findOrBuild<core::DashboardOldBloc>();
    (void)oldData;
    host.resize(800, 560);  // a window lower than the page, so that it scrolls
    wait(600);
    Figures scroll;
    QScrollBar* bar = old->page()->scrollArea()->verticalScrollBar();
    bench::PaintWatch scrollPaints(old->page()->scrollArea()->viewport(), {},
                                   bench::PaintWatch::Reach::tree);
    for (int r = 0; r < rounds; ++r) {
        for (int y = 24; y <= bar->maximum(); y += 24) {
            QElapsedTimer t;
            t.start();
            bar->setValue(y);
            scrollPaints.waitForFrame();
            scroll.ms.push_back(t.nsecsElapsed() / 1e6);
        }
        bar->setValue(0);
        scrollPaints.waitForFrame();
    }

    // 4. The ring.
    core::DailyTasks tasks;
    tasks.total = 9;
    for (int i = 0; i < 5; ++i) {
        core::DailyTasksStatistic s;
        s.percent = 20;
        s.status.id = 1 + i * 2;
        s.status.name = QStringLiteral("Trạng thái %1").arg(i + 1);
        tasks.statistic.push_back(s);
    }
    dashboard::TaskChart chart(tasks);
    chart.resize(400, chart.heightForWidth(400));
    bench::PaintWatch ringPaints(&chart);
    chart.show();
    ringPaints.waitForFrame();
    Figures ring;
    for (int i = 1; i <= 200; ++i) {
        QElapsedTimer t;
        t.start();
        chart.setHighlighted(i % 6 - 1);  // each differs from the one before
        ringPaints.waitForFrame();
        ring.ms.push_back(t.nsecsElapsed() / 1e6);
    }

    std::printf(
        "dashboard home first screen (stored configuration, network answering after 3 s): "
        "%.1f ms%s   target <= 100 ms after the tab shows\n",
        firstScreen, beforeNetwork ? "" : " (the network answered first!)");
    std::printf(
        "carousel swipe, 50 campaigns: %zu frames, max %.2f ms, p95 %.2f ms   target <= 16 ms a "
        "frame\n",
        swipe.ms.size(), swipe.max(), swipe.p95());
    std::printf(
        "older home scroll: %zu frames, max %.2f ms, p95 %.2f ms   target <= 8 ms a frame\n",
        scroll.ms.size(), scroll.max(), scroll.p95());
    std::printf(
        "task ring, highlight moved to its frame: mean %.3f ms, max %.3f ms   target <= 2 ms\n",
        ring.mean(), ring.max());
    delete tab;
    foundation::Locator::instance().reset();
    return 0;
}
