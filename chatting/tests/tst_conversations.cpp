// The open conversation: the shared feed against the fake backend (pages, stale answers,
// live messages, sends with progress, failure and resend) and both screens as widgets.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <boost/json.hpp>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/chatting_module.h"
#include "chatting/presentation/blocs/conversation/internal_conversation_feed.h"
#include "chatting/presentation/blocs/conversation/social_conversation_feed.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_gallery.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_header.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/mentions.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/pin_bar.h"
#include "chatting/presentation/screens/routes/chat_detail/list_grounds_forward_chat/list_grounds_forward_chat.h"
#include "chatting/presentation/screens/routes/chat_detail/social/social_chat_detail.h"
#include "chatting/presentation/widgets/bottom_sheet/pasted_url_image.h"
#include "chatting/presentation/widgets/bottom_sheet/pinned_message_sheet.h"
#include "chatting/presentation/widgets/image_picker_with_draggable/image_picker_bottomsheet.h"
#include "chatting/presentation/widgets/items/bubble_delegate.h"
#include "chatting/presentation/widgets/items/bubble_media.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/presentation/widgets/photo_manager/photo_library.h"
#include "chatting/services/chat_views_imp.h"
#include "core/data/remote/api_source.h"
#include "core/data/repositories/my_emote_repository_imp.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "foundation/async/agent_session.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/image_cache/image_cache.h"
#include "foundation/json/codec.h"
#include "foundation/launch/url_launcher.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "foundation/store/memory_secure_store.h"
#include "list_world.h"
#include "testing/await.h"
#include "testing/mqtt_broker.h"
#include "testing/shots.h"
#include "testing/tools.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/camera/camera.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

using namespace chatting;
using foundation::Provider;
using foundation::Scope;

namespace {

// Runs a feed coroutine to its end.
void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

template <class Rows>
bool idsUnique(const Rows& rows) {
    std::set<qint64> seen;
    for (const auto& m : rows)
        if (!seen.insert(m.id).second) return false;
    return true;
}

QString writeFile(QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A window that provides the chat module's holders, as the home window does.
struct Host {
    Host() {
        root.resize(900, 700);
        Scope::attach(&root)
            .provide(ChattingModule::instance().repositoryProviders())
            .provide(ChattingModule::instance().blocProviders())
            .provide(Provider::of<core::SaveChatDetailBloc>(
                [](QWidget*) { return std::make_unique<core::SaveChatDetailBloc>(); }));
        user_interface::MyToast::create(&root);
    }
    // The agent of the fixtures (id 1024, "lan.nguyen") signed in, as the sign-in left it.
    void signIn(ListWorld& world) {
        const QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
        ListWorld::storeEntry("AuthenticationBloc", "{\"information\":" + login + "}");
        foundation::Locator::instance().registerSingleton<foundation::SecureStore>(secure);
        local = std::make_shared<auth::AuthHiveServiceImp>(*secure);
        authRepository = std::make_shared<auth::AuthRepositoryImp>(*local, *world.http);
        Scope::of(&root).provide(Provider::of<auth::AuthenticationBloc>([this](QWidget*) {
            return std::make_unique<auth::AuthenticationBloc>(*authRepository);
        }));
    }
    QWidget root;
    std::shared_ptr<foundation::MemorySecureStore> secure =
        std::make_shared<foundation::MemorySecureStore>();
    std::shared_ptr<auth::AuthHiveServiceImp> local;
    std::shared_ptr<auth::AuthRepositoryImp> authRepository;
};

core::ChatInfo staffChat(qint64 id, QString last = {}) {
    core::ChatInfo c;
    c.id = id;
    c.name = QStringLiteral("Team Bán hàng Hà Nội");
    c.lastMessage = last;
    return c;
}

// The staff chat 401 on screen, once its pin bar shows; none when it never does.
InternalChatDetail* staffChatWithPins(Host& host) {
    auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
    screen->resize(host.root.size());
    host.root.show();
    if (QTest::qWaitFor([screen] { return screen->pinBar()->isVisible(); }, 10000)) return screen;
    delete screen;
    return nullptr;
}

// The staff chat 401 on screen, once its first page is in; none when it never comes.
InternalChatDetail* staffChatLoaded(Host& host) {
    auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
    screen->resize(900, 700);
    host.root.show();
    const auto loaded = [screen] {
        return !screen->feed()->isLoading() && screen->feed()->page() >= 1;
    };
    if (QTest::qWaitFor(loaded, 10000)) return screen;
    delete screen;
    return nullptr;
}

// The rows the list shows now.
std::vector<int> rowsOnScreen(MessageListView* list) {
    std::vector<int> rows;
    auto* model = list->messageModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (list->visualRect(model->index(row)).intersects(list->viewport()->rect()))
            rows.push_back(row);
    return rows;
}

// Every row on screen measured and laid out at its height, each under the one before.
bool rowsSettled(MessageListView* list) {
    auto* model = list->messageModel();
    const double width = list->viewport()->width();
    const auto rows = rowsOnScreen(list);
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](int row) {
        const QRect r = list->visualRect(model->index(row));
        return list->bubbleDelegate()->measured(row, width) &&
               r.height() == int(list->bubbleDelegate()->layoutFor(row, width)->height()) &&
               (row == rows.back() ||
                r.bottom() + 1 == list->visualRect(model->index(row + 1)).top());
    });
}

}  // namespace

class TestConversations : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { user_interface::MyToast::reset(); }

    // Page 1 first, then older pages appended without repeats until the last one.
    void pagesToTheEnd() {
        ListWorld world;
        InternalConversationFeed feed(world.internal);
        run(feed.open(401, {}, false));
        QCOMPARE(feed.page(), 1);
        QCOMPARE(int(feed.messages().size()), 15);
        const qint64 newest = feed.messages().front().id;
        run(feed.loadMore());
        run(feed.loadMore());
        QCOMPARE(int(feed.messages().size()), 45);
        QVERIFY(feed.hasReachedMax());
        QVERIFY(idsUnique(feed.messages()));
        QCOMPARE(feed.messages().front().id, newest);
        world.backend.clearRequests();
        run(feed.loadMore());
        QCOMPARE(world.backend.requestCount(), 0);
    }

    // A current cache opens without a request; a failed page keeps what is shown and
    // says so; an empty answer is empty, not failed.
    void cacheFailureEmpty() {
        ListWorld world;
        InternalConversationFeed feed(world.internal);
        core::ChatDetail cached;
        cached.id = 401001;
        cached.internalChatId = 401;
        cached.content = QStringLiteral("Chào");
        run(feed.open(401, {cached}, true));
        QCOMPARE(world.backend.requestCount(), 0);
        QCOMPARE(int(feed.messages().size()), 1);

        world.backend.routeJson("GET", "/apiv2/internal-chat/details", "{}", 500);
        run(feed.refresh());
        QVERIFY(feed.isError());
        QCOMPARE(int(feed.messages().size()), 1);

        world.backend.routeJson("GET", "/apiv2/internal-chat/details",
                                R"({"data":[],"meta":{"totalPage":0}})");
        run(feed.refresh());
        QVERIFY(feed.isEmpty() && !feed.isError());
        QVERIFY(feed.messages().empty());
    }

    // The answer for a chat left before it came never enters the chat on screen.
    void lateAnswerOfEarlierChatDropped() {
        ListWorld world;
        InternalConversationFeed feed(world.internal);
        auto first = feed.open(401, {}, false);  // still waiting for its page
        run(feed.open(402, {}, false));
        QCoro::waitFor(std::move(first));
        QVERIFY(!feed.messages().empty());
        for (const auto& m : feed.messages()) QCOMPARE(m.internalChatId, qint64(402));
        QCOMPARE(feed.conversationId(), qint64(402));
    }

    // Live messages: once, in place when shown already; other chats ignored.
    void liveMessageOnce() {
        ListWorld world;
        InternalConversationFeed feed(world.internal);
        run(feed.open(401, {}, false));
        const auto before = feed.messages().size();
        core::ChatDetail m;
        m.id = 999001;
        m.internalChatId = 401;
        m.content = QStringLiteral("Mới");
        QVERIFY(feed.insertLive(m));
        QVERIFY(!feed.insertLive(m));
        m.internalChatId = 402;
        m.id = 999002;
        QVERIFY(!feed.insertLive(m));
        QCOMPARE(feed.messages().size(), before + 1);
        QCOMPARE(feed.messages().front().id, qint64(999001));
    }

    // A failed text stays one failed row; its resend turns that same row into the stored
    // message: no second row, no row left sending. Temporary ids never repeat.
    void textFailsThenResends() {
        ListWorld world;
        InternalConversationFeed feed(world.internal);
        run(feed.open(401, {}, false));
        const auto before = feed.messages().size();
        QSignalSpy toasts(&feed, &ConversationFeedBase::toastRequested);
        world.backend.routeJson("POST", "/apiv2/internal-chat/send-msg",
                                R"({"message":"Lỗi máy chủ: quá tải"})", 500);
        run(feed.sendText(QStringLiteral("  Xin chào  "), std::nullopt));
        QCOMPARE(feed.messages().size(), before + 1);
        const auto failed = feed.messages().front();
        QVERIFY(failed.error && !failed.loading && failed.id < 0);
        QCOMPARE(failed.content, QStringLiteral("Xin chào"));
        QCOMPARE(toasts.count(), 1);
        QVERIFY(toasts.at(0).at(0).toString().startsWith(QStringLiteral("Lỗi gửi tin nhắn: ")));

        world.backend.addDefaultRoutes();
        run(feed.resend(failed.id));
        QCOMPARE(feed.messages().size(), before + 1);
        QVERIFY(feed.messages().front().id >= 0);
        QVERIFY(!feed.messages().front().error && !feed.messages().front().loading);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/send-msg").size(), 2);

        const qint64 a = ConversationFeedBase::nextTemporaryId();
        const qint64 b = ConversationFeedBase::nextTemporaryId();
        QVERIFY(a < 0 && b < 0 && a != b);
    }

    // Agent A's message is on its way (the server holds it, then refuses A's revoked
    // token) when A's session ends: the send is cancelled, never sent again, and its
    // row is neither failed, toasted nor handed to the cache, so nothing of it is
    // shown to, resent by or stored for the next agent.
    void sendOfAnEndedSessionIsDropped() {
        ListWorld world;
        InternalConversationFeed feed(world.internal);
        run(feed.open(401, {}, false));
        int changes = 0;
        feed.onRowsChanged = [&changes](qint64, const auto&) { ++changes; };
        QSignalSpy toasts(&feed, &ConversationFeedBase::toastRequested);
        world.backend.routeHandler(
            "POST", "/apiv2/internal-chat/send-msg", [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(R"({"code":"TOKEN_EXPIRED"})", 401);
                reply.delayMs = 1500;
                return reply;
            });
        auto sending = feed.sendText(QStringLiteral("Báo giá cho chị Hà"), std::nullopt);
        QTRY_COMPARE(world.backend.requestsTo("/apiv2/internal-chat/send-msg").size(), 1);
        const int before = changes;
        foundation::AgentSession::end();
        QVERIFY(testing::await(std::move(sending), 5000).finished);
        QTest::qWait(2000);  // the held answer is due by now
        QCOMPARE(changes, before);
        QCOMPARE(toasts.count(), 0);
        QVERIFY(!feed.messages().front().error);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/send-msg").size(), 1);
    }

    // The composer's text goes once for several pictures, before them; uploads report
    // progress from 0 to 100 and the entry goes at the end.
    void picturesWithTextOnce() {
        ListWorld world;
        QTemporaryDir dir;
        InternalConversationFeed feed(world.internal);
        run(feed.open(401, {}, false));
        world.backend.clearRequests();
        const QByteArray png = testing::FakeBackend::fixture("chatting/media/badge-zalo.png");
        const QString a = writeFile(dir, "a.png", png), b = writeFile(dir, "b.PNG", png);
        QSignalSpy progress(&feed, &ConversationFeedBase::progressChanged);
        run(feed.sendImages({a, b}, QStringLiteral(" Ảnh đây ")));
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/send-msg").size(), 1);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/send-image").size(), 2);
        QVERIFY(feed.uploadProgress().isEmpty());
        bool sawFull = false;
        for (const auto& args : progress) sawFull |= args.at(1).toDouble() == 100.0;
        QVERIFY(sawFull);
        for (const auto& m : feed.messages()) QVERIFY(!m.loading && !m.error);
        QVERIFY(idsUnique(feed.messages()));
    }

    // A file that is gone fails at once with its name, never "sending"; its resend says
    // the file is missing and leaves it failed.
    void vanishedFileFailsAtOnce() {
        ListWorld world;
        QTemporaryDir dir;
        InternalConversationFeed feed(world.internal);
        run(feed.open(401, {}, false));
        QSignalSpy toasts(&feed, &ConversationFeedBase::toastRequested);
        const QString gone = dir.filePath("bao-gia.pdf");
        run(feed.sendFile(gone, false));
        const auto row = feed.messages().front();
        QVERIFY(row.error && !row.loading);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(),
                 QStringLiteral("Lỗi gửi tệp: Tệp bao-gia.pdf không tồn tại"));
        run(feed.resend(row.id));
        QCOMPARE(toasts.count(), 2);
        QCOMPARE(toasts.at(1).at(0).toString(),
                 QStringLiteral("Không thể gửi lại file: File không tồn tại"));
        QVERIFY(feed.messages().front().error);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/send-file").size(), 0);
    }

    // A reload while a text is being sent keeps the sending row; a stored customer message
    // the server marked FAILED stays and its text goes again as a new row.
    void reloadKeepsSendingAndServerFailedResends() {
        ListWorld world;
        SocialConversationFeed feed(world.social);
        run(feed.open(8001, {}, false));
        world.backend.routeHandler("POST", "/apiv2/conversation/send-msg",
                                   [](const testing::RecordedRequest&) {
                                       auto r = testing::FakeReply::json("{}", 500);
                                       r.delayMs = 400;
                                       return r;
                                   });
        auto sending = feed.sendText(QStringLiteral("Dạ em kiểm tra ngay"), std::nullopt);
        run(feed.refresh());
        QVERIFY(feed.messages().front().loading);
        QCOMPARE(feed.messages().front().content, QStringLiteral("Dạ em kiểm tra ngay"));
        QCoro::waitFor(std::move(sending));
        QVERIFY(feed.messages().front().error);

        core::ConversationDetail stored;
        stored.id = 8001999;
        stored.conversationId = 8001;
        stored.type = core::MessageKind::text;
        stored.content = QStringLiteral("Chị ơi đơn đã giao chưa?");
        stored.sendStatus = QStringLiteral("FAILED");
        QVERIFY(feed.insertLive(stored));
        world.backend.addDefaultRoutes();
        world.backend.clearRequests();
        const auto before = feed.messages().size();
        run(feed.resend(stored.id));
        QCOMPARE(feed.messages().size(), before + 1);
        QCOMPARE(feed.messages().front().content, stored.content);
        QVERIFY(feed.messages().front().id >= 0);
        QCOMPARE(feed.messages().at(1).id, stored.id);
        QCOMPARE(world.backend.requestsTo("/apiv2/conversation/send-msg").size(), 1);
    }

    // A refreshed page that says nothing of the conversation (no `data`) is a failed
    // load: the rows stay and nothing is handed to the caches, for either kind.
    void datalessPageKeepsRows_data() {
        QTest::addColumn<bool>("staff");
        QTest::addColumn<QByteArray>("body");
        const QList<QByteArray> bodies = {
            R"({"id":null,"data":null,"meta":null,"errors":null})",
            "{}",
            R"({"data":null,"meta":{"totalPage":3}})",
            R"({"success":false,"errors":["Phiên đăng nhập đã hết hạn"]})",
            R"({"meta":{"totalPage":1},"message":"Không có dữ liệu"})",
        };
        for (int i = 0; i < bodies.size(); ++i) {
            QTest::addRow("staff %d", i) << true << bodies[i];
            QTest::addRow("customer %d", i) << false << bodies[i];
        }
    }
    void datalessPageKeepsRows() {
        QFETCH(bool, staff);
        QFETCH(QByteArray, body);
        ListWorld world;
        InternalConversationFeed internal(world.internal);
        SocialConversationFeed social(world.social);
        ConversationFeedBase& feed = staff ? static_cast<ConversationFeedBase&>(internal) : social;
        int handed = 0;
        internal.onRowsChanged = [&handed](qint64, const auto&) { ++handed; };
        social.onRowsChanged = [&handed](qint64, const auto&) { ++handed; };
        if (staff)
            run(internal.open(401, {}, false));
        else
            run(social.open(8001, {}, false));
        const auto rows = [&] {
            return staff ? internal.messages().size() : social.messages().size();
        };
        const size_t before = rows();
        QVERIFY(before > 0);
        const int handedBefore = handed;
        world.backend.routeJson(
            "GET", staff ? "/apiv2/internal-chat/details" : "/apiv2/conversation-detail", body);
        if (staff)
            run(internal.refresh());
        else
            run(social.refresh());
        QVERIFY(feed.isError());
        QVERIFY(!feed.isEmpty());
        QCOMPARE(rows(), before);
        QCOMPARE(handed, handedBefore);
    }

    // Rows the server sent without an id are rows, never "being sent": a refresh replaces
    // them, so they never pile up, and none of them can be resent or dismissed.
    void rowsWithoutIdNeverPile() {
        ListWorld world;
        const QByteArray page = R"({"meta":{"totalPage":1},"data":[
            {"internal_chat_id":401,"content":"Tin không có mã","type":1},
            {"internal_chat_detail_id":null,"internal_chat_id":401,"content":"Tin thứ hai","type":1},
            {"internal_chat_detail_id":401500,"internal_chat_id":401,"content":"Chào","type":1}]})";
        world.backend.routeJson("GET", "/apiv2/internal-chat/details", page);
        InternalConversationFeed feed(world.internal);
        run(feed.open(401, {}, false));
        QCOMPARE(int(feed.messages().size()), 3);
        for (int i = 0; i < 3; ++i) run(feed.refresh());
        QCOMPARE(int(feed.messages().size()), 3);
        for (const auto& m : feed.messages()) QVERIFY(!feed.isPending(m.id));
        world.backend.clearRequests();
        run(feed.resend(-1));
        feed.dismiss(-1);
        QCOMPARE(int(feed.messages().size()), 3);
        QCOMPARE(world.backend.requests().size(), 0);
    }

    // Reactions and deletions change their own row once the server answered: no page is
    // asked again, older pages stay; a refusal leaves the row and carries the server's words.
    // The newest message deleted: the chat's row in the list is read again, so that it no
    // longer shows the deleted text as the last message; an older one leaves the row.
    void deletingTheNewestRereadsTheChatRow() {
        ListWorld world;
        InternalChatBloc chats(world.internal);
        InternalConversationFeed feed(world.internal);
        feed.setChats(&chats);
        feed.user =
            FeedUser{1024, QStringLiteral("lan.nguyen"), QString::fromUtf8("Nguyễn Thị Lan")};
        run(feed.open(401, {}, false));
        QVERIFY(feed.messages().size() > 2);
        const QString info = QStringLiteral("/apiv2/internal-chat/info");
        world.backend.clearRequests();
        run(feed.deleteMessage(feed.messages().at(1).id));
        QTest::qWait(50);
        QCOMPARE(world.backend.requestsTo(info).size(), 0);
        // what the server says the chat's last message is once the newest is gone
        world.backend.routeJson("GET", info,
                                R"({"internal_chat_id":401,"name":"Phòng Chăm sóc khách hàng",)"
                                R"("last_message":"Tin nhắn trước đó","unread_count":0})");
        run(feed.deleteMessage(feed.messages().front().id));
        QTRY_COMPARE(world.backend.requestsTo(info).size(), 1);
        QCOMPARE(world.backend.requestsTo(info).first().query.queryItemValue(
                     QStringLiteral("internal_chat_id")),
                 QStringLiteral("401"));
        // and the row shows it
        QTRY_VERIFY(!chats.data().chatList.empty() && chats.data().chatList.front().lastMessage ==
                                                          QString::fromUtf8("Tin nhắn trước đó"));
        QCOMPARE(chats.data().chatList.front().id, 401);
    }

    void rowActions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("react") << "react" << QByteArray() << 200 << true << QString();
        QTest::newRow("react refused")
            << "react" << QByteArray(R"({"success":false,"errors":"Tin nhắn đã bị thu hồi"})")
            << 200 << false << QString::fromUtf8("Tin nhắn đã bị thu hồi");
        QTest::newRow("react failed")
            << "react" << QByteArray("<html>502</html>") << 502 << false << QString();
        QTest::newRow("delete") << "delete" << QByteArray() << 200 << true << QString();
        QTest::newRow("delete refused")
            << "delete" << QByteArray(R"({"success":false,"message":"Không có quyền thu hồi"})")
            << 200 << false << QString::fromUtf8("Không có quyền thu hồi");
    }
    void rowActions() {
        QFETCH(QString, action);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        ListWorld world;
        InternalConversationFeed feed(world.internal);
        feed.user =
            FeedUser{1024, QStringLiteral("lan.nguyen"), QString::fromUtf8("Nguyễn Thị Lan")};
        run(feed.open(401, {}, false));
        run(feed.loadMore());
        const auto size = feed.messages().size();
        const auto older = feed.messages().at(size - 3);  // on the second page
        const QString path = action == "react" ? "/apiv2/internal-chat/send-react"
                                               : "/apiv2/internal-chat/detail-delete";
        if (!answer.isEmpty()) world.backend.routeJson("POST", path, answer, status);
        world.backend.clearRequests();
        QSignalSpy answered(&feed, &ConversationFeedBase::actionAnswered);
        if (action == "react")
            run(feed.react(older.id, QStringLiteral("love")));
        else
            run(feed.deleteMessage(older.id));
        QCOMPARE(world.backend.requestsTo(path).size(), 1);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/details").size(), 0);
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.at(0).at(2).toBool(), ok);
        if (!text.isEmpty()) QCOMPARE(answered.at(0).at(3).toString(), text);
        if (!ok) QVERIFY(!answered.at(0).at(3).toString().isEmpty() || status != 200);
        const auto* row = feed.message(older.id);
        if (action == "delete") {
            QCOMPARE(feed.messages().size(), ok ? size - 1 : size);
            QCOMPARE(row != nullptr, !ok);
            return;
        }
        QCOMPARE(feed.messages().size(), size);
        QVERIFY(row);
        const auto mine = [&feed](const core::ChatDetail& m) -> const core::DetailReact* {
            for (const auto& r : m.detailReacts)
                if (r.userId == feed.user.id) return &r;
            return nullptr;
        };
        if (!ok) {
            QCOMPARE(row->detailReacts, older.detailReacts);
            return;
        }
        QVERIFY(mine(*row));
        const bool had = mine(older) && std::count(mine(older)->reacts.begin(),
                                                   mine(older)->reacts.end(), QString("love"));
        QCOMPARE(
            bool(std::count(mine(*row)->reacts.begin(), mine(*row)->reacts.end(), QString("love"))),
            !had);
        // the same reaction again takes it back
        run(feed.react(older.id, QStringLiteral("love")));
        QCOMPARE(feed.message(older.id)->detailReacts.size(), row->detailReacts.size());
        QCOMPARE(bool(std::count(mine(*feed.message(older.id))->reacts.begin(),
                                 mine(*feed.message(older.id))->reacts.end(), QString("love"))),
                 had);
    }

    // A send the server does not answer within its bound shows failed, with its resend;
    // the late answer still puts the stored message in its row. A resend shows sending
    // at once, and an answer of an earlier attempt never settles it.
    void stalledSendFailsThenResends() {
        ListWorld world;
        InternalConversationFeed feed(world.internal);
        // A server that stalls for 22 s has a text read as failed, with its resend, before
        // it comes back.
        QVERIFY(feed.sendBound() < std::chrono::seconds(22));
        feed.setSendBound(std::chrono::milliseconds(300));
        run(feed.open(401, {}, false));
        const auto before = feed.messages().size();
        auto stored = [](qint64 id, int delayMs) {
            return [id, delayMs](const testing::RecordedRequest&) {
                auto r = testing::FakeReply::json(
                    QByteArray(
                        R"({"success":true,"errors":[],"data":{"internal_chat_detail_id":)") +
                    QByteArray::number(id) +
                    R"(,"internal_chat_id":401,"sender_id":1024,"content":"Xin chào","type":1}})");
                r.delayMs = delayMs;
                return r;
            };
        };
        world.backend.routeHandler("POST", "/apiv2/internal-chat/send-msg", stored(401777, 1500));
        QSignalSpy toasts(&feed, &ConversationFeedBase::toastRequested);
        auto sending = feed.sendText(QStringLiteral("Xin chào"), std::nullopt);
        const qint64 temp = feed.messages().front().id;
        QVERIFY(feed.messages().front().loading);
        QTRY_VERIFY_WITH_TIMEOUT(feed.messages().front().error, 1200);
        QVERIFY(!feed.messages().front().loading);
        QCOMPARE(toasts.count(), 1);
        QCoro::waitFor(std::move(sending));
        QCOMPARE(feed.messages().front().id, qint64(401777));
        QVERIFY(!feed.messages().front().error);
        QCOMPARE(feed.messages().size(), before + 1);
        QVERIFY(!feed.isPending(temp));

        // stalled again; the agent resends once it failed
        world.backend.routeHandler("POST", "/apiv2/internal-chat/send-msg", stored(401778, 1500));
        auto first = feed.sendText(QStringLiteral("Xin chào"), std::nullopt);
        const qint64 second = feed.messages().front().id;
        QTRY_VERIFY_WITH_TIMEOUT(feed.messages().front().error, 1200);
        world.backend.routeHandler("POST", "/apiv2/internal-chat/send-msg", stored(401779, 0));
        auto again = feed.resend(second);
        QVERIFY(feed.messages().front().loading && !feed.messages().front().error);
        QCoro::waitFor(std::move(again));
        QCoro::waitFor(std::move(first));
        QCOMPARE(feed.messages().front().id, qint64(401779));
        QCOMPARE(feed.messages().size(), before + 2);
        QVERIFY(idsUnique(feed.messages()));
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/send-msg").size(), 3);
    }

    // A customer conversation's live event is taken by the agent it is addressed to (the
    // event's `userId`), whoever the message inside names as its user: one for this
    // conversation and agent puts its row from the payload, once; one that cannot be read
    // as a row has the newest page merged; others change nothing.
    void customerLiveRows() {
        ListWorld world;
        SocialConversationFeed feed(world.social);
        feed.user =
            FeedUser{1024, QStringLiteral("lan.nguyen"), QString::fromUtf8("Nguyễn Thị Lan")};
        run(feed.open(8001, {}, false));
        const auto shown = feed.messages().size();
        // `inner` is the user the message itself names (a customer's message names none of
        // the agents).
        auto event = [](qint64 conversation, qint64 to, qint64 inner, qint64 id,
                        boost::json::value type) {
            core::SocialChatModel e;
            e.eventName = QStringLiteral("new_message");
            e.userId = to;
            e.data.action = QStringLiteral("create");
            e.data.object = QStringLiteral("CHAT");
            e.data.to = to;
            e.data.data.conversationDetailId = id;
            e.data.data.conversationId = conversation;
            e.data.data.userId = inner;
            e.data.data.senderId = QStringLiteral("zalo-88231");
            e.data.data.senderName = "Nguyễn Thị Hoa";
            e.data.data.content = "Shop ơi đơn của em tới đâu rồi?";
            e.data.data.type = std::move(type);
            return e;
        };
        world.backend.clearRequests();
        feed.live(event(8002, 1024, 0, 8001901, 1));   // another conversation
        feed.live(event(8001, 77, 1024, 8001901, 1));  // addressed to another agent
        QCOMPARE(feed.messages().size(), shown);
        feed.live(event(8001, 1024, 0, 8001901, 1));
        feed.live(event(8001, 1024, 55, 8001901, "1"));  // the same message again
        QCOMPARE(feed.messages().size(), shown + 1);
        QCOMPARE(feed.messages().front().id, qint64(8001901));
        QCOMPARE(feed.messages().front().content,
                 QString::fromUtf8("Shop ơi đơn của em tới đâu rồi?"));
        QCOMPARE(world.backend.requests().size(), 0);
        // the newest page now holds a message the feed has not seen: the merge brings it
        world.backend.routeJson(
            "GET", "/apiv2/conversation-detail",
            R"({"meta":{"total":1,"page":1,"totalPage":1},"data":[{"conversation_detail_id":8001950,
                "conversation_id":8001,"type":1,"is_msg_in":true,"content":"Em cảm ơn shop"}]})");
        feed.live(event(8001, 1024, 0, 8001902, boost::json::value()));
        QTRY_COMPARE_WITH_TIMEOUT(feed.messages().size(), shown + 2, 10000);
        QCOMPARE(feed.messages().front().id, qint64(8001950));
        QCOMPARE(world.backend.requestsTo("/apiv2/conversation-detail").size(), 1);
        QVERIFY(idsUnique(feed.messages()));
    }

    // After the session ended nothing is sent, resent or merged.
    void endedSessionSendsNothing() {
        ListWorld world;
        InternalChatBloc chats(world.internal);
        InternalConversationFeed feed(world.internal);
        feed.setSession(chats.sessionTicket());
        run(feed.open(401, {}, false));
        world.backend.routeJson("POST", "/apiv2/internal-chat/send-msg", "{}", 500);
        run(feed.sendText(QStringLiteral("Báo giá"), std::nullopt));
        const qint64 failed = feed.messages().front().id;
        QVERIFY(feed.messages().front().error);
        chats.add(ResetInternalChatEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(!feed.sessionAlive(), 5000);
        world.backend.addDefaultRoutes();
        world.backend.clearRequests();
        run(feed.resend(failed));
        run(feed.sendText(QStringLiteral("Tin khác"), std::nullopt));
        QCOMPARE(world.backend.requests().size(), 0);
        QCOMPARE(feed.messages().front().id, failed);
    }

    // What is typed after the last "@" and what choosing a member writes.
    void mentionTyping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("offers");
        QTest::addColumn<QString>("chosen");  // the text after choosing minh.tran
        QTest::newRow("only @") << "@" << true << "@minh.tran ";
        QTest::newRow("e-mail-like")
            << "gửi lan.nguyen@pelm.v" << true << "gửi lan.nguyen@minh.tran ";
        QTest::newRow("partial") << "nhờ @mi" << true << "nhờ @minh.tran ";
        QTest::newRow("earlier mention kept")
            << "@All @lan.nguyen và @tr" << true << "@All @lan.nguyen và @minh.tran ";
        QTest::newRow("space after") << "@minh.tran " << false << "";
        QTest::newRow("no @") << "Chào cả nhà" << false << "";
        QTest::newRow("accent after @") << "@Lâm" << false << "";
    }
    void mentionTyping() {
        QFETCH(QString, text);
        QFETCH(bool, offers);
        QFETCH(QString, chosen);
        QCOMPARE(mentions::query(text).has_value(), offers);
        const auto written = mentions::insert(text, QStringLiteral("minh.tran"));
        QCOMPARE(written.has_value(), offers);
        if (written) QCOMPARE(*written, chosen);
    }

    // All first, then the other members in member order; the signed-in user never; a
    // query that matches no one offers All alone; "all" writes "@All".
    void mentionSuggestions() {
        auto member = [](qint64 id, const char* name, const char* login) {
            core::ChatUserSuggested u;
            u.id = id;
            u.name = QString::fromUtf8(name);
            u.username = QString::fromUtf8(login);
            return u;
        };
        const std::vector<core::ChatUserSuggested> users{
            member(1024, "Nguyễn Thị Lan", "lan.nguyen"), member(12, "Trần Văn Đức", "duc.tran"),
            member(13, "Trần Minh", "minh.tran"), member(14, "Không tên", "")};
        auto names = [](const std::vector<core::ChatUserSuggested>& list) {
            QStringList out;
            for (const auto& u : list) out << u.username;
            return out;
        };
        QCOMPARE(names(mentions::suggestions(users, QString(), 1024)),
                 QStringList({"all", "duc.tran", "minh.tran", ""}));
        QCOMPARE(names(mentions::suggestions(users, QStringLiteral("MINH"), 1024)),
                 QStringList({"all", "minh.tran"}));
        QCOMPARE(names(mentions::suggestions(users, QStringLiteral("zzzz"), 1024)),
                 QStringList({"all"}));
        QCOMPARE(*mentions::insert(QStringLiteral("báo @a"), QStringLiteral("all")),
                 QStringLiteral("báo @All "));
    }

    // "@All" as the composer writes it and "@all" are one mention; so is the user's own
    // name; a longer name that starts the same is not; only down to the last read one.
    void mentionIndexes() {
        auto text = [](qint64 id, const char* content) {
            core::ChatDetail m;
            m.id = id;
            m.content = QString::fromUtf8(content);
            return m;
        };
        const std::deque<core::ChatDetail> rows{
            text(6, "@All họp lúc 15h"), text(5, "@allison ơi"), text(4, "nhờ @lan.nguyen gọi"),
            text(3, "không ai"),         text(2, "@all chú ý"),  text(1, "LAN.NGUYEN@pelm.vn")};
        const QString me = QStringLiteral("lan.nguyen");
        QCOMPARE(mentions::indexes(rows, me, std::nullopt), std::vector<int>({0, 2, 4}));
        QCOMPARE(mentions::indexes(rows, me, 3), std::vector<int>({0, 2}));
        QCOMPARE(mentions::indexes(rows, me, -1), std::vector<int>({0}));
        QVERIFY(mentions::indexes({}, me, std::nullopt).empty());
    }

    // On the staff screen: typing "@" offers the group's members over the list, a tap
    // writes the mention; the "@" button walks the messages that mention the user from the
    // newest and goes after the last; scrolling back shows the day and the arrow to the
    // newest, which brings it back.
    void staffMentionsAndScrolling() {
        ListWorld world;
        Host host;
        host.signIn(world);
        core::ChatInfo chat = staffChat(401);
        auto& users = chat.users;
        for (auto [id, name, login] : {std::tuple{1024, "Nguyễn Thị Lan", "lan.nguyen"},
                                       std::tuple{212, "Hoàng Ngọc Long", "hoang.long"},
                                       std::tuple{227, "Phạm Hải Hoa", "pham.hoa"}}) {
            core::ChatUserSuggested u;
            u.id = id;
            u.name = QString::fromUtf8(name);
            u.username = QString::fromUtf8(login);
            users.push_back(u);
        }
        auto* screen = new InternalChatDetail({chat}, &host.root);
        screen->resize(host.root.size());
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->page() >= 1 && !screen->feed()->isLoading(),
                                 10000);
        QCOMPARE(screen->pane()->subtitle()->text(), QString::fromUtf8("3 thành viên"));

        auto* field = screen->pane()->composer()->textField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("Nho @h"));
        QTRY_VERIFY(screen->suggestionPanel()->isVisible());
        QCOMPARE(screen->suggestionPanel()->item(0)->data(Qt::UserRole).toString(),
                 QStringLiteral("all"));
        QCOMPARE(screen->suggestionPanel()->item(1)->data(Qt::UserRole).toString(),
                 QStringLiteral("hoang.long"));
        {
            // a member's row shows the member's avatar (the initial until a picture is in)
            QWidget* member =
                screen->suggestionPanel()->itemWidget(screen->suggestionPanel()->item(1));
            QVERIFY(member);
            auto* avatar = member->findChild<user_interface::MyNetworkAvatar*>(
                QStringLiteral("mentionAvatar"));
            QVERIFY(avatar);
            QCOMPARE(avatar->fallbackText(), QStringLiteral("H"));
            QVERIFY(!screen->suggestionPanel()->itemWidget(screen->suggestionPanel()->item(0)));
        }
        host.root.grab().save(::testing::shotPath("pelm_staff_mentions.png"));
        auto* row = screen->suggestionPanel()->item(1);
        QTest::mouseClick(screen->suggestionPanel()->viewport(), Qt::LeftButton, {},
                          screen->suggestionPanel()->visualItemRect(row).center());
        QCOMPARE(screen->pane()->composer()->text(), QStringLiteral("Nho @hoang.long "));
        QVERIFY(!screen->suggestionPanel()->isVisible());

        // From the keyboard: Down, Up, Enter picks without sending; Esc closes the list
        // and the next Enter sends what is typed.
        const QString sent = QStringLiteral("/apiv2/internal-chat/send-msg");
        const auto sends = world.backend.requestsTo(sent).size();
        QTest::keyClicks(field, QStringLiteral("@p"));
        QTRY_VERIFY(screen->suggestionPanel()->isVisible());
        QCOMPARE(screen->suggestionPanel()->currentRow(), 0);
        QVERIFY(screen->suggestionPanel()->count() >= 2);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(screen->suggestionPanel()->currentRow(), 0);
        QTest::keyClick(field, Qt::Key_Up);  // round to the last
        QCOMPARE(screen->suggestionPanel()->currentRow(), screen->suggestionPanel()->count() - 1);
        QTest::keyClick(field, Qt::Key_Down);  // and back to the first
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(screen->suggestionPanel()->currentItem()->data(Qt::UserRole).toString(),
                 QStringLiteral("pham.hoa"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(screen->pane()->composer()->text(), QStringLiteral("Nho @hoang.long @pham.hoa "));
        QVERIFY(!screen->suggestionPanel()->isVisible());
        QTest::keyClicks(field, QStringLiteral("@"));
        QTRY_VERIFY(screen->suggestionPanel()->isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!screen->suggestionPanel()->isVisible());
        QTest::qWait(100);
        QCOMPARE(world.backend.requestsTo(sent).size(), sends);  // nothing sent on the way

        // the chat's texts name the user now and then: the button walks them all
        const auto expected = mentions::indexes(screen->feed()->messages(),
                                                QStringLiteral("lan.nguyen"), std::nullopt);
        QVERIFY(!expected.empty());
        QCOMPARE(screen->mentionIndexes(), expected);
        QVERIFY(screen->mentionButton()->isVisible());
        {
            // At the newest end the newest message stands above the button.
            auto* list = screen->pane()->list();
            list->scrollToNewest();
            const QModelIndex newest = list->model()->index(list->model()->rowCount() - 1, 0);
            QTRY_VERIFY(list->viewport()->mapTo(screen, list->visualRect(newest).bottomLeft()).y() <
                        screen->mentionButton()->y());
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            QVERIFY(screen->mentionButton()->isVisible());
            QTest::mouseClick(screen->mentionButton(), Qt::LeftButton);
        }
        QVERIFY(!screen->mentionButton()->isVisible());
        QTRY_VERIFY(screen->pane()->jumpToNewestButton()->isVisible());
        QVERIFY(screen->pane()->dateChip()->isVisible());
        QVERIFY(!screen->pane()->dateChip()->text().isEmpty());
        host.root.grab().save(::testing::shotPath("pelm_staff_scrolled.png"));
        QTest::mouseClick(screen->pane()->jumpToNewestButton(), Qt::LeftButton);
        QScrollBar* bar = screen->pane()->list()->verticalScrollBar();
        QTRY_COMPARE(bar->value(), bar->maximum());
        QTRY_VERIFY(!screen->pane()->jumpToNewestButton()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->pane()->dateChip()->isVisible(), 3000);
        delete screen;
    }

    // The "@" button never lies over the agent's newest message and its status line at the
    // newest end, also when the chat's rows (and with them the button) came while the screen
    // was not shown yet, as the desktop panel builds it.
    void newestStatusClearOfTheMentionButton_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("sending") << 0;
        QTest::newRow("failed") << 500;
    }
    void newestStatusClearOfTheMentionButton() {
        QFETCH(int, status);
        ListWorld world;
        Host host;
        host.signIn(world);
        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        screen->resize(host.root.size());
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->page() >= 1 && !screen->feed()->isLoading(),
                                 10000);
        QVERIFY(!screen->mentionButton()->isHidden());
        const QString sent = QStringLiteral("/apiv2/internal-chat/send-msg");
        if (status == 0)
            world.backend.routeHandler("POST", sent, [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json("{}");
                reply.delayMs = 60000;
                return reply;
            });
        else
            world.backend.routeJson("POST", sent, "{}", status);
        foundation::spawn(screen->feed()->sendText(
            QStringLiteral("Dạ em gửi báo giá cho khách sỉ ở Hà Đông ngay ạ"), std::nullopt));
        MessageListView* list = screen->pane()->list();
        auto* model = list->messageModel();
        QTRY_VERIFY(model->rowCount() > 0 && model->message(model->rowCount() - 1).id < 0 &&
                    (status == 0 || model->message(model->rowCount() - 1).error));

        host.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.root));
        QVERIFY(screen->mentionButton()->isVisible());
        list->scrollToNewest();
        // the status line of the newest row, where the screen shows it
        const auto statusLine = [&] {
            const int row = model->rowCount() - 1;
            const QRect r = list->visualRect(model->index(row));
            for (const auto& hit : list->bubbleDelegate()->layoutFor(row, r.width())->hitRegions())
                if (hit.kind == BubbleHit::resend)
                    return QRect(
                        list->viewport()->mapTo(screen, r.topLeft() + hit.rect.topLeft().toPoint()),
                        hit.rect.size().toSize());
            return QRect();
        };
        // the rows settle at their heights (each is measured once painted)
        QTRY_VERIFY(rowsSettled(list) && statusLine().isValid());
        const QRect line = statusLine();
        host.root.grab().save(::testing::shotPath("pelm_staff_status_and_mentions.png"));
        QVERIFY2(!line.intersects(screen->mentionButton()->geometry()),
                 qPrintable(QStringLiteral("status line %1,%2 %3x%4 under the button at %5,%6")
                                .arg(line.x())
                                .arg(line.y())
                                .arg(line.width())
                                .arg(line.height())
                                .arg(screen->mentionButton()->x())
                                .arg(screen->mentionButton()->y())));
        QVERIFY(list->viewport()->rect().contains(
            list->viewport()->mapFrom(screen, line.bottomRight())));
        delete screen;
    }

    // The short form of a pinned message by its kind and what its content looks like.
    void pinnedShortForm_data() {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("href");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using F = PinnedShortForm;
        QTest::newRow("empty text") << qint64(1) << ""
                                    << "" << int(F::placeholder) << "";
        QTest::newRow("image without text")
            << qint64(2) << ""
            << "https://cdn.pelm.vn/a.png" << int(F::networkImage) << "https://cdn.pelm.vn/a.png";
        QTest::newRow("image without address") << qint64(2) << "ảnh"
                                               << "" << int(F::mentions) << "ảnh";
        QTest::newRow("picture being sent") << qint64(-2) << ""
                                            << "/tmp/a.png" << int(F::localImage) << "/tmp/a.png";
        QTest::newRow("bold first") << qint64(1) << "<b>Lưu ý</b>: từ 01/01 đổi trả mới"
                                    << "" << int(F::plain) << "**Lưu ý**: từ 01/01 đổi trả mới";
        QTest::newRow("paragraph") << qint64(1) << "<p>Đã nhận, cảm ơn chị</p>"
                                   << "" << int(F::plain) << "Đã nhận, cảm ơn chị";
        QTest::newRow("markup only") << qint64(1) << "Dòng 1<BR/>Dòng 2"
                                     << "" << int(F::plain) << "Dòng 1Dòng 2";
        QTest::newRow("link") << qint64(1) << "https://pelm.vn/bao-cao tuần"
                              << "" << int(F::link) << "https://pelm.vn/bao-cao tuần";
        QTest::newRow("mention") << qint64(1) << "@lan.nguyen gọi lại khách"
                                 << "" << int(F::mentions) << "@lan.nguyen gọi lại khách";
        QTest::newRow("file") << qint64(4) << ""
                              << "" << int(F::file) << "";
        QTest::newRow("video being sent") << qint64(-4) << ""
                                          << "" << int(F::file) << "";
    }
    void pinnedShortForm() {
        QFETCH(qint64, type);
        QFETCH(QString, content);
        QFETCH(QString, href);
        QFETCH(int, kind);
        QFETCH(QString, text);
        pin_list::PinItem item;
        item.type = type;
        item.content = content;
        item.href = href;
        const auto form = PinnedShortForm::of(item);
        QCOMPARE(int(form.kind), kind);
        if (kind != PinnedShortForm::file) QCOMPARE(form.text, text);
    }

    void pinnedFileIcon() {
        pin_list::PinItem item;
        item.type = 4;
        item.fileName.extension = QStringLiteral("PDF");
        QCOMPARE(PinnedShortForm::fileIcon(item), QStringLiteral("assets/icons_message/pdf.png"));
        item.fileName.extension = QStringLiteral(".mov");
        QVERIFY(PinnedShortForm::fileIcon(item).isEmpty());
    }

    // The sheet: sender lines in the interface language, the pencil shows the delete
    // controls, a delete asks the opener and closes the sheet at once; a link opens through
    // the checked launcher.
    void pinnedSheet_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QString>("noSize");
        QTest::newRow("vi") << true << QString::fromUtf8("Tin nhắn của Trần Văn Đức")
                            << QString::fromUtf8("Tin nhắn của người gửi không xác định")
                            << QString::fromUtf8("Tệp");
        QTest::newRow("en") << false << QStringLiteral("Message from Trần Văn Đức")
                            << QStringLiteral("Message from unknown sender")
                            << QStringLiteral("File");
    }
    void pinnedSheet() {
        QFETCH(bool, vietnamese);
        QFETCH(QString, from);
        QFETCH(QString, unknown);
        QFETCH(QString, noSize);
        QList<QUrl> opened;
        foundation::UrlLauncher::setOpener([&](const QUrl& u) {
            opened << u;
            return true;
        });
        QWidget host;
        host.resize(700, 600);
        user_interface::pinLanguage(
            &host, vietnamese ? user_interface::Language::vi : user_interface::Language::en);
        std::vector<pin_list::PinItem> items(3);
        items[0].id = 401008;
        items[0].internalChatId = 401;
        items[0].type = 1;
        items[0].content = QStringLiteral("https://pelm.vn/khuyen-mai");
        items[0].senderName = QString::fromUtf8("Trần Văn Đức");
        items[1].id = 401004;
        items[1].internalChatId = 401;
        items[1].type = 4;
        items[1].fileName.basename = QStringLiteral("bao-gia.pdf");
        items[1].fileName.extension = QStringLiteral("pdf");
        items[2].id = 401002;
        items[2].internalChatId = 401;
        items[2].type = 1;
        items[2].content = QString::fromUtf8("@all họp lúc <b>15h</b>");
        std::vector<std::pair<qint64, qint64>> unpinned;
        auto* sheet = new PinnedMessagesSheet(
            items, [&](qint64 chat, qint64 id) { unpinned.emplace_back(chat, id); }, &host);
        sheet->resize(host.size());
        host.show();
        QCOMPARE(int(sheet->cards().size()), 3);
        auto senders = sheet->findChildren<QLabel*>(QStringLiteral("pinSender"));
        QCOMPARE(senders.size(), 3);
        QCOMPARE(senders[0]->text(), from);
        QCOMPARE(senders[2]->text(), unknown);
        auto* file = sheet->findChild<QToolButton*>(QStringLiteral("pinFile"));
        QVERIFY(file && file->text().endsWith(noSize));
        QVERIFY(!sheet->deleteButtons()[0]->isVisible());

        auto* link = sheet->findChild<QLabel*>(QStringLiteral("pinLink"));
        QVERIFY(link);
        Q_EMIT link->linkActivated(QStringLiteral("#"));
        QCOMPARE(opened, QList<QUrl>({QUrl(QStringLiteral("https://pelm.vn/khuyen-mai"))}));

        QTest::mouseClick(sheet->editButton(), Qt::LeftButton);
        QVERIFY(sheet->isEditing());
        QVERIFY(sheet->deleteButtons()[1]->isVisible());
        host.grab().save(::testing::shotPath(
            QStringLiteral("pelm_pinned_sheet_%1.png").arg(vietnamese ? "vi" : "en")));
        QSignalSpy closed(sheet, &PinnedMessagesSheet::closed);
        QTest::mouseClick(sheet->deleteButtons()[1], Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(unpinned, (std::vector<std::pair<qint64, qint64>>{{401, 401004}}));
        foundation::UrlLauncher::setOpener({});
    }

    // A pinned picture that cannot be had (an address that answers nothing, a file that
    // is gone) gives its place to the line that says so, in the interface language.
    void pinnedImageThatCannotLoad_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("text");
        QTest::newRow("vi") << true << QString::fromUtf8("Không thể tải ảnh");
        QTest::newRow("en") << false << QStringLiteral("Cannot load the image");
    }
    void pinnedImageThatCannotLoad() {
        QFETCH(bool, vietnamese);
        QFETCH(QString, text);
        QWidget host;
        host.resize(600, 500);
        user_interface::pinLanguage(
            &host, vietnamese ? user_interface::Language::vi : user_interface::Language::en);
        std::vector<pin_list::PinItem> items(2);
        items[0].id = 401020;
        items[0].type = 2;
        items[0].href = QStringLiteral("https://127.0.0.1:9/khong-co.png");
        items[0].senderName = QString::fromUtf8("Trần Văn Đức");
        items[1].id = 401021;
        items[1].type = -2;
        items[1].href = QDir::temp().filePath(QStringLiteral("pelm-gone-%1.png").arg(vietnamese));
        auto* sheet = new PinnedMessagesSheet(items, {}, &host);
        sheet->resize(host.size());
        host.show();
        QTRY_COMPARE_WITH_TIMEOUT(
            sheet->findChildren<QLabel*>(QStringLiteral("pinImageErrorText")).size(), 2, 10000);
        QTRY_VERIFY(!sheet->findChild<QWidget*>(QStringLiteral("pinImage"))->isVisible());
        for (auto* line : sheet->findChildren<QLabel*>(QStringLiteral("pinImageErrorText"))) {
            QCOMPARE(line->text(), text);
            QTRY_VERIFY(line->isVisible());
        }
        host.grab().save(::testing::shotPath(
            QStringLiteral("pelm_pinned_image_error_%1.png").arg(vietnamese ? "vi" : "en")));
    }

    // The sheet opens at half the height it is opened over and is dragged between 30 % and
    // 90 % of it; let go far below its least height, it closes.
    void pinnedSheetIsDraggedBetweenItsHeights() {
        foundation::Navigator nav;
        nav.resize(700, 800);
        nav.push(new foundation::PageRoute(new QWidget));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        std::vector<pin_list::PinItem> items(12);
        for (size_t i = 0; i < items.size(); ++i) {
            items[i].id = qint64(401000 + i);
            items[i].internalChatId = 401;
            items[i].type = 1;
            items[i].content = QStringLiteral("Ghim số %1").arg(i);
        }
        auto* sheet = qobject_cast<PinnedMessagesSheet*>(
            PinnedMessagesSheet::show(nav.currentRoute()->view(), items, {}));
        QVERIFY(sheet);
        QWidget* panel = sheet->parentWidget();
        const auto shareOf = [&] { return double(panel->height()) / nav.height(); };
        QTRY_VERIFY(std::abs(shareOf() - 0.5) < 0.02);
        QTest::qWait(400);  // the sheet's opening motion
        const auto drag = [sheet](int dy) {
            const QPointF at(sheet->width() / 2.0, 12);
            const auto send = [sheet](QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
                QMouseEvent e(type, p, sheet->mapToGlobal(p), Qt::LeftButton, buttons,
                              Qt::NoModifier);
                QApplication::sendEvent(sheet, &e);
            };
            send(QEvent::MouseButtonPress, at, Qt::LeftButton);
            for (int step = 1; step <= 4; ++step)
                send(QEvent::MouseMove, at + QPointF(0, dy * step / 4.0), Qt::LeftButton);
            send(QEvent::MouseButtonRelease, at + QPointF(0, dy), Qt::NoButton);
        };
        drag(-240);  // up by 30 %
        QTRY_VERIFY(std::abs(shareOf() - 0.8) < 0.02);
        drag(-400);
        QTRY_VERIFY(std::abs(shareOf() - 0.9) < 0.02);
        QCOMPARE(sheet->share(), PinnedMessagesSheet::maxShare);
        drag(560);  // down to its least
        QTRY_VERIFY(std::abs(shareOf() - 0.3) < 0.02);
        QVERIFY(sheet->isVisible());
        QPointer<PinnedMessagesSheet> alive(sheet);
        QSignalSpy closed(sheet, &PinnedMessagesSheet::closed);
        drag(200);  // far below it: the sheet goes
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(!alive);
    }

    // The staff screen shows the newest pin over the list, in the text size of the moment;
    // removing a pin says how it went and reloads the pins only after a success.
    void staffPins() {
        ListWorld world;
        Host host;
        auto* screen = staffChatWithPins(host);
        QVERIFY(screen);
        QVERIFY(!screen->pinPreview()->text().isEmpty());
        host.root.grab().save(::testing::shotPath("pelm_staff_pins.png"));
        // At another text size every text of the header and of the pinned bar follows, as
        // the messages do; the preview is cut again to its new width.
        auto* bar = qobject_cast<PinBar*>(screen->pinBar());
        QVERIFY(bar);
        const QList<QLabel*> texts{screen->pane()->title(), screen->pane()->subtitle(),
                                   bar->preview(), bar->sender()};
        QList<int> before;
        for (QLabel* l : texts) {
            QVERIFY(l->font().pixelSize() > 0);
            before << l->font().pixelSize();
        }
        user_interface::FontSizeValue::set(20);
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(std::abs(texts[i]->font().pixelSize() - before[i] * 20.0 / 16.0) <= 1.0,
                     qPrintable(QString::number(i)));
        QVERIFY(bar->preview()->fontMetrics().horizontalAdvance(bar->preview()->text()) <=
                std::max(120, bar->preview()->width()) + 1);
        host.root.grab().save(::testing::shotPath("pelm_staff_text_size_20.png"));
        user_interface::FontSizeValue::set(16);
        for (int i = 0; i < texts.size(); ++i) QCOMPARE(texts[i]->font().pixelSize(), before[i]);

        world.backend.clearRequests();
        run(screen->unpin(401, 401008));
        QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::success);
        const auto removed = world.backend.requestsTo("/apiv2/internal-chat/remove-pin");
        QCOMPARE(removed.size(), 1);
        QVERIFY(removed[0].body.contains("401008"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !world.backend.requestsTo("/apiv2/internal-chat/get-pin").isEmpty(), 10000);

        world.backend.routeJson("POST", "/apiv2/internal-chat/remove-pin", "{}", 500);
        world.backend.clearRequests();
        user_interface::MyToast::reset();
        user_interface::MyToast::create(&host.root);
        run(screen->unpin(401, 401008));
        QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::fail);
        QTest::qWait(100);
        QVERIFY(world.backend.requestsTo("/apiv2/internal-chat/get-pin").isEmpty());
        delete screen;
    }

    // The forward picker: the shared list's chats; one tap forwards once (a second tap
    // while it runs does nothing), says how it went and closes; a refusal says "Thất bại"
    // and closes too; with no chats at all the empty view offers a reload.
    void forwardPicker() {
        ListWorld world;
        Host host;
        auto& chats = Scope::of(&host.root).get<InternalChatBloc>();
        auto& repo = Scope::of(&host.root).get<InternalChatRepository>();
        auto* empty = new ListGroundsForwardChat(&chats, &repo, 401008, 401, &host.root);
        QTRY_VERIFY(empty->isShowingEmpty());
        QCOMPARE(empty->emptyText()->text(), QString::fromUtf8("Không có tin nhắn nào"));
        QCOMPARE(empty->reloadButton()->text(), QString::fromUtf8("Tải lại"));
        delete empty;

        chats.add(GetInternalChatEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(!chats.data().chatList.empty(), 10000);
        auto* picker = new ListGroundsForwardChat(&chats, &repo, 401008, 401, &host.root);
        picker->resize(host.root.size());
        host.root.show();
        QTRY_VERIFY(picker->list()->count() > 1);
        host.root.grab().save(::testing::shotPath("pelm_forward_picker.png"));
        world.backend.routeHandler(
            "POST", "/apiv2/internal-chat/forward-internal-chat",
            [](const testing::RecordedRequest&) {
                auto r = testing::FakeReply::json(R"({"success":true,"errors":[],"data":null})");
                r.delayMs = 300;
                return r;
            });
        world.backend.clearRequests();
        QSignalSpy closed(picker, &ListGroundsForwardChat::closed);
        const qint64 target = picker->list()->item(1)->data(Qt::UserRole).toLongLong();
        auto first = picker->forwardTo(target);
        run(picker->forwardTo(target));
        QCoro::waitFor(std::move(first));
        const auto sent = world.backend.requestsTo("/apiv2/internal-chat/forward-internal-chat");
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent[0].body.contains(
                     QStringLiteral("\"forward_internal_chat_id\":%1").arg(target).toUtf8()),
                 sent[0].body.constData());
        QVERIFY(sent[0].body.contains("\"current_internal_chat_detail_id\":401008"));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::success);
        delete picker;

        world.backend.routeJson("POST", "/apiv2/internal-chat/forward-internal-chat",
                                R"({"success":false})");
        user_interface::MyToast::reset();
        user_interface::MyToast::create(&host.root);
        auto* refused = new ListGroundsForwardChat(&chats, &repo, 401008, 401, &host.root);
        QSignalSpy refusedClosed(refused, &ListGroundsForwardChat::closed);
        run(refused->forwardTo(target));
        QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::fail);
        QCOMPARE(refusedClosed.count(), 1);
        delete refused;
    }

    // The gallery panel: nothing is read until it is opened; its pictures show in the
    // grid, a pick is sent as a row of its own kind and the panel goes; a tap on the
    // composer closes it too.
    void staffGallery() {
        ListWorld world;
        Host host;
        QTemporaryDir pictures;
        const QByteArray png = testing::FakeBackend::fixture("chatting/media/badge-zalo.png");
        writeFile(pictures, "hop-giao-ban.png", png);
        writeFile(pictures, "kho-hang.png", png);
        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        screen->resize(host.root.size());
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->page() >= 1 && !screen->feed()->isLoading(),
                                 10000);
        screen->gallery()->setFolder(pictures.path());
        QVERIFY(!screen->gallery()->isVisible());
        QTest::mouseClick(screen->galleryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(screen->gallery()->isVisible(), 10000);
        QTRY_COMPARE(screen->gallery()->library()->files().size(), 2);
        host.root.grab().save(::testing::shotPath("pelm_staff_gallery.png"));

        world.backend.clearRequests();
        const auto before = screen->feed()->messages().size();
        screen->gallery()->panel()->toggleCell(1);
        screen->gallery()->panel()->sendSelection();
        QCOMPARE(screen->feed()->messages().size(), before + 1);
        QCOMPARE(screen->feed()->messages().front().type, core::MessageKind::sendingImage);
        QTRY_VERIFY(!screen->gallery()->isVisible());
        QVERIFY(!screen->galleryButton()->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->messages().front().id >= 0, 10000);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/send-image").size(), 1);

        QTest::mouseClick(screen->galleryButton(), Qt::LeftButton);
        QTRY_VERIFY(screen->gallery()->isVisible());
        Q_EMIT screen->pane()->composer()->tapped();
        QVERIFY(!screen->gallery()->isVisible());
        delete screen;
    }

    // The gallery panel lies over the conversation from its band's bottom edge. Dragged up
    // by its handle it grows over the messages (its Send row in sight) and settles at nine
    // tenths of the window; a short slow drag falls back, a fling goes up; a wheel turned up
    // at the grid's top pulls it back down; its camera cell opens the camera sheet; taking
    // back the last choice closes it.
    void staffGalleryGrowsOverTheConversation() {
        ListWorld world;
        Host host;
        auto* nav = new foundation::Navigator(&host.root);
        nav->resize(host.root.size());
        QTemporaryDir pictures;
        const QByteArray png = testing::FakeBackend::fixture("chatting/media/badge-zalo.png");
        for (const char* name : {"hop-giao-ban.png", "kho-hang.png", "cua-hang.png", "tiec.png"})
            writeFile(pictures, name, png);
        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        nav->push(new foundation::PageRoute(screen));
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->page() >= 1 && !screen->feed()->isLoading(),
                                 10000);
        screen->gallery()->setFolder(pictures.path());
        QTest::mouseClick(screen->galleryButton(), Qt::LeftButton);
        ImagePickerBottomsheet* panel = screen->gallery()->panel();
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 10000);
        QTRY_COMPARE(screen->gallery()->library()->files().size(), 4);
        const QRect band = screen->gallery()->geometry();
        QCOMPARE(panel->parentWidget(), screen->gallery()->parentWidget());
        QCOMPARE(panel->geometry(), band);
        // four columns beside the grid's scroll bar: the camera and three pictures, then one
        const auto cell = [panel](int i) {
            return panel->grid()->visualRect(panel->grid()->model()->index(i, 0));
        };
        QCOMPARE(cell(3).top(), cell(0).top());
        QVERIFY(cell(4).top() > cell(0).top());
        panel->toggleCell(1);
        QVERIFY(panel->sendShown());
        // a picture: Edit beside Send, both within the panel, in the language of the moment
        QVERIFY(panel->editShown());
        QVERIFY(panel->editButton()->geometry().right() < panel->sendButton()->geometry().left());
        QVERIFY(panel->rect().contains(panel->editButton()->geometry()));
        QVERIFY(panel->rect().contains(panel->sendButton()->geometry()));
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(panel->sendButton()->text(), QStringLiteral("Send"));
        QCOMPARE(panel->editButton()->text(), QStringLiteral("Edit"));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        QCOMPARE(panel->sendButton()->text(), QString::fromUtf8("Gửi"));
        const double collapsed = panel->panelHeight();
        const double maximum = panel->maxPanelHeight();
        QCOMPARE(maximum, 0.9 * host.root.height());

        // a handle drag, with the times of its steps (ms)
        // (the height while held is handed back)
        const auto drag = [panel](QList<std::pair<int, qint64>> steps, qint64 releaseAt) {
            // the hand moves on the screen while the panel's top moves under it
            const QPointF start = panel->mapToGlobal(QPointF(panel->width() / 2.0, 10));
            const auto send = [panel](QEvent::Type type, QPointF global, qint64 t) {
                QMouseEvent e(type, panel->mapFromGlobal(global), global, Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
                e.setTimestamp(quint64(t));
                QApplication::sendEvent(panel, &e);
            };
            send(QEvent::MouseButtonPress, start, steps.first().second - 100);
            QPointF at = start;
            for (const auto& [up, t] : steps) {
                at = start - QPointF(0, up);
                send(QEvent::MouseMove, at, t);
            }
            const double held = panel->panelHeight();
            send(QEvent::MouseButtonRelease, at, releaseAt);
            return held;
        };
        // dragged well up and held: it follows the hand, then settles at the maximum, over
        // the messages
        QCOMPARE(drag({{100, 1100}, {200, 1200}, {300, 1300}}, 1600), collapsed + 300);
        QTRY_COMPARE(panel->panelHeight(), maximum);
        QCOMPARE(panel->geometry().bottom(), band.bottom());
        QCOMPARE(panel->height(), int(maximum));
        QVERIFY(panel->geometry().top() < band.top());
        const QRect send(panel->sendButton()->mapTo(&host.root, QPoint()),
                         panel->sendButton()->size());
        QVERIFY2(host.root.rect().contains(send), qPrintable(QString::number(send.top())));
        QVERIFY(panel->sendButton()->isVisible());
        host.root.grab().save(QDir(pictures.path()).filePath("grown.png"));

        // a wheel turned up at the top of the grid pulls it down
        QWheelEvent wheel(QPointF(10, 10), panel->grid()->viewport()->mapToGlobal(QPointF(10, 10)),
                          QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(panel->grid()->viewport(), &wheel);
        QTRY_COMPARE(panel->panelHeight(), collapsed);
        QCOMPARE(panel->geometry(), band);
        // a little and slowly: back; a little but fast (a fling): up
        drag({{20, 2200}}, 2210);
        QTRY_COMPARE(panel->panelHeight(), collapsed);
        drag({{30, 3010}}, 3015);
        QTRY_COMPARE(panel->panelHeight(), maximum);

        // the camera cell
        const QModelIndex camera = panel->grid()->model()->index(0, 0);
        QTest::mouseClick(panel->grid()->viewport(), Qt::LeftButton, {},
                          panel->grid()->visualRect(camera).center());
        QTRY_VERIFY(nav->findChild<user_interface::Camera*>());
        // the last choice taken back sends nothing and closes the panel
        world.backend.clearRequests();
        panel->toggleCell(1);
        QTRY_VERIFY(!screen->gallery()->isVisible());
        QVERIFY(!panel->isVisible());
        QVERIFY(world.backend.requestsTo("/apiv2/internal-chat/send-image").isEmpty());
        delete screen;
    }

    // The gallery button over a folder with nothing to pick opens a line that says so and
    // names the folder; a second click closes it, and the next one finds what came since.
    void staffGalleryOfAnEmptyFolder() {
        ListWorld world;
        Host host;
        QTemporaryDir pictures;
        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        screen->resize(host.root.size());
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->page() >= 1 && !screen->feed()->isLoading(),
                                 10000);
        screen->gallery()->setFolder(pictures.path());
        QTest::mouseClick(screen->galleryButton(), Qt::LeftButton);
        QTRY_VERIFY(screen->gallery()->isVisible());
        QVERIFY(screen->galleryButton()->isChecked());
        QVERIFY(screen->gallery()->emptyNotice()->isVisible());
        QVERIFY(!screen->gallery()->panel()->isVisible());
        QVERIFY(screen->gallery()->emptyNotice()->text().contains(
            QDir::toNativeSeparators(pictures.path())));
        QVERIFY(screen->gallery()->emptyNotice()->text().startsWith(QString::fromUtf8("Chưa có")));
        host.root.grab().save(::testing::shotPath("pelm_staff_gallery_empty.png"));
        // The line follows the interface language.
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(screen->gallery()->emptyNotice()->text(),
                 user_interface::ChattingStrings::en().galleryEmptyPattern.arg(
                     QDir::toNativeSeparators(pictures.path())));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        QVERIFY(screen->gallery()->emptyNotice()->text().startsWith(QString::fromUtf8("Chưa có")));
        QTest::mouseClick(screen->galleryButton(), Qt::LeftButton);
        QVERIFY(!screen->gallery()->isVisible());
        QVERIFY(!screen->galleryButton()->isChecked());
        // pictures put in the folder since show at the next click
        writeFile(pictures, "kho-hang.png",
                  testing::FakeBackend::fixture("chatting/media/badge-zalo.png"));
        QTest::mouseClick(screen->galleryButton(), Qt::LeftButton);
        QTRY_COMPARE(screen->gallery()->library()->files().size(), 1);
        QTRY_VERIFY(screen->gallery()->panel()->isVisible());
        QVERIFY(!screen->gallery()->emptyNotice()->isVisible());
        delete screen;
    }

    void sizeText_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 bytes";
        QTest::newRow("1023") << qint64(1023) << "1023 bytes";
        QTest::newRow("1024") << qint64(1024) << "1.00 KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024.00 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.00 MB";
        QTest::newRow("5 GiB") << qint64(5) * 1024 * 1024 * 1024 << "5120.00 MB";
    }
    void sizeText() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatFileSize(bytes), text);
    }

    void masking_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<int>("suffix");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ten digits 3/-3") << "0912345678" << 3 << -3 << "091****678";
        QTest::newRow("ten digits 6/6") << "0912345678" << 6 << 6 << "**********";
        QTest::newRow("short") << "12" << 3 << 3 << "**";
        QTest::newRow("empty") << "" << 3 << 3 << "";
        QTest::newRow("negative prefix") << "0912345678" << -4 << 2 << "********78";
        QTest::newRow("no reveal") << "+84 912" << 0 << 0 << "*******";
    }
    void masking() {
        QFETCH(QString, phone);
        QFETCH(int, prefix);
        QFETCH(int, suffix);
        QFETCH(QString, shown);
        QCOMPARE(SocialChatDetail::maskString(phone, prefix, suffix), shown);
    }

    // The staff screen: a failed first load shows the error with a retry, never an empty
    // chat; the retry loads; another row re-targets it in place; sending shows the row.
    void staffScreen() {
        ListWorld world;
        Host host;
        host.signIn(world);
        world.backend.routeJson("GET", "/apiv2/internal-chat/details", "{}", 500);
        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        screen->resize(900, 700);
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->isError(), 10000);
        QVERIFY(screen->pane()->statusView()->isVisible());
        QVERIFY(screen->pane()->retryButton()->isVisible());
        host.root.grab().save(::testing::shotPath("pelm_staff_error.png"));

        world.backend.addDefaultRoutes();
        QTest::mouseClick(screen->pane()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading() && screen->feed()->page() >= 1,
                                 10000);
        QVERIFY(screen->pane()->list()->isVisible());
        QCOMPARE(screen->pane()->list()->model()->rowCount(),
                 int(screen->feed()->messages().size()));

        // a send and an older page change their own rows: the list is never reset
        auto* model = screen->pane()->list()->messageModel();
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        screen->sendMessage(QStringLiteral("Em gửi báo giá nhé"));
        QCOMPARE(screen->feed()->messages().front().content, QStringLiteral("Em gửi báo giá nhé"));
        QCOMPARE(model->message(model->rowCount() - 1).content,
                 QStringLiteral("Em gửi báo giá nhé"));
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->messages().front().id >= 0, 10000);
        QTRY_COMPARE(model->message(model->rowCount() - 1).id,
                     screen->feed()->messages().front().id);
        // the signed-in agent's own message stays on the right once the server stored it
        QVERIFY(model->message(model->rowCount() - 1).isMe);
        run(screen->feed()->loadMore());
        QCOMPARE(model->rowCount(), int(screen->feed()->messages().size()));
        QCOMPARE(model->message(0).id, screen->feed()->messages().back().id);
        QCOMPARE(resets.count(), 0);
        host.root.grab().save(::testing::shotPath("pelm_staff_chat.png"));

        screen->reloadWithNewChat(staffChat(402));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading(), 10000);
        for (const auto& m : screen->feed()->messages()) QCOMPARE(m.internalChatId, qint64(402));
        QCOMPARE(screen->pane()->title()->text(), QStringLiteral("Team Bán hàng Hà Nội"));
        delete screen;
    }

    // Reactions show as the catalogue's emoji, not their codes: the list follows the
    // catalogue when it arrives after the screen opened, in the server's order.
    void reactionsShowTheirEmoji() {
        ListWorld world;
        Host host;
        host.signIn(world);
        core::MyEmoteRepositoryImp emoteRepository(core::ApiSource::fromLocator());
        Scope::of(&host.root).provide(Provider::of<core::EmoteBloc>([&](QWidget*) {
            return std::make_unique<core::EmoteBloc>(
                emoteRepository, std::make_shared<core::FixedConnectivity>(true));
        }));
        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        screen->resize(900, 700);
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading() && screen->feed()->page() >= 1,
                                 10000);
        MessageListView* list = screen->pane()->list();
        QVERIFY(list->media()->resources().emotes.empty());

        Scope::of(&host.root).get<core::EmoteBloc>().add(core::FetchEmote{});
        const std::vector<std::pair<QString, QString>> expected = {
            {"like", "👍"}, {"love", "❤️"}, {"haha", "😆"},
            {"wow", "😮"},  {"sad", "😢"},       {"angry", "😡"}};
        QTRY_COMPARE_WITH_TIMEOUT(list->media()->resources().emotes, expected, 10000);
        QTest::qWait(50);
        host.root.grab().save(::testing::shotPath("pelm_staff_reactions.png"));

        // a screen opened later starts with the catalogue already there
        ConversationInfo chat;
        chat.id = 8001;
        auto* customer = new SocialChatDetail(chat, &host.root);
        QCOMPARE(customer->pane()->list()->media()->resources().emotes, expected);
        delete customer;
        delete screen;
    }

    // The reply banner names who wrote the message ("chính bạn" for the user's own) and
    // shows its kind and text without markup; the edit banner and the composer carry the
    // plain text under edit.
    void replyAndEditBanners_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("imageKind");
        QTest::newRow("vi") << true << QString::fromUtf8("Đang trả lời chính bạn")
                            << QString::fromUtf8("Đang trả lời Vũ Hoàng Đạt")
                            << QString::fromUtf8("Hình ảnh: ");
        QTest::newRow("en") << false << QStringLiteral("Replying to yourself")
                            << QString::fromUtf8("Replying to Vũ Hoàng Đạt")
                            << QStringLiteral("Image: ");
    }
    void replyAndEditBanners() {
        QFETCH(bool, vietnamese);
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(QString, imageKind);
        ListWorld world;
        Host host;
        host.signIn(world);
        user_interface::pinLanguage(
            &host.root, vietnamese ? user_interface::Language::vi : user_interface::Language::en);
        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        screen->resize(900, 700);
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading() && screen->feed()->page() >= 1,
                                 10000);
        run(screen->feed()->loadMore());
        run(screen->feed()->loadMore());
        ConversationPane* pane = screen->pane();
        const QString plain = QString::fromUtf8("Báo cáo doanh số tuần: 1,2 tỷ (tăng 8%)");

        screen->reply(401043);  // the agent's own text
        QCOMPARE(pane->replyText(), own + QString::fromUtf8("\nMọi người xem file đính kèm nhé"));
        screen->reply(401002);  // a colleague's HTML
        QCOMPARE(pane->replyText(), other + "\n" + plain);
        screen->reply(401040);  // a picture without text
        QCOMPARE(pane->replyText(), own + "\n" + imageKind.trimmed());
        QVERIFY(pane->replyBanner()->isVisible());
        // the picture shows beside its banner; a text again has none
        QVERIFY(pane->replyThumbnail());
        QVERIFY(!screen->feed()->message(401040)->href.isEmpty());
        screen->reply(401002);
        QVERIFY(!pane->replyThumbnail());

        screen->startEdit(401002);
        QCOMPARE(pane->replyText(), "Edit message\n" + plain);
        QCOMPARE(pane->composer()->text(), plain);
        delete screen;
    }

    // The dashboard's campaign contact opens a customer's conversation by the account's
    // social id: the customer chat tab on the first message's conversation.
    void conversationOfASocialAccount() {
        ListWorld world;
        Host host;
        Scope::of(&host.root).provide(Provider::of<core::AppBloc>([](QWidget*) {
            return std::make_unique<core::AppBloc>();
        }));
        auto* app = Scope::of(&host.root).findOrBuild<core::AppBloc>();
        QList<qint64> opened;
        QList<int> tabs;
        app->listen(&host.root, [&](const core::AppState& s) {
            if (const auto* c = std::get_if<core::SocialChatOpened>(&s)) opened << c->id;
            if (const auto* i = std::get_if<core::IndexChanged>(&s)) tabs << i->index;
        });
        ChatViewsImp views;
        QVERIFY(QCoro::waitFor(views.openSocialConversation(&host.root, 77, 2)));
        QTRY_COMPARE(opened, QList<qint64>{8001 + 77});
        QTRY_COMPARE(tabs, QList<int>{0});
        const auto asked = world.backend.requestsTo("/apiv2/conversation-detail");
        QCOMPARE(asked.last().rawQuery, QByteArray("social_id=77&social_type=2"));
        // a channel without messages opens nothing
        world.backend.routeJson("GET", "/apiv2/conversation-detail", R"({"data":[]})");
        QVERIFY(!QCoro::waitFor(views.openSocialConversation(&host.root, 78, 1)));
        QTest::qWait(50);
        QCOMPARE(opened.size(), 1);
    }

    // The failed view speaks the interface language; both screens as they look in it.
    void languages_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("failedText");
        QTest::addColumn<QString>("retryText");
        QTest::newRow("vi") << true << QStringLiteral("Không thể tải tài nguyên cuộc trò chuyện!")
                            << QStringLiteral("Tải lại");
        QTest::newRow("en") << false << QStringLiteral("Unable to load chat resource!")
                            << QStringLiteral("Reload");
    }
    void languages() {
        QFETCH(bool, vietnamese);
        QFETCH(QString, failedText);
        QFETCH(QString, retryText);
        const QString tag = vietnamese ? QStringLiteral("vi") : QStringLiteral("en");
        ListWorld world;
        Host host;
        user_interface::pinLanguage(
            &host.root, vietnamese ? user_interface::Language::vi : user_interface::Language::en);
        world.backend.routeJson("GET", "/apiv2/internal-chat/details", "{}", 500);
        auto* staff = new InternalChatDetail({staffChat(401)}, &host.root);
        staff->resize(host.root.size());
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(staff->feed()->isError(), 10000);
        const auto labels = staff->pane()->statusView()->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        QCOMPARE(labels.first()->text(), failedText);
        QCOMPARE(staff->pane()->retryButton()->text(), retryText);
        world.backend.addDefaultRoutes();
        QTest::mouseClick(staff->pane()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!staff->feed()->isLoading() && !staff->feed()->isError(), 10000);
        staff->pane()->composer()->setText(vietnamese ? QStringLiteral("Em gửi báo giá nhé")
                                                      : QStringLiteral("Sending the quote"));
        QTest::qWait(50);
        host.root.grab().save(::testing::shotPath("pelm_staff_" + tag + ".png"));
        delete staff;

        ConversationInfo chat;
        chat.id = 8001;
        chat.name = QStringLiteral("Nguyễn Thị Hoa");
        chat.oaName = QStringLiteral("Zalo OA PELM");
        chat.phones = {QStringLiteral("0912345678")};
        chat.avatar.type = world.backend.url(QStringLiteral("/media/chat/avatar-2.png"));
        auto* customer = new SocialChatDetail(chat, &host.root);
        customer->resize(host.root.size());
        customer->show();
        QTRY_VERIFY_WITH_TIMEOUT(!customer->feed()->isLoading(), 10000);
        // The header starts with the customer's avatar (initials without a picture)
        // and the channel's badge.
        auto* avatar = customer->pane()->header()->avatar();
        QVERIFY(avatar && avatar->isVisible());
        QCOMPARE(avatar->fallbackText(), QStringLiteral("N"));
        QVERIFY(avatar->badgeShown());
        QTest::qWait(50);
        host.root.grab().save(::testing::shotPath("pelm_customer_" + tag + ".png"));
        delete customer;
    }

    // A colleague's message told by the broker lands once, as the newest, from the event
    // itself; a picture (whose address the event lacks) has the newest page read and merged,
    // keeping older pages. Events of other chats or for another agent ask nothing.
    void liveMessageFromBroker() {
        ListWorld world;
        testing::MqttBroker broker;
        PELM_REQUIRE_TOOL(broker.start(), "mosquitto did not start");
        Host host;
        host.signIn(world);
        Scope::of(&host.root).provide(Provider::of<core::MQTTBloc>([](QWidget*) {
            return std::make_unique<core::MQTTBloc>();
        }));
        auto& mqtt = Scope::of(&host.root).get<core::MQTTBloc>();
        const QString topic = QStringLiteral("crm/pelm-hn");
        mqtt.add(core::MQTTConnect{broker.host(), topic, broker.username(), broker.password(),
                                   QString::number(broker.webSocketPort())});
        QVERIFY(QTest::qWaitFor([&] { return mqtt.isSubscribed(); }, 15000));

        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->page() >= 1 && !screen->feed()->isLoading(),
                                 10000);
        run(screen->feed()->loadMore());
        const auto shown = screen->feed()->messages().size();
        const qint64 oldest = screen->feed()->messages().back().id;
        // The backend now holds a picture, the newest.
        boost::json::array page;
        boost::json::object picture;
        picture["internal_chat_detail_id"] = 401998;
        picture["internal_chat_id"] = 401;
        picture["sender_id"] = 12;
        picture["sender_name"] = "Trần Văn Đức";
        picture["content"] = "";
        picture["href"] = "https://127.0.0.1/media/chat/chat-5.png";
        picture["type"] = 2;
        page.push_back(picture);
        for (const auto& m : screen->feed()->messages()) {
            if (page.size() >= 15) break;
            page.push_back(foundation::json::encode(m));
        }
        boost::json::object body{{"meta", boost::json::object{{"totalPage", 3}}}, {"data", page}};
        world.backend.routeJson("GET", "/apiv2/internal-chat/details",
                                QByteArray::fromStdString(boost::json::serialize(body)));
        world.backend.clearRequests();

        auto event = [](qint64 chat, qint64 id, qint64 type, qint64 to) {
            boost::json::object inner{{"internal_chat_detail_id", id},
                                      {"internal_chat_id", chat},
                                      {"sender_id", 12},
                                      {"sender_name", "Trần Văn Đức"},
                                      {"content", type == 1 ? "Báo cáo" : ""},
                                      {"type", type}};
            boost::json::object data{{"action", "create"},
                                     {"object", "INTERNAL_CHAT"},
                                     {"from", 12},
                                     {"to", 0},
                                     {"group", boost::json::array{chat}},
                                     {"data", boost::json::serialize(inner)}};
            boost::json::object message{{"eventName", "new_message"},
                                        {"message", "Tin nhắn nội bộ"},
                                        {"userId", to},
                                        {"data", data}};
            return QByteArray::fromStdString(boost::json::serialize(message));
        };
        const QString wire = QStringLiteral("pelm/") + topic;
        QVERIFY(broker.publish(wire, event(412, 401999, 1, 1024)));
        QVERIFY(broker.publish(wire, event(401, 401999, 1, 77)));
        QTest::qWait(300);
        QCOMPARE(screen->feed()->messages().size(), shown);
        QVERIFY(broker.publish(wire, event(401, 401999, 1, 1024)));
        QVERIFY(broker.publish(wire, event(401, 401999, 1, 1024)));
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->messages().front().id == 401999, 10000);
        QCOMPARE(screen->feed()->messages().front().content, QString::fromUtf8("Báo cáo"));
        QCOMPARE(screen->feed()->messages().front().user.id, qint64(12));
        QTest::qWait(200);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/details").size(), 0);
        QCOMPARE(screen->feed()->messages().size(), shown + 1);

        QVERIFY(broker.publish(wire, event(401, 401998, 2, 1024)));
        QTRY_VERIFY_WITH_TIMEOUT(screen->feed()->message(401998), 10000);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/details").size(), 1);
        QCOMPARE(screen->feed()->messages().size(), shown + 2);
        QCOMPARE(screen->feed()->messages().back().id, oldest);
        QVERIFY(idsUnique(screen->feed()->messages()));
        auto* model = screen->pane()->list()->messageModel();
        QCOMPARE(model->rowCount(), int(shown + 2));
        delete screen;
    }

    // On the staff screen: a reaction from the bubble menu keeps the menu until the
    // answer, then shows on the bubble; a refusal shows the server's words; a failed text's
    // resend shows sending on its bubble at once.
    void menuReactionAndResendOnScreen() {
        ListWorld world;
        Host host;
        host.signIn(world);
        auto* screen = staffChatLoaded(host);
        QVERIFY(screen);
        MessageListView* list = screen->pane()->list();
        auto* model = list->messageModel();
        const int row = model->rowCount() - 1;  // the newest
        const qint64 id = model->message(row).id;
        list->scrollToNewest();
        QTest::qWait(50);
        const QRect r = list->visualRect(model->index(row));
        const auto layout = list->bubbleDelegate()->layoutFor(row, r.width());
        list->longPressAt(r.topLeft() + layout->bubbleRect().center().toPoint());
        QVERIFY(list->openMenu());
        world.backend.routeHandler(
            "POST", "/apiv2/internal-chat/send-react", [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(R"({"success":true,"errors":[],"data":[]})");
                reply.delayMs = 300;
                return reply;
            });
        world.backend.clearRequests();
        list->openMenu()->chooseEmote(QStringLiteral("haha"));
        QTest::qWait(100);
        QVERIFY(list->openMenu() && list->openMenu()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!list->openMenu(), 10000);
        bool shown = false;
        for (const auto& r : model->message(model->rowOfMessage(id)).detailReacts)
            if (r.userId == 1024)
                shown = std::count(r.reacts.begin(), r.reacts.end(), QStringLiteral("haha")) == 1;
        QVERIFY(shown);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/details").size(), 0);

        world.backend.routeJson("POST", "/apiv2/internal-chat/send-react",
                                R"({"success":false,"errors":"Không thể thả cảm xúc"})");
        run(screen->react(id, QStringLiteral("like")));
        QTRY_VERIFY(user_interface::MyToast::current());
        QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::fail);
        QCOMPARE(user_interface::MyToast::current()->message(),
                 QString::fromUtf8("Không thể thả cảm xúc"));

        world.backend.routeJson("POST", "/apiv2/internal-chat/send-msg", "{}", 500);
        run(screen->feed()->sendText(QStringLiteral("Gửi lại giúp em"), std::nullopt));
        const int failed = model->rowCount() - 1;
        QVERIFY(model->message(failed).error);
        world.backend.addDefaultRoutes();
        Q_EMIT list->resendRequested(model->message(failed));
        QVERIFY(model->message(model->rowCount() - 1).loading);
        QVERIFY(!model->message(model->rowCount() - 1).error);
        QTRY_VERIFY_WITH_TIMEOUT(model->message(model->rowCount() - 1).id >= 0, 10000);
        QCOMPARE(model->message(model->rowCount() - 1).content, QStringLiteral("Gửi lại giúp em"));
        host.root.grab().save(::testing::shotPath("pelm_staff_after_actions.png"));
        delete screen;
    }

    // A reaction on a message read further up leaves the list where it was: the message
    // stays under the pointer, so the next right click finds the message the agent sees.
    void aReactionKeepsTheListInPlace() {
        ListWorld world;
        Host host;
        host.signIn(world);
        auto* screen = new InternalChatDetail({staffChat(401)}, &host.root);
        screen->resize(host.root.size());
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading() && screen->feed()->page() >= 1,
                                 10000);
        MessageListView* list = screen->pane()->list();
        auto* model = list->messageModel();
        QScrollBar* bar = list->verticalScrollBar();
        // every page loaded: nothing comes above while the agent reacts
        QTRY_VERIFY_WITH_TIMEOUT(
            (bar->setValue(0), screen->feed()->hasReachedMax() && !screen->feed()->isLoading()),
            10000);
        list->scrollToNewest();
        QTRY_VERIFY(bar->maximum() > 1200);
        bar->setValue(bar->maximum() - 900);
        // a text message without reactions, scrolled to the top of the screen (the
        // message the list keeps in place: a picture that loads meanwhile above or below
        // it moves it by nothing), every row on screen laid out at its height
        QTRY_VERIFY(rowsSettled(list));
        int chosen = -1;
        for (const int row : rowsOnScreen(list)) {
            const auto& m = model->message(row);
            const QRect r = list->visualRect(model->index(row));
            if (chosen < 0 && m.type == 1 && m.detailReacts.empty() && r.top() > 0 &&
                r.bottom() < list->viewport()->height() - 100)
                chosen = row;
        }
        QVERIFY(chosen >= 0);
        const qint64 id = model->message(chosen).id;
        bar->setValue(bar->value() + list->visualRect(model->index(chosen)).top());
        QTRY_VERIFY(rowsSettled(list));
        const int top = list->visualRect(model->index(model->rowOfMessage(id))).top();
        QCOMPARE(top, 0);

        run(screen->react(id, QStringLiteral("like")));
        const int row = model->rowOfMessage(id);
        QVERIFY(!model->message(row).detailReacts.empty());
        QTRY_VERIFY(rowsSettled(list));
        host.root.grab().save(::testing::shotPath("pelm_staff_reacted.png"));
        QCOMPARE(list->visualRect(model->index(row)).top(), top);
        delete screen;
    }

    // The menu's pin entry unpins a message the loaded pins hold and pins any other.
    void pinEntryUnpinsPinned() {
        ListWorld world;
        Host host;
        auto* screen = staffChatWithPins(host);
        QVERIFY(screen);
        QVERIFY(screen->feed()->isPinned(401008));
        world.backend.clearRequests();
        screen->pin(401008);
        QTRY_COMPARE_WITH_TIMEOUT(
            world.backend.requestsTo("/apiv2/internal-chat/remove-pin").size(), 1, 10000);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/add-pin").size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            !world.backend.requestsTo("/apiv2/internal-chat/get-pin").isEmpty(), 10000);
        QTest::qWait(100);
        const qint64 other = screen->feed()->messages().front().id;
        QVERIFY(!screen->feed()->isPinned(other));
        world.backend.clearRequests();
        screen->pin(other);
        QTRY_COMPARE_WITH_TIMEOUT(world.backend.requestsTo("/apiv2/internal-chat/add-pin").size(),
                                  1, 10000);
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/remove-pin").size(), 0);
        delete screen;
    }

    // Answering a customer's message from the customer screen: the text carries the
    // answered message's id, the banner stays until the backend stored it and then goes,
    // and the next text answers nothing. A text that fails keeps the banner; sent again it
    // answers the same message.
    void customerReply() {
        ListWorld world;
        Host host;
        host.signIn(world);
        ConversationInfo chat;
        chat.id = 8001;
        chat.name = QString::fromUtf8("Nguyễn Thị Hoa");
        auto* screen = new SocialChatDetail(chat, &host.root);
        screen->resize(host.root.size());
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading() && screen->feed()->page() >= 1,
                                 10000);
        const auto& rows = screen->feed()->messages();
        const auto asked = std::find_if(rows.begin(), rows.end(),
                                        [](const auto& m) { return m.isMsgIn && m.id >= 0; });
        QVERIFY(asked != rows.end());
        const qint64 answered = asked->id;
        QWidget* banner = screen->pane()->replyBanner();
        const QString path = QStringLiteral("/apiv2/conversation/send-msg");
        const auto replyIds = [&world, &path] {
            QList<qint64> ids;  // -1: no reply id
            for (const auto& r : world.backend.requestsTo(path)) {
                const auto body = boost::json::parse(r.body.toStdString()).as_object();
                const auto& id = body.at("reply_to_detail_id");
                ids << (id.is_int64() ? id.get_int64() : -1);
            }
            return ids;
        };

        world.backend.routeJson("POST", path, "{}", 500);
        screen->reply(answered);
        QVERIFY(banner->isVisible());
        screen->sendMessage(QString::fromUtf8("Dạ em kiểm tra ngay"));
        QVERIFY(rows.front().quoted && rows.front().quoted->id == answered);
        QTRY_VERIFY_WITH_TIMEOUT(rows.front().error, 10000);
        QVERIFY(banner->isVisible());
        world.backend.addDefaultRoutes();
        run(screen->feed()->resend(rows.front().id));
        QVERIFY(rows.front().id >= 0);
        QVERIFY(!banner->isVisible());

        screen->reply(answered);
        screen->sendMessage(QString::fromUtf8("Dạ đơn của chị đang giao ạ"));
        QVERIFY(banner->isVisible());  // until the answer comes
        QTRY_VERIFY_WITH_TIMEOUT(!banner->isVisible(), 10000);
        QVERIFY(rows.front().id >= 0);
        screen->sendMessage(QString::fromUtf8("Chị cần gì thêm cứ nhắn em nhé"));
        QTRY_COMPARE_WITH_TIMEOUT(replyIds().size(), 4, 10000);
        QCOMPARE(replyIds(), (QList<qint64>{answered, answered, answered, -1}));
        QTRY_VERIFY_WITH_TIMEOUT(rows.front().id >= 0, 10000);
        QVERIFY(!rows.front().quoted);
        delete screen;
    }

    // Answering a colleague on the staff screen: the banner stays until the backend
    // answered, so a second text sent meanwhile answers the same message; the answer,
    // stored or failed, takes the banner away, and the next text answers nothing.
    void staffReplyUntilTheAnswer() {
        ListWorld world;
        Host host;
        host.signIn(world);
        auto* screen = staffChatLoaded(host);
        QVERIFY(screen);
        const auto& rows = screen->feed()->messages();
        const auto asked =
            std::find_if(rows.begin(), rows.end(), [](const auto& m) { return m.id >= 0; });
        QVERIFY(asked != rows.end());
        const qint64 answered = asked->id;
        QWidget* banner = screen->pane()->replyBanner();
        const QString path = QStringLiteral("/apiv2/internal-chat/send-msg");
        const auto stored = world.backend.handler("POST", path);
        QVERIFY(stored);
        world.backend.routeHandler("POST", path, [stored](const testing::RecordedRequest& r) {
            auto reply = stored(r);
            reply.delayMs = 300;
            return reply;
        });
        const auto replyIds = [&world, &path] {
            QList<qint64> ids;  // -1: no reply id
            for (const auto& r : world.backend.requestsTo(path)) {
                const auto body = boost::json::parse(r.body.toStdString()).as_object();
                const auto& id = body.at("reply_internal_chat_detail_id");
                ids << (id.is_int64() ? id.get_int64() : -1);
            }
            return ids;
        };
        const auto allStored = [&rows] {
            return std::none_of(rows.begin(), rows.end(), [](const auto& m) { return m.loading; });
        };

        screen->reply(answered);
        screen->sendMessage(QString::fromUtf8("Anh gửi em báo giá nhé"));
        QVERIFY(banner->isVisible());  // until the answer comes
        screen->sendMessage(QString::fromUtf8("Kèm cả hợp đồng"));
        QVERIFY(rows.front().quoted && rows.front().quoted->id == answered);
        QTRY_VERIFY_WITH_TIMEOUT(allStored(), 10000);
        QVERIFY(!banner->isVisible());
        screen->sendMessage(QString::fromUtf8("Cảm ơn em"));
        QTRY_COMPARE_WITH_TIMEOUT(replyIds().size(), 3, 10000);
        QCOMPARE(replyIds(), (QList<qint64>{answered, answered, -1}));
        QTRY_VERIFY_WITH_TIMEOUT(allStored(), 10000);
        QVERIFY(!rows.front().quoted);

        // A failed answer takes the banner away too.
        world.backend.routeJson("POST", path, "{}", 500);
        screen->reply(answered);
        screen->sendMessage(QString::fromUtf8("Em xem giúp anh"));
        QVERIFY(banner->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(rows.front().error, 10000);
        QVERIFY(!banner->isVisible());
        QCOMPARE(replyIds().back(), answered);

        // A picture ends the reply at once: neither its text nor the next one answers.
        world.backend.routeHandler("POST", path, stored);
        QTemporaryDir pictures;
        const QString picture =
            writeFile(pictures, "bao-gia.png",
                      testing::FakeBackend::fixture("chatting/media/badge-zalo.png"));
        screen->reply(answered);
        auto* composer = screen->pane()->composer();
        composer->attachFile(picture);
        composer->textField()->setPlainText(QString::fromUtf8("Ảnh báo giá"));
        composer->send();
        QVERIFY(!banner->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(replyIds().size(), 5, 10000);
        screen->sendMessage(QString::fromUtf8("Anh xem nhé"));
        QTRY_COMPARE_WITH_TIMEOUT(replyIds().size(), 6, 10000);
        QCOMPARE(replyIds().mid(4), (QList<qint64>{-1, -1}));
        delete screen;
    }

    // A picture address pasted on the customer screen: Send in its preview attaches the
    // picture, which shows above the composer with its close mark; it goes to the customer
    // with the next text, once. Taken back with the close mark, nothing goes.
    void customerPastedPictureShowsAttached() {
        ListWorld world;
        Host host;
        host.signIn(world);
        auto* nav = new foundation::Navigator(&host.root);
        nav->resize(host.root.size());
        const QByteArray png = testing::FakeBackend::fixture("chatting/media/badge-zalo.png");
        world.backend.routeHandler("GET", "/media/pasted/kho.png", [png](const auto&) {
            testing::FakeReply r;
            r.body = png;
            r.contentType = "image/png";
            return r;
        });
        ConversationInfo chat;
        chat.id = 8001;
        chat.name = QString::fromUtf8("Nguyễn Thị Hoa");
        auto* screen = new SocialChatDetail(chat, &host.root);
        nav->push(new foundation::PageRoute(screen));
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading() && screen->feed()->page() >= 1,
                                 10000);
        MyChatTextField* composer = screen->pane()->composer();
        const auto paste = [&] {
            auto* mime = new QMimeData;
            mime->setText(world.backend.url("/media/pasted/kho.png"));
            QGuiApplication::clipboard()->setMimeData(mime);
            composer->textField()->setFocus();
            composer->textField()->paste();
            PastedUrlImage* sheet = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((sheet = host.root.findChild<PastedUrlImage*>()) &&
                                         sheet->isVisible() && sheet->loaded(),
                                     10000);
            QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(composer->files().size(), 1, 10000);
            QTRY_VERIFY(!host.root.findChild<PastedUrlImage*>());
        };
        // The attachments shown above the composer, each with its close mark.
        const auto strip = [composer] {
            return composer->showPreview() ? composer->files() : QStringList();
        };
        const QString images = QStringLiteral("/apiv2/conversation/send-image");
        const QString texts = QStringLiteral("/apiv2/conversation/send-msg");

        paste();
        QCOMPARE(strip().size(), 1);
        QVERIFY(composer->sendIconShown());
        host.root.grab().save(::testing::shotPath("pelm_customer_pasted_picture.png"));
        composer->setText(QString::fromUtf8("Mẫu này chị nhé"));
        composer->send();
        QTRY_COMPARE_WITH_TIMEOUT(world.backend.requestsTo(images).size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(world.backend.requestsTo(texts).size(), 1, 10000);
        QVERIFY(composer->files().isEmpty() && strip().isEmpty());

        // Taken back: the next text goes alone.
        paste();
        QCOMPARE(strip().size(), 1);
        composer->removeAttachment(0);
        QVERIFY(strip().isEmpty());
        composer->setText(QString::fromUtf8("Chị cần thêm gì không ạ"));
        composer->send();
        QTRY_COMPARE_WITH_TIMEOUT(world.backend.requestsTo(texts).size(), 2, 10000);
        QCOMPARE(world.backend.requestsTo(images).size(), 1);
        delete screen;
    }

    // When a customer conversation counts as read: not when it is opened, nor when it is
    // left with the customer's message the newest, but once the agent answered it.
    void customerReadOnceAnswered() {
        ListWorld world;
        Host host;
        host.signIn(world);
        auto* chats = Scope::of(&host.root).findOrBuild<SocialChatBloc>();
        chats->add(GetSocialChatEvent{});
        const auto row = [chats](qint64 id) -> std::optional<ConversationInfo> {
            for (const auto& c : chats->data().chatList)
                if (c.id == id) return c;
            return std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(row(8004) && row(8004)->unreadCount > 0, 10000);
        const ConversationInfo chat = *row(8004);
        const auto open = [&host, &chat] {
            auto* screen = new SocialChatDetail(chat, &host.root);
            host.root.show();
            return screen;
        };
        auto* screen = open();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading() && screen->feed()->page() >= 1,
                                 10000);
        QVERIFY(screen->feed()->messages().front().isMsgIn);
        delete screen;
        // the list has what the screen left (its messages), and the count as it was
        QTRY_VERIFY_WITH_TIMEOUT(chats->data().chatDetailCache.count(QStringLiteral("8004")),
                                 10000);
        QCOMPARE(row(8004)->unreadCount, chat.unreadCount);

        screen = open();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading() && screen->feed()->page() >= 1,
                                 10000);
        screen->sendMessage(QString::fromUtf8("Dạ em chào chị, em xem đơn ngay ạ"));
        QTRY_COMPARE_WITH_TIMEOUT(row(8004)->unreadCount, qint64(0), 10000);
        delete screen;
    }

    // A pinned message deleted from its chat leaves the pin bar: the pins are read again
    // and the bar shows the next one.
    void deletingAPinnedMessage() {
        ListWorld world;
        Host host;
        auto* screen = staffChatWithPins(host);
        QVERIFY(screen);
        QVERIFY(screen->feed()->isPinned(401008));
        const QString shown = screen->pinPreview()->text();
        world.backend.clearRequests();
        run(screen->feed()->deleteMessage(401008));
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/detail-delete").size(), 1);
        // the next pin is a picture
        QTRY_VERIFY_WITH_TIMEOUT(
            screen->pinPreview()->text().startsWith(QString::fromUtf8("Hình ảnh")), 10000);
        QVERIFY(screen->pinPreview()->text() != shown);
        QVERIFY(!screen->feed()->isPinned(401008));
        QVERIFY(screen->pinBar()->isVisible());
        // the pictures of the chat have arrived before the world goes
        QTRY_COMPARE_WITH_TIMEOUT(foundation::ImageCache::instance()->loadsInFlight(), 0, 10000);
        delete screen;
    }

    // The customer screen: a refused case action is a failure toast; deleting a phone
    // sends the stored number, never the masked one.
    void customerCaseActions() {
        ListWorld world;
        Host host;
        ConversationInfo chat;
        chat.id = 8001;
        chat.name = QStringLiteral("<b>Nguyễn Thị Hoa</b>");
        chat.phones = {QStringLiteral("0912345678")};
        auto* screen = new SocialChatDetail(chat, &host.root);
        host.root.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading(), 10000);
        QCOMPARE(screen->pane()->title()->textFormat(), Qt::PlainText);
        host.root.grab().save(::testing::shotPath("pelm_customer_chat.png"));

        world.backend.routeJson("POST", "/apiv2/conversation/close-case",
                                R"({"success":false,"message":"Không có quyền"})");
        run(screen->run(SocialChatDetail::CaseAction::closeCase));
        QVERIFY(user_interface::MyToast::current());
        QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::fail);

        world.backend.clearRequests();
        run(screen->run(SocialChatDetail::CaseAction::deletePhone));
        const auto sent = world.backend.requests();
        QVERIFY(!sent.isEmpty());
        const QByteArray all = sent.last().body + sent.last().rawQuery;
        QVERIFY2(all.contains("0912345678"), all.constData());
        delete screen;
    }
};

QTEST_MAIN(TestConversations)
#include "tst_conversations.moc"
