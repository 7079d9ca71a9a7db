// The conversation lists at 10 000 rows (or --rows), on the app's own holders and tabs:
//  1. the customer tab paints its first screen from the stored list, before any
//     answer of the network (the backend is not reachable during this step): the
//     list is read on a worker, its first rows shown while the others are read; then
//     the user-interface thread's longest stall while the rest of the list lands;
//  2. scrolling to the end: each frame is the row delegate's paint over a whole
//     viewport (the list view's own paint, into an image), max and 95th percentile;
//  3. a live event for the signed-in agent, from the broker's delivery to the
//     repainted first row of the staff tab (real mosquitto, fake HTTPS backend), once
//     the staff list is read back;
//  4. the memory the 10 000-row list and its tab take above the empty window;
//  5. the time the user-interface thread spends on one persisted write of it.
// Figures 1 and 2 are frames the app's own event loop paints.
// Run from a Release build (figures of a sanitizer build are far slower):
//   cmake --build --preset bench --target bench_chat_lists && build/bench/bench/bench_chat_lists
// Options: --rows <default 10000>, --events <live events, default 20>.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cstdio>
#include <memory>
#include <vector>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "bench_support.h"
#include "chatting/chatting_module.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/chatting_tabs/internal_chat.h"
#include "chatting/presentation/screens/chatting_tabs/social_chat.h"
#include "core/core_providers.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/net/http_client.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/fake_backend.h"
#include "testing/mqtt_broker.h"

namespace bj = boost::json;
using namespace chatting;

namespace {

const char* const kNames[] = {"Nguyễn Thị Thu Hà", "Trần Văn Đức", "Lê Hoàng Yến",
                              "Phạm Minh Khôi",    "Vũ Quang Huy", "Đặng Thu Trang",
                              "Bùi Ngọc Anh",      "Hoàng Gia Bảo"};
const char* const kTexts[] = {
    "Shop ơi cho mình hỏi áo khoác size L còn màu <b>xanh rêu</b> không ạ?",
    "Dạ còn ạ, giá 450.000đ, miễn phí giao hàng nội thành Hà Nội.",
    "Khách phản ánh đơn DH-1207 giao trễ 3 ngày &amp; nhờ kiểm tra giúp em.",
    "<p>Cảm ơn chị đã liên hệ, em sẽ gọi lại trong 15 phút.</p>",
};

bj::object conversation(int i) {
    return bj::object{{"conversation_id", 100000 + i},
                      {"display_name", kNames[i % 8]},
                      {"oa_name", i % 2 ? "Zalo OA Hoa Sen" : "Fanpage Hoa Sen Spa"},
                      {"customer_name", i % 3 ? "" : kNames[(i + 3) % 8]},
                      {"unread_count", i % 5 == 0 ? i % 30 : 0},
                      {"last_message", kTexts[i % 4]},
                      {"type", 1 + i % 3},
                      {"created_at", "01-12-2026 08:00:00"},
                      {"updated_at_timestamp", 1796000000 - i * 60},
                      {"avatar", bj::object{{"user", ""}, {"type", ""}}}};
}

bj::object chat(int i, const char* last) {
    return bj::object{{"internal_chat_id", 500000 + i},
                      {"name", kNames[i % 8]},
                      {"unread_count", i % 7 == 0 ? 3 : 0},
                      {"last_message", last},
                      {"last_user", bj::object{{"id", 239}, {"username", "huong.ly"}}},
                      {"created_at", "01-12-2026 08:00:00"},
                      {"updated_at_timestamp", 1796000000 - i * 60}};
}

void storeSocialList(int rows) {
    bj::array list;
    list.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) list.push_back(conversation(i));
    bj::object entry{
        {"chatList", std::move(list)},
        {"page", rows / 20},
        {"hasReachedMax", false},
        {"total", rows + 500},
        {"totalSearch", 0},
        {"chatListSearch", bj::array{}},
        {"searchPage", 0},
        {"searchReachedMax", false},
        {"chatDetailCache", bj::object{}},
        {"currentGroup", bj::object{{"id", -1}, {"name", "Tất cả"}}},
        {"groups", bj::array{}},
        {"conversationTypes", bj::object{}},
        {"forms",
         bj::array{bj::object{{"form", "waiting"}, {"label", "Chờ xử lý"}, {"is_default", true}}}}};
    foundation::PersistedStateStore::instance().write("SocialChatBloc", std::move(entry));
    foundation::PersistedStateStore::instance().flush();
}

void storeInternalList(int rows) {
    bj::array list;
    for (int i = 0; i < rows; ++i) list.push_back(chat(i, kTexts[i % 4]));
    bj::object entry{{"users", bj::array{}},
                     {"chatList", std::move(list)},
                     {"page", rows / 20},
                     {"hasReachedMax", false},
                     {"total", rows},
                     {"totalSearch", 0},
                     {"chatListSearch", bj::array{}},
                     {"searchPage", 0},
                     {"searchReachedMax", false},
                     {"chatDetailCache", bj::object{}}};
    foundation::PersistedStateStore::instance().write("InternalChatBloc", std::move(entry));
    foundation::PersistedStateStore::instance().flush();
}

void provide(QWidget* host) {
    auto& scope = bench::provideSignedIn(host);
    scope.provide(ChattingModule::instance().repositoryProviders());
    scope.provide(ChattingModule::instance().blocProviders());
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void row(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("%-58s %10.2f %-3s target %-10s %s\n", what, value, unit, target,
                met ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int rows = 10000;
    int events = 20;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows")) rows = args[i + 1].toInt();
        if (args[i] == QLatin1String("--events")) events = args[i + 1].toInt();
    }
    QTemporaryDir dir;
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    foundation::PersistedStateStore::resetForTests();
    foundation::KeyValueBox::resetForTests();
    auto http = std::make_shared<foundation::net::HttpClient>();
    foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(http);
    const QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
    foundation::PersistedStateStore::instance().write(
        "AuthenticationBloc",
        bj::parse(std::string("{\"information\":") + login.toStdString() + "}"));

    std::printf("Conversation lists, %d rows\n", rows);
    // ---------------------------------------------------------------- 1. first screen
    // The stored list is the bench's own setup: made before the empty window is measured,
    // so what making it left behind is not counted as the app's.
    storeSocialList(rows);
    foundation::PersistedStateStore::resetForTests();
    QWidget empty;
    empty.resize(1200, 800);
    empty.show();
    app.processEvents();
    const double baseMb = bench::residentMb();
    const double baseHeapMb = bench::heapInUseMb();
    QElapsedTimer clock;
    clock.start();
    auto* host = new QWidget;
    host->resize(1200, 800);
    provide(host);
    auto* social = new SocialChat(host);
    social->resize(host->size());
    // The first screen is the first frame the event loop paints with the stored rows.
    bench::PaintWatch paints(social->listView()->viewport(),
                             [social] { return social->model()->size() > 0; });
    host->show();
    paints.waitForFrame();
    const double firstScreen = double(clock.nsecsElapsed()) / 1e6;
    const bool painted = social->model()->size() > 0;
    // At 50 000 rows what 10 000 reached when the list was read on this thread.
    row("first screen from the stored list (restore + build + frame)", firstScreen, "ms", "<= 130",
        painted && firstScreen <= 130);
    bool landed = false;
    const double landing = bench::longestStall(
        [] {}, [social, rows] { return social->model()->size() == rows; }, 0, &landed);
    const double wholeList = double(clock.nsecsElapsed()) / 1e6;
    std::printf("  every stored row listed %.1f ms after the start (%d of %d)\n", wholeList,
                social->model()->size(), rows);
    row("the rest of the stored list lands: longest UI-thread stall", landing, "ms", "<= 16",
        landed && landing <= 16);

    // ---------------------------------------------------------------- 2. scrolling
    // Each frame: the scroll bar moved as the agent's wheel moves it, to the frame the
    // event loop paints.
    QListView* list = social->listView();
    QScrollBar* bar = list->verticalScrollBar();
    std::vector<double> frames;
    const int step = std::max(1, list->viewport()->height() / 3);
    for (int value = step; value <= bar->maximum(); value += step) {
        QElapsedTimer t;
        t.start();
        bar->setValue(value);
        paints.waitForFrame();
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double worst = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    const double p95 = percentile(frames, 0.95);
    std::printf("  %zu frames over %d rows\n", frames.size(), rows);
    row("scroll to the end: frame of a full viewport, 95th percentile", p95, "ms", "<= 8",
        p95 <= 8);
    row("scroll to the end: frame of a full viewport, worst", worst, "ms", "<= 8", worst <= 8);
    const double listMb = bench::residentMb() - baseMb;
    const double listHeapMb = bench::heapInUseMb() - baseHeapMb;
    row("memory of the stored list and its tab above the empty window", listMb, "MB", "< 60",
        listMb < 60);
    std::printf("  of which held on the heap: %.1f MB, %.2f KB a row\n", listHeapMb,
                listHeapMb * 1024 / std::max(1, rows));
    const auto heldText = [] {
        const auto held =
            foundation::PersistedStateStore::instance().heldAsIs(SocialChatBloc::kTypeName);
        return held && held->text ? double(held->text->size()) / (1024.0 * 1024.0) : 0.0;
    };
    std::printf("  of which the stored entry's text, held in memory: %.1f MB\n", heldText());

    // ---------------------------------------------------------------- 3. live event
    testing::MqttBroker broker;
    testing::FakeBackend backend;
    if (!broker.start()) {
        std::printf("live event: mosquitto did not start; skipped\n");
        return 0;
    }
    foundation::KeyValueBox::open(QStringLiteral("AuthCache"))
        .put("Url", bj::string(backend.domain().toStdString()));
    backend.addDefaultRoutes();
    auto serial = std::make_shared<int>(0);
    auto pagesAsked = std::make_shared<int>(0);
    // The staff list as the server pages it: 20 a page, `rows` in all, the chat with
    // the newest message first; past the last page an empty one.
    backend.routeHandler(
        "GET", "/apiv2/internal-chat",
        [serial, pagesAsked, rows](const testing::RecordedRequest& request) {
            const int page =
                std::max(1, request.query.queryItemValue(QStringLiteral("page")).toInt());
            const int perPage = 20;
            const int totalPage = (rows + perPage - 1) / perPage;
            ++*pagesAsked;
            bj::array list;
            if (page == 1 && *serial > 0)
                list.push_back(
                    chat(7, (std::string("Tin mới số ") + std::to_string(*serial)).c_str()));
            for (int i = (page - 1) * perPage; i < std::min(rows, page * perPage); ++i)
                if (!(page == 1 && *serial > 0 && i == 7)) list.push_back(chat(i, kTexts[i % 4]));
            bj::object meta{{"total", rows}, {"page", page}, {"totalPage", totalPage}};
            return testing::FakeReply::json(QByteArray::fromStdString(
                bj::serialize(bj::object{{"meta", meta}, {"data", list}})));
        });
    storeInternalList(rows);
    auto* staffHost = new QWidget;
    staffHost->resize(1200, 800);
    provide(staffHost);
    auto* staffBloc = foundation::Scope::of(staffHost).findOrBuild<InternalChatBloc>();
    auto* mqtt = foundation::Scope::of(staffHost).findOrBuild<core::MQTTBloc>();
    mqtt->add(core::MQTTConnect{broker.host(), QStringLiteral("crm/pelm-hn"), broker.username(),
                                broker.password(), QString::number(broker.webSocketPort())});
    QElapsedTimer wait;
    wait.start();
    // Connected, and the staff list read back (a live event meanwhile waits for it).
    while ((!mqtt->isSubscribed() || staffBloc->isRestoring()) && wait.elapsed() < 15000)
        app.processEvents(QEventLoop::AllEvents, 20);
    auto* staff = new InternalChat(staffHost);
    staff->resize(staffHost->size());
    staffHost->show();
    app.processEvents();
    // Count the paints of the first row: the measure ends at the first one that
    // draws the new last message.
    struct PaintProbe : QObject {
        InternalChat* tab = nullptr;
        QString expected;
        qint64 doneAt = -1;
        QElapsedTimer* clock = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && doneAt < 0 && tab->model()->size() > 0 &&
                tab->model()->at(0).lastMessage == expected)
                doneAt = clock->nsecsElapsed();
            return false;
        }
    } probe;
    QElapsedTimer live;
    probe.tab = staff;
    probe.clock = &live;
    staff->listView()->viewport()->installEventFilter(&probe);
    std::vector<double> lags;
    *pagesAsked = 0;
    for (int e = 0; e < events; ++e) {
        *serial = e + 1;
        probe.expected = QStringLiteral("Tin mới số %1").arg(e + 1);
        probe.doneAt = -1;
        bj::object record{{"internal_chat_detail_id", 9000 + e},
                          {"internal_chat_id", 500007},
                          {"sender_name", "Lý Thu Hương"},
                          {"content", (std::string("Tin mới số ") + std::to_string(e + 1))}};
        bj::object data{{"object", "INTERNAL_CHAT"},
                        {"from", 239},
                        {"to", 1024},
                        {"data", bj::serialize(record)}};
        const QByteArray payload =
            QByteArray::fromStdString(bj::serialize(bj::object{{"userId", 1024}, {"data", data}}));
        // The broker has delivered the message once the publisher is done (it blocks
        // this thread until then): the clock starts there, before the app has read
        // a byte of it. The app schedules its own repaint.
        broker.publish(QStringLiteral("pelm/crm/pelm-hn"), payload);
        live.start();
        QElapsedTimer limit;
        limit.start();
        while (probe.doneAt < 0 && limit.elapsed() < 5000)
            app.processEvents(QEventLoop::AllEvents, 1);
        if (probe.doneAt >= 0) lags.push_back(double(probe.doneAt) / 1e6);
        while (limit.elapsed() < 300) app.processEvents(QEventLoop::AllEvents, 10);
    }
    std::printf("  %zu of %d live events measured; each, in ms:", lags.size(), events);
    for (double lag : lags) std::printf(" %.1f", lag);
    std::printf("\n");
    const double lagMedian = percentile(lags, 0.5);
    const double lagWorst = lags.empty() ? 0 : *std::max_element(lags.begin(), lags.end());
    row("live event: broker delivery to repainted row, median", lagMedian, "ms", "<= 16",
        !lags.empty() && lagMedian <= 16);
    row("live event: broker delivery to repainted row, worst", lagWorst, "ms", "<= 50",
        !lags.empty() && lagWorst <= 50);
    std::printf("  pages of the staff list asked during the live events: %d\n", *pagesAsked);

    // ---------------------------------------------------------------- 5. persisted write
    // One write of the customer list's stored entry, as the holder makes it: the
    // time this thread spends on it, the way it was done before (the entry made,
    // serialised, read back and written on this thread) and now (a copy of the
    // state handed to the store's worker, which makes the entry's text).
    if (auto* socialBloc = foundation::Scope::of(host).findOrBuild<SocialChatBloc>()) {
        auto& store = foundation::PersistedStateStore::instance();
        std::vector<double> before;
        std::vector<double> after;
        // The holder's own writer, kept between its writes.
        auto writer = std::make_shared<SocialChatBloc::EntryWriter>();
        writer->list.setFile(store.entryPath(SocialChatBloc::kTypeName));
        for (int r = 0; r < 5; ++r) {
            QElapsedTimer t;
            t.start();
            store.write(SocialChatBloc::kTypeName, SocialChatBloc::toJson(socialBloc->state()));
            store.flush();
            before.push_back(double(t.nsecsElapsed()) / 1e6);
            t.start();
            store.writeTextLater(SocialChatBloc::kTypeName, [state = socialBloc->state(), writer] {
                return SocialChatBloc::toJsonText(state, *writer);
            });
            after.push_back(double(t.nsecsElapsed()) / 1e6);
            store.waitForWorker();
        }
        std::printf("  stored list: %lld rows\n", qint64(socialBloc->data().chatList.size()));
        std::printf("  the entry's text a write makes: %.1f MB on disk, %.1f MB held in memory\n",
                    double(QFileInfo(store.entryPath(SocialChatBloc::kTypeName)).size()) /
                        (1024.0 * 1024.0),
                    heldText());
        row("persisted write, UI thread, made here as before (median)", percentile(before, 0.5),
            "ms", "-", true);
        row("persisted write, UI thread, handed to the worker (median)", percentile(after, 0.5),
            "ms", "<= 2", percentile(after, 0.5) <= 2);
    }

    mqtt->add(core::MQTTDisconnect{});
    QElapsedTimer bye;
    bye.start();
    while (bye.elapsed() < 500) app.processEvents(QEventLoop::AllEvents, 20);
    delete staffHost;
    delete host;
    foundation::Locator::instance().reset();
    return 0;
}
