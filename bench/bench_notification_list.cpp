// The notifications screen over a long list: the first list shown, read marks from an
// opened conversation, the list narrowed, and scroll frames; the longest stall of the
// user-interface thread for each, and where the view stands afterwards.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "foundation/di/scope.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "notifications/notifications_module.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/screens/notifications.h"
#include "notifications/presentation/widgets/notification_rows.h"
#include "testing/fake_backend.h"

namespace bj = boost::json;

namespace {

double stall(const std::function<void()>& start, const std::function<bool()>& done,
             int settleMs = 1500) {
    return bench::longestStall(start, done, settleMs);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform plugin while it is being
    // constructed.
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int records = bench::intOption(app.arguments(), "--records", 10000);
    bench::SignedInStorage storage;
    bench::ServedBackend served;
    testing::FakeBackend& backend = served.backend();
    backend.addDefaultRoutes();
    foundation::KeyValueBox::open(QStringLiteral("AuthCache"))
        .put("Url", bj::string(backend.domain().toStdString()));
    const char* const types[] = {"CHAT", "FEEDBACK", "INTERNAL_CHAT", "CAMPAIGN"};
    bj::array data;
    // Record i = 4, for example, is a CHAT with the long text, unread, 240 s older than record 0,
    // with id_object 8004. Every third record, from 0 on, is read and has the short text instead.
    for (int i = 0; i < records; ++i)
        data.push_back(bj::object{
            {"id", 9000 + i},
            {"type", types[i % 4]},
            {"object", "Yêu cầu #YC-" + std::to_string(i) + " được giao cho bạn"},
            {"content", i % 3 ? "<p>Khách <b>Nguyễn Thị Thu Hà</b> hỏi lịch hẹn bảo hành máy lọc "
                                "nước tại nhà, hẻm 42 Lê Văn Sỹ, phường 13, quận 3.</p>"
                              : "<p>Khách <b>Trần Văn Đức</b> vừa nhắn tin.</p>"},
            {"action", "message"},
            {"read", i % 3 == 0 ? 1 : 0},
            {"created_at", 1798358400 - i * 60},
            {"id_object", 8000 + i % 50}});
    // All the records go into one body, so a single answer can bring the model to the row count
    // that the first measurement waits for.
    backend.routeJson(
        "GET", QStringLiteral("/apiv2/user/notification/index"),
        QByteArray::fromStdString(bj::serialize(bj::object{{"success", true}, {"data", data}})));

    auto* host = new QWidget;
    auto& scope = bench::provideSignedIn(host);
    scope.provide(notifications::NotificationsModule::instance().repositoryProviders());
    scope.provide(notifications::NotificationsModule::instance().blocProviders());
    auto* screen = new notifications::NotificationsMain(host);
    host->resize(480, 800);
    screen->resize(480, 800);
    auto* bloc = scope.findOrBuild<notifications::AllNotificationsBloc>();
    QListView* view = screen->listView();
    QScrollBar* bar = view->verticalScrollBar();
    std::printf("Notifications screen over %d notifications, release figures\n", records);

    // Rows in the model are not enough: the scroll bar must have a range too, or the move to a
    // third of it below would stay at 0. A --records so small that the rows fit the view never
    // meets this condition.
    double ms = stall([&] { host->show(); },
                      [&] { return screen->model()->rowCount() >= records && bar->maximum() > 0; });
    std::printf("%-34s longest stall %7.1f ms  %d rows\n", "first list", ms,
                screen->model()->rowCount());

    // Away from both ends, so a view thrown back to the top shows up as a changed value.
    bar->setValue(bar->maximum() / 3);
    // The event loop runs here, so work set off by the jump is not charged to the read marks, and
    // the place is noted only afterwards.
    QTest::qWait(300);
    int place = bar->value();
    ms = stall([&] { bloc->add(notifications::ReadSocialChatAllNotificationsEvent{8001}); },
               [&] { return bloc->is<notifications::AllNotificationsUpdated>(); });
    std::printf("%-34s longest stall %7.1f ms  view %s (%d -> %d)\n",
                "read marks of a conversation", ms, bar->value() == place ? "kept" : "MOVED", place,
                bar->value());

    // The condition holds from the start, so only the default settle time is left to catch the
    // relayout.
    ms = stall([&] { screen->resize(400, 800); }, [] { return true; });
    std::printf("%-34s longest stall %7.1f ms\n", "list narrowed by 80 px", ms);

    std::vector<double> frames;
    QElapsedTimer frame;
    for (int i = 0; i < 300; ++i) {
        frame.start();
        bar->setValue(bar->value() + 40);
        // repaint() paints before it returns, so the timer covers the painting; update() would
        // leave it to the event loop, which does not run in this loop.
        view->viewport()->repaint();
        frames.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    // The figures are picked by position: of 300 sorted frames, index 150 is the median, 285 the
    // 95th percentile and the last the worst.
    std::sort(frames.begin(), frames.end());
    std::printf("%-34s median %.2f ms, p95 %.2f ms, worst %.2f ms\n", "scroll frame (40 px)",
                frames[frames.size() / 2], frames[frames.size() * 95 / 100], frames.back());
    // Takes the screen, its child, with it while the QApplication still exists, as widgets
    // require.
    delete host;
    served.stop();
    return 0;
}
