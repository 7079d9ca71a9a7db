// How long the user-interface thread stalls when a valid answer holds a very large
// number of records (far under the body bound): the whole road of each holder, from
// its event to its settled state and its stored entry, on the app's own holders
// against the fake HTTPS backend. A 1 ms timer on the user-interface thread records
// the longest gap between its ticks. Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench --target bench_large_pages
//   build/bench/bench/bench_large_pages
// Options: --records <records per answer, default 200000>, --mb <emote text, default 10>.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/chatting_module.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "core/core_providers.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/net/http_client.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/fake_backend.h"

namespace bj = boost::json;

namespace {

constexpr double kTargetMs = 50;

const char* const kNames[] = {"Nguyễn Thị Thu Hà", "Trần Văn Đức", "Lê Hoàng Yến",
                              "Phạm Minh Khôi",    "Vũ Quang Huy", "Đặng Thu Trang"};

QByteArray listAnswer(int records, const std::function<bj::object(int)>& record) {
    bj::array data;
    data.reserve(std::size_t(records));
    for (int i = 0; i < records; ++i) data.push_back(record(i));
    return QByteArray::fromStdString(
        bj::serialize(bj::object{{"success", true}, {"errors", bj::array{}}, {"data", data}}));
}

void provide(QWidget* host) {
    auto& scope = foundation::Scope::attach(host);
    scope.provide(core::coreRepositoryProviders());
    scope.provide(core::coreBlocProviders());
    static auto secure = std::make_shared<foundation::MemorySecureStore>();
    static auth::AuthHiveServiceImp local(*secure);
    static auth::AuthRepositoryImp repository(
        local, foundation::Locator::instance().get<foundation::net::HttpClient>());
    scope.provide(foundation::Provider::of<auth::AuthenticationBloc>(
        [](QWidget*) { return std::make_unique<auth::AuthenticationBloc>(repository); }));
    scope.provide(chatting::ChattingModule::instance().repositoryProviders());
    scope.provide(chatting::ChattingModule::instance().blocProviders());
}

// Longest gap between ticks of a 1 ms timer from `start` until `done` holds, then
// 300 ms more (the coalesced writes of the stored entry run in that time).
double longestStall(const std::function<void()>& start, const std::function<bool()>& done,
                    bool* finished) {
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    start();
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 60000) QCoreApplication::processEvents();
    *finished = done();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) QCoreApplication::processEvents();
    foundation::PersistedStateStore::instance().flush();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

void row(const char* what, qsizetype bytes, double ms, bool finished, const QString& outcome) {
    std::printf("%-24s %7.1f MB  longest UI-thread stall %8.1f ms  (target <= %.0f ms) %-8s %s\n",
                what, double(bytes) / 1048576.0, ms, kTargetMs,
                !finished ? "NO END" : (ms <= kTargetMs ? "met" : "NOT MET"),
                outcome.toUtf8().constData());
}

template <class S, class Variant>
bool holds(const Variant& v) {
    return std::holds_alternative<S>(v);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int records = 200000;
    double mb = 10;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--records")) records = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--mb")) mb = args[i + 1].toDouble();
    }
    QTemporaryDir dir;
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    foundation::PersistedStateStore::resetForTests();
    foundation::KeyValueBox::resetForTests();
    auto http = std::make_shared<foundation::net::HttpClient>();
    foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(http);
    // The server answers from a thread of its own: what is measured is the app's
    // work on the user-interface thread, not the writing of the answers.
    QThread serverThread;
    serverThread.start();
    QObject inServerThread;
    inServerThread.moveToThread(&serverThread);
    std::unique_ptr<testing::FakeBackend> served;
    QMetaObject::invokeMethod(
        &inServerThread, [&served] { served = std::make_unique<testing::FakeBackend>(); },
        Qt::BlockingQueuedConnection);
    testing::FakeBackend& backend = *served;
    backend.addDefaultRoutes();
    foundation::KeyValueBox::open(QStringLiteral("AuthCache"))
        .put("Url", bj::string(backend.domain().toStdString()));

    const QByteArray presets = listAnswer(records, [](int i) {
        return bj::object{{"id", i}, {"name", "Phiếu chưa hoàn thành"}, {"count", i % 40}};
    });
    const QByteArray users = listAnswer(records, [](int i) {
        return bj::object{{"id_user", 1000 + i},
                          {"name", kNames[i % 6]},
                          {"username", "nv" + std::to_string(i)},
                          {"avatar", ""}};
    });
    const QByteArray groups = listAnswer(records, [](int i) {
        return bj::object{{"id", 10 + i},
                          {"name", "Chăm sóc khách hàng"},
                          {"code", "CSKH"},
                          {"telegram", "cskh"},
                          {"stat", bj::object{{"total_count", "7"}, {"total_not_replied", "1"}}}};
    });
    std::string text;
    const std::string filler = "Khách phản ánh đơn DH-1207 giao trễ 3 ngày. ";
    while (text.size() < std::size_t(mb * 1024 * 1024)) text += filler;
    const QByteArray emotes = QByteArray::fromStdString(bj::serialize(
        bj::object{{"success", true}, {"errors", nullptr}, {"data", bj::object{{"like", text}}}}));
    backend.routeJson("GET", QStringLiteral("/apiv2/feedback/get-presets"), presets);
    backend.routeJson("GET", QStringLiteral("/apiv2/internal-chat/get-users"), users);
    backend.routeJson("GET", QStringLiteral("/apiv2/chat-group"), groups);
    backend.routeJson("GET", QStringLiteral("/apiv2/internal-chat/get-reacts"), emotes);

    auto* host = new QWidget;
    provide(host);
    auto& scope = foundation::Scope::of(host);
    std::printf("Answers of %d records (emote text %.0f MB), release figures\n", records, mb);

    {
        auto* bloc = scope.findOrBuild<core::PreloadsBloc>();
        bool finished = false;
        const double ms = longestStall([&] { bloc->add(core::GetInformationEvent{}); },
                                       [&] {
                                           return holds<core::InformationLoaded>(bloc->state()) ||
                                                  holds<core::InformationError>(bloc->state());
                                       },
                                       &finished);
        row("presets", presets.size(), ms, finished,
            QStringLiteral("%1 presets kept").arg(bloc->data().presets.size()));
    }
    {
        auto* bloc = scope.findOrBuild<chatting::InternalChatBloc>();
        bool finished = false;
        const double ms =
            longestStall([&] { bloc->add(chatting::GetInternalChatEvent{}); },
                         [&] {
                             return holds<chatting::InternalChatLoaded>(bloc->state()) ||
                                    holds<chatting::InternalChatError>(bloc->state());
                         },
                         &finished);
        row("staff chat users", users.size(), ms, finished,
            QStringLiteral("%1 users kept").arg(bloc->data().users.size()));
    }
    {
        auto* bloc = scope.findOrBuild<chatting::SocialChatBloc>();
        bool finished = false;
        bool answered = false;
        QObject context;
        bloc->listen(&context, [&](const chatting::SocialChatState& s) {
            if (holds<chatting::GroupsSocialChatLoaded>(s) ||
                holds<chatting::GroupsSocialChatError>(s))
                answered = true;
        });
        const double ms = longestStall([&] { bloc->add(chatting::GetGroupsSocialChatEvent{}); },
                                       [&] { return answered; }, &finished);
        row("customer chat groups", groups.size(), ms, finished,
            QStringLiteral("%1 groups kept").arg(bloc->data().groups.size()));
    }
    {
        auto* bloc = scope.findOrBuild<core::EmoteBloc>();
        bool finished = false;
        const double ms = longestStall([&] { bloc->add(core::FetchEmote{}); },
                                       [&] {
                                           return holds<core::EmoteLoaded>(bloc->state()) ||
                                                  holds<core::EmoteError>(bloc->state());
                                       },
                                       &finished);
        row("emote text", emotes.size(), ms, finished,
            QStringLiteral("%1 reactions kept (%2)")
                .arg(bloc->emote().data.size())
                .arg(holds<core::EmoteLoaded>(bloc->state()) ? "loaded" : "error"));
    }
    delete host;
    foundation::Locator::instance().reset();
    QMetaObject::invokeMethod(
        &inServerThread, [&served] { served.reset(); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
