#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/chatting_module.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/chatting_tabs/internal_chat.h"
#include "chatting/presentation/screens/chatting_tabs/social_chat.h"
#include "chatting/presentation/screens/desktop/chat_desktop.h"
#include "chatting/presentation/widgets/list/social/social_chat_groups.h"
#include "core/core_providers.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/services/notifications/native_notification_service.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/image_cache/image_cache.h"
#include "foundation/store/memory_secure_store.h"
#include "list_world.h"
#include "testing/await.h"
#include "testing/mqtt_broker.h"
#include "testing/shots.h"
#include "testing/tools.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

using namespace chatting;
namespace bj = boost::json;

namespace {

constexpr int kWait = 10000;
const QString kTopic = QStringLiteral("crm/pelm-hn");

// The signed-in agent of the fixtures (id 1024), as the sign-in left it stored.
void storeSignedInAgent() {
    const QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
    ListWorld::storeEntry("AuthenticationBloc", "{\"information\":" + login + "}");
}

// The holders of the app above the chat tabs, on a window of their own.
struct TabWorld : ListWorld {
    TabWorld() {
        storeSignedInAgent();
        host.resize(1200, 780);
        auto& scope = foundation::Scope::attach(&host);
        scope.provide(core::coreRepositoryProviders());
        scope.provide(core::coreBlocProviders());
        // The signed-in agent's holder, on the services the auth module registers.
        auto& locator = foundation::Locator::instance();
        locator.registerSingleton<foundation::SecureStore>(secure);
        local = std::make_shared<auth::AuthHiveServiceImp>(*secure);
        authRepository = std::make_shared<auth::AuthRepositoryImp>(*local, *http);
        scope.provide(foundation::Provider::of<auth::AuthenticationBloc>([this](QWidget*) {
            return std::make_unique<auth::AuthenticationBloc>(*authRepository);
        }));
        scope.provide(ChattingModule::instance().repositoryProviders());
        scope.provide(ChattingModule::instance().blocProviders());
    }
    template <class T>
    T* holder() {
        return foundation::Scope::of(&host).findOrBuild<T>();
    }
    std::shared_ptr<foundation::MemorySecureStore> secure =
        std::make_shared<foundation::MemorySecureStore>();
    std::shared_ptr<auth::AuthHiveServiceImp> local;
    std::shared_ptr<auth::AuthRepositoryImp> authRepository;
    QWidget host;
};

// A notification server on a private session bus, recording what it is sent.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    QList<QStringList> calls;
  public Q_SLOTS:
    QStringList GetCapabilities() {
        return {QStringLiteral("body"), QStringLiteral("body-markup")};
    }
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        calls.append({app, summary, body});
        return uint(calls.size());
    }
};

// A staff chat row of the mutable list below.
bj::object chatRow(qint64 id, const std::string& last) {
    return bj::object{{"internal_chat_id", id},
                      {"name", "Nhóm dự án " + std::to_string(id)},
                      {"unread_count", id == 15 ? 2 : 0},
                      {"last_message", last},
                      {"last_user", bj::object{{"id", 239}, {"username", "huong.ly"}}},
                      {"created_at", "01-12-2026 08:00:00"},
                      {"updated_at_timestamp", 1796000000 - id}};
}

QByteArray liveInternalEvent(qint64 userId, qint64 from) {
    bj::object record{{"internal_chat_detail_id", 880},
                      {"internal_chat_id", 15},
                      {"sender_name", "<b>Lý Thu Hương</b>"},
                      {"content", "Chị gửi &amp; báo giá <i>nhé</i>"}};
    bj::object data{{"action", "new_message"},
                    {"object", "INTERNAL_CHAT"},
                    {"from", from},
                    {"to", 1024},
                    {"data", bj::serialize(record)}};
    return QByteArray::fromStdString(bj::serialize(bj::object{{"eventName", "new_message"},
                                                              {"message", "Tin nhắn mới"},
                                                              {"userId", userId},
                                                              {"data", std::move(data)}}));
}

// Types `text` as the keyboard would, one character at a time (any script).
// The lower edge of a list's last row, in the coordinates of `area`.
int lastRowBottom(const QListView* list, const QWidget* area) {
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    return list->viewport()->mapTo(area, list->visualRect(last).bottomLeft()).y();
}

void typeText(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

QString grabTo(QWidget* w, const QString& name) {
    const QString path = ::testing::shotPath(name);
    w->grab().save(path);
    return path;
}

}  // namespace

class TstChatTabs : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }
    void rowTexts_data();
    void rowTexts();
    void rowsModelTellsTheLeastChange_data();
    void rowsModelTellsTheLeastChange();
    void internalTabDrivenAsAUser();
    void liveEventMovesTheRowAndNotifies();
    void socialTabFormsAndFilterSheet();
    void formStripScrollsAndChipMovesAway();
    void groupChipWrapsWhatDoesNotFit_data();
    void groupChipWrapsWhatDoesNotFit();
    void panelsOpenOnlyTheirOwnKind();
    void aReloadShowsUntilItsAnswerAndTellsItsFailure();
    void aReloadOfAnEmptyListTellsItsFailure();
    // The pictures a screen asked for are loaded (or failed) before the process ends.
    void cleanupTestCase() {
        QTRY_COMPARE_WITH_TIMEOUT(foundation::ImageCache::instance()->loadsInFlight(), 0, kWait);
    }
};

void TstChatTabs::rowTexts_data() {
    QTest::addColumn<qint64>("unread");
    QTest::addColumn<QString>("staffBadge");
    QTest::addColumn<QString>("customerBadge");
    QTest::newRow("none") << qint64(0) << ""
                          << "";
    QTest::newRow("left out") << qint64(-1) << ""
                              << "";
    QTest::newRow("nine") << qint64(9) << "9"
                          << "9";
    QTest::newRow("ten") << qint64(10) << "9+"
                         << "10";
    QTest::newRow("twenty") << qint64(20) << "9+"
                            << "20";
    QTest::newRow("twenty-one") << qint64(21) << "9+"
                                << "20+";
}

void TstChatTabs::rowsModelTellsTheLeastChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("told");  // the state says what it changed
    QTest::addColumn<QString>("seen");
    QTest::newRow("live row, told") << "live" << true << "moved";
    QTest::newRow("live row, found") << "live" << false << "moved";
    QTest::newRow("new chat first, told") << "new" << true << "inserted";
    QTest::newRow("new chat first, found") << "new" << false << "reset";
    QTest::newRow("further page") << "page" << false << "inserted";
    QTest::newRow("row read where it stands") << "read" << false << "changed";
    QTest::newRow("told of rows not shown") << "stale" << true << "reset";
    QTest::newRow("another list") << "refresh" << false << "reset";
}

// The tab's model shows the holder's rows as the view's least change: the list a live
// message changed moves one row, a page adds its rows, anything else lists anew.
void TstChatTabs::rowsModelTellsTheLeastChange() {
    QFETCH(QString, change);
    QFETCH(bool, told);
    QFETCH(QString, seen);
    const auto chat = [](qint64 id) {
        core::ChatInfo c;
        c.id = id;
        c.name = QStringLiteral("Nhóm %1").arg(id);
        c.lastMessage = QStringLiteral("Tin %1").arg(id);
        return c;
    };
    std::vector<core::ChatInfo> first;
    for (qint64 id = 1; id <= 600; ++id) first.push_back(chat(id));
    InternalChatData d;
    d.chatList = foundation::ChunkedList<core::ChatInfo>::inRuns(first);
    ChatListModel model;
    model.setRows(d.chatList);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    if (change == u"live") {
        core::ChatInfo row = d.chatList.at(400);
        row.lastMessage = QStringLiteral("Kho còn 12 thùng");
        putFirstInList(d, row);
    } else if (change == u"new") {
        putFirstInList(d, chat(900));
    } else if (change == u"page") {
        d.chatList.append(std::vector<core::ChatInfo>{chat(601), chat(602)});
    } else if (change == u"read") {
        core::ChatInfo row = d.chatList.at(10);
        row.unreadCount = 0;
        d.chatList.replace(10, row);
    } else if (change == u"stale") {
        d.chatList = foundation::ChunkedList<core::ChatInfo>::inRuns(first);  // a copy of its own
        putFirstInList(d, chat(900));
    } else {
        d.chatList = std::vector<core::ChatInfo>{chat(5), chat(4)};
    }
    model.show(d.chatList, told ? &d.lastPutFirst : nullptr);
    QCOMPARE(model.size(), int(d.chatList.size()));
    for (int i = 0; i < model.size(); ++i) QVERIFY(model.at(i) == d.chatList.at(i));
    QCOMPARE(moved.size(), seen == u"moved" ? 1 : 0);
    QCOMPARE(inserted.size(), seen == u"inserted" ? 1 : 0);
    QCOMPARE(reset.size(), seen == u"reset" ? 1 : 0);
    if (seen == u"moved") {
        QCOMPARE(moved.at(0).at(1).toInt(), 400);  // from where it stood
        QCOMPARE(changed.size(), 1);               // its own row only
    }
    if (seen == u"changed") {
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 10);
    }
    if (seen == u"inserted") QCOMPARE(inserted.at(0).at(1).toInt(), change == u"page" ? 600 : 0);
}

void TstChatTabs::rowTexts() {
    QFETCH(qint64, unread);
    QFETCH(QString, staffBadge);
    QFETCH(QString, customerBadge);
    QCOMPARE(unreadBadgeText(unread, 9), staffBadge);
    QCOMPARE(unreadBadgeText(unread, 20), customerBadge);

    ChatRowDelegate rows(
        user_interface::Scale::current(), [] { return qint64(1024); }, [] { return qint64(-1); });
    core::ChatInfo mine;
    mine.lastUser.id = 1024;
    QCOMPARE(rows.preview(mine, nullptr), QStringLiteral("Bạn: Hình ảnh"));
    core::ChatInfo theirs;
    theirs.lastUser.id = 239;
    theirs.lastUser.username = QStringLiteral("huong.ly");
    theirs.lastMessage = QStringLiteral("Gửi <b>báo giá</b> &amp; hợp đồng");
    QCOMPARE(rows.preview(theirs, nullptr), QStringLiteral("huong.ly: Gửi báo giá & hợp đồng"));
}

void TstChatTabs::internalTabDrivenAsAUser() {
    TabWorld world;
    auto* tab = new InternalChat(&world.host);
    tab->resize(world.host.size());
    world.host.show();
    world.holder<InternalChatBloc>()->add(GetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(tab->model()->size() >= 20, kWait);
    QCOMPARE(tab->body(), ChatTabFrame::Body::list);
    QVERIFY(tab->listPaneShown());
    grabTo(&world.host, QStringLiteral("chat_lists_internal_tab_vi.png"));

    // Scrolling to the end brings the next pages, each row once.
    QListView* list = tab->listView();
    for (int i = 0; i < 8 && !world.holder<InternalChatBloc>()->data().hasReachedMax; ++i) {
        const int before = tab->model()->size();
        QTRY_VERIFY_WITH_TIMEOUT(
            (list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum()),
             tab->model()->size() > before ||
                 world.holder<InternalChatBloc>()->data().hasReachedMax),
            kWait);
    }
    QVERIFY(world.holder<InternalChatBloc>()->data().hasReachedMax);
    // The rows reach the view a turn after the holder has them.
    QTRY_COMPARE_WITH_TIMEOUT(qint64(tab->model()->size()),
                              world.holder<InternalChatBloc>()->data().total, kWait);

    // At the very end of the whole list the add button slides away; up again, it is back.
    auto* add = tab->findChild<QToolButton*>(QStringLiteral("newGroupButton"));
    QVERIFY(add);
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(0);
    QTRY_VERIFY(!tab->bottomReached());
    QTest::qWait(400);
    const int restingY = add->y();
    QTRY_VERIFY_WITH_TIMEOUT((bar->setValue(bar->maximum()), tab->bottomReached()), kWait);
    QTRY_VERIFY(add->y() > restingY + 50);
    // The list ends with room for the button: its last row stands above the button's
    // resting place.
    QVERIFY(lastRowBottom(list, add->parentWidget()) < restingY);
    bar->setValue(0);
    QTRY_COMPARE(add->y(), restingY);

    // F5 and the refresh button beside the search box reload the first page.
    world.backend.clearRequests();
    tab->listView()->setFocus();
    QTest::keyClick(tab->listView(), Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(!world.backend.requestsTo("/apiv2/internal-chat").isEmpty(), kWait);
    // The reload asks for the first page (once it lands, the list may load on to fill the pane).
    QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat").first().query.queryItemValue("page"),
             QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(!world.holder<InternalChatBloc>()->is<InternalChatRefreshing>(),
                             kWait);
    world.backend.clearRequests();
    QVERIFY(tab->refreshButton() && tab->refreshButton()->isVisible());
    QTest::mouseClick(tab->refreshButton(), Qt::LeftButton, {},
                      tab->refreshButton()->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(!world.backend.requestsTo("/apiv2/internal-chat").isEmpty(), kWait);

    // Typing filters the loaded rows; Enter searches on the server.
    const core::ChatInfo target = tab->model()->at(7);
    const QString word = target.name.section(QLatin1Char(' '), -1);
    QLineEdit* input = tab->searchField()->input();
    typeText(input, word);
    QTRY_VERIFY_WITH_TIMEOUT(tab->model()->size() < 120 && tab->model()->rowOf(target.id) >= 0,
                             kWait);
    world.backend.clearRequests();
    QTest::keyClick(input, Qt::Key_Return);
    // (A page of the refresh above may still be recorded after the search's.)
    const auto searchedFor = [&world](const QString& name) {
        const auto asked = world.backend.requestsTo("/apiv2/internal-chat");
        return std::any_of(asked.begin(), asked.end(), [&name](const auto& r) {
            return r.query.queryItemValue("name") == name;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(searchedFor(word), kWait);
    QCOMPARE(tab->searchText(), word);

    // A search without hits shows the empty view in the language of the window.
    input->clear();
    typeText(input, QStringLiteral("zzzz không có"));
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(tab->body(), ChatTabFrame::Body::empty, kWait);
    QCOMPARE(tab->emptyMessage(), QStringLiteral("Không tìm thấy tin nhắn nào"));
    user_interface::CurrentLanguage::set(user_interface::Language::en);
    QCOMPARE(tab->emptyMessage(), QStringLiteral("No message found"));
    QTest::mouseClick(reinterpret_cast<QWidget*>(tab->searchField()->clearButton()),
                      Qt::LeftButton);
    // The search the field sent as it lost the focus answers after the clear: dropped.
    QTest::qWait(500);
    QTRY_COMPARE_WITH_TIMEOUT(tab->body(), ChatTabFrame::Body::list, kWait);
    QCOMPARE(tab->searchText(), QString());

    // A tap opens the chat beside the list.
    const QRect second = list->visualRect(tab->model()->index(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(tab->openChat().id, tab->model()->at(1).id);
    QCOMPARE(tab->detailTitle(), tab->model()->at(1).name);
    grabTo(&world.host, QStringLiteral("chat_lists_internal_tab_en.png"));

    // A window too narrow for both panes keeps only the conversation pane; its back
    // button brings the list back (with no conversation open, the list is what shows).
    tab->resize(420, 700);
    QVERIFY(!tab->listPaneShown());
    auto* back = world.host.findChild<QToolButton*>(QStringLiteral("conversationBack"));
    QVERIFY(back);
    QVERIFY(back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(tab->listPaneShown());
    QCOMPARE(tab->detailTitle(), QString());
}

void TstChatTabs::liveEventMovesTheRowAndNotifies() {
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"),
               QStringLiteral("--print-address")});
    PELM_REQUIRE_TOOL(bus.waitForStarted(5000), "dbus-daemon is not installed");
    QVERIFY(bus.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    FakeNotifications server;
    QDBusConnection serverBus = QDBusConnection::connectToBus(address, QStringLiteral("tabs-fake"));
    QVERIFY(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                     QDBusConnection::ExportAllSlots));
    QVERIFY(serverBus.registerService(QStringLiteral("org.pelm.test.TabNotifications")));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    core::NativeNotificationService::setDBusService(
        QStringLiteral("org.pelm.test.TabNotifications"));
    QVERIFY(testing::await(core::NativeNotificationService::initialize()).ok());

    testing::MqttBroker broker;
    PELM_REQUIRE_TOOL(broker.start(), "mosquitto is not installed");
    TabWorld world;
    // The server's list: chat 15 answers a new message once the event is out.
    auto moved = std::make_shared<bool>(false);
    world.backend.routeHandler(
        "GET", "/apiv2/internal-chat", [moved](const testing::RecordedRequest&) {
            bj::array rows;
            if (*moved) rows.push_back(chatRow(15, "Chị gửi báo giá nhé"));
            for (qint64 id = 1; id <= 20; ++id)
                if (!(*moved && id == 15))
                    rows.push_back(chatRow(id, "Tin cũ " + std::to_string(id)));
            bj::object meta{{"total", 20}, {"page", 1}, {"totalPage", 1}};
            return testing::FakeReply::json(QByteArray::fromStdString(
                bj::serialize(bj::object{{"meta", meta}, {"data", rows}})));
        });
    auto* mqtt = world.holder<core::MQTTBloc>();
    mqtt->add(core::MQTTConnect{broker.host(), kTopic, broker.username(), broker.password(),
                                QString::number(broker.webSocketPort())});
    QTRY_VERIFY_WITH_TIMEOUT(mqtt->isSubscribed(), 15000);
    auto* tab = new InternalChat(&world.host);
    tab->resize(world.host.size());
    world.host.show();
    world.holder<InternalChatBloc>()->add(GetInternalChatEvent{});
    QTRY_COMPARE_WITH_TIMEOUT(tab->model()->size(), 20, kWait);
    QCOMPARE(tab->model()->at(0).id, qint64(1));

    // Someone else's event: no refresh, no notification.
    world.backend.clearRequests();
    QVERIFY(broker.publish(QStringLiteral("pelm/") + kTopic, liveInternalEvent(77, 78)));
    QTest::qWait(600);
    QVERIFY(world.backend.requestsTo("/apiv2/internal-chat").isEmpty());
    QVERIFY(server.calls.isEmpty());

    // An event for the signed-in agent: the chat comes first with the event's
    // message as its last one (plain text), no page is fetched for it, and a
    // plain-text notification shows.
    *moved = true;
    QVERIFY(broker.publish(QStringLiteral("pelm/") + kTopic, liveInternalEvent(0, 1024)));
    QTRY_COMPARE_WITH_TIMEOUT(tab->model()->at(0).id, qint64(15), kWait);
    QCOMPARE(tab->model()->at(0).lastMessage, QStringLiteral("Chị gửi & báo giá nhé"));
    QCOMPARE(tab->model()->at(0).lastUser.name, QStringLiteral("Lý Thu Hương"));
    QCOMPARE(tab->model()->at(1).id, qint64(1));  // the others keep their order
    QCOMPARE(tab->model()->size(), 20);
    QVERIFY(world.backend.requestsTo("/apiv2/internal-chat").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(server.calls.size(), 1, kWait);
    QCOMPARE(server.calls[0][1], QStringLiteral("Lý Thu Hương"));
    QCOMPARE(server.calls[0][2],
             QStringLiteral("Chị gửi &amp; báo giá nhé"));  // escaped for markup servers
    // An unreadable payload changes nothing.
    QVERIFY(broker.publish(QStringLiteral("pelm/") + kTopic,
                           R"({"data":{"object":"INTERNAL_CHAT","data":"{not json"}})"));
    QTest::qWait(300);
    QCOMPARE(tab->model()->size(), 20);
    mqtt->add(core::MQTTDisconnect{});
}

void TstChatTabs::socialTabFormsAndFilterSheet() {
    TabWorld world;
    auto* frame = new ChatFrame(ChatFrame::Kind::social, &world.host);
    frame->resize(world.host.size());
    world.host.show();
    auto* panel = qobject_cast<SocialChatDesktop*>(frame->panel());
    QVERIFY(panel);
    SocialChat* tab = panel->tab();
    QTRY_VERIFY_WITH_TIMEOUT(tab->model()->size() >= 20 && tab->formChips().size() == 3, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!tab->groupChip()->counterText().isEmpty(), kWait);
    QCOMPARE(tab->groupChip()->group().id, -1);
    QCOMPARE(tab->groupChip()->text(), QStringLiteral("Tất cả"));
    grabTo(&world.host, QStringLiteral("chat_lists_social_tab_vi.png"));

    // A form chip reloads the list under that form.
    FormChip* done = nullptr;
    for (FormChip* chip : tab->formChips())
        if (chip->form().form == QLatin1String("done")) done = chip;
    QVERIFY(done);
    world.backend.clearRequests();
    done->click();
    const auto askedFor = [&world](const QString& key, const QString& value) {
        for (const auto& r : world.backend.requestsTo("/apiv2/v2/conversation"))
            if (r.query.queryItemValue(key) == value) return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(askedFor("form", "done"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(tab->formChips().size() == 3, kWait);

    // The filter sheet sends its choices; opening it asks the server for nothing.
    world.backend.clearRequests();
    SocialChatGroups sheet(world.holder<SocialChatBloc>());
    sheet.resize(420, 260);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QTest::qWait(200);  // what it would ask for has gone out by now
    QVERIFY(world.backend.requestsTo("/apiv2/conversation/get-forms").isEmpty());
    QVERIFY(world.backend.requestsTo("/apiv2/chat-group").isEmpty());
    SearchableDropdown* groups = sheet.groupSelector();
    QCOMPARE(groups->field()->text(), QString());
    QCOMPARE(groups->field()->placeholderText(), QStringLiteral("Vui lòng chọn"));
    QCOMPARE(sheet.typeSelector()->currentText(), QStringLiteral("Chọn loại..."));
    // What the agent types in the group selector stays while the list reloads behind it.
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QTest::mouseClick(groups->field(), Qt::LeftButton);
    typeText(groups->field(), QStringLiteral("khi"));
    QTRY_VERIFY(groups->isOpen());
    QCOMPARE(groups->list()->count(), 1);
    grabTo(&sheet, QStringLiteral("chat_lists_social_filter_vi.png"));
    auto* chats = world.holder<SocialChatBloc>();
    StateLog<SocialChatBloc> log(*chats);
    sheet.unreadBox()->click();
    QTRY_VERIFY_WITH_TIMEOUT(askedFor("is_unread", "true"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(log.any<SocialChatLoaded>(), kWait);
    QVERIFY(chats->data().isUnread);
    QVERIFY(sheet.isVisible());  // stays open while the list reloads
    QCOMPARE(groups->field()->text(), QStringLiteral("khi"));
    QVERIFY(groups->isOpen());
    // A row of the open list chooses its group: the list is asked for under it.
    QCOMPARE(groups->list()->item(0)->text(), QStringLiteral("Khiếu nại"));
    QTest::mouseClick(groups->list()->viewport(), Qt::LeftButton, {},
                      groups->list()->visualItemRect(groups->list()->item(0)).center());
    QTRY_VERIFY_WITH_TIMEOUT(askedFor("group_ids", "4"), kWait);
    QCOMPARE(chats->data().currentGroup.name, QStringLiteral("Khiếu nại"));
    QCOMPARE(groups->field()->text(), QStringLiteral("Khiếu nại"));
    QVERIFY(!groups->isOpen());
    QTRY_COMPARE_WITH_TIMEOUT(tab->groupChip()->text(), QStringLiteral("Khiếu nại"), kWait);
    // Back to every group, for what follows.
    groups->clearText();
    QTRY_VERIFY(groups->isOpen() && groups->list()->count() == 5);
    QCOMPARE(groups->list()->item(0)->text(), QStringLiteral("Tất cả"));
    groups->chooseRow(0);
    QTRY_COMPARE_WITH_TIMEOUT(tab->groupChip()->group().id, qint64(-1), kWait);

    user_interface::CurrentLanguage::set(user_interface::Language::en);
    // The All group is the app's own; its chip follows the language and is sized to it.
    QCOMPARE(tab->groupChip()->text(), QStringLiteral("All"));
    QCOMPARE(tab->groupChip()->width(), tab->groupChip()->sizeHint().width());
    QTRY_VERIFY_WITH_TIMEOUT(world.holder<SocialChatBloc>()->is<SocialChatLoaded>(), kWait);
    QCOMPARE(tab->groupChip()->text(), QStringLiteral("All"));
    grabTo(&world.host, QStringLiteral("chat_lists_social_tab_en.png"));
}

// The form strip follows the wheel and a drag (a drag taps no chip); the group chip moves
// down out of the way at the end of the last page and comes back when scrolled up.
void TstChatTabs::formStripScrollsAndChipMovesAway() {
    TabWorld world;
    bj::array forms;
    for (int i = 0; i < 9; ++i)
        forms.push_back(bj::object{{"form", "f" + std::to_string(i)},
                                   {"label", "Trạng thái số " + std::to_string(i)},
                                   {"is_default", i == 0}});
    // one page of 25 conversations: the list has an end
    {
        const bj::array all =
            boost::json::parse(
                testing::FakeBackend::fixture("chatting/conversations.json").toStdString())
                .as_array();
        bj::array page(all.begin(), all.begin() + 25);
        const bj::object meta{{"total", 25},    {"page", 1}, {"totalPage", 1},
                              {"pageSize", 25}, {"from", 1}, {"to", 25}};
        world.backend.routeJson(
            "GET", "/apiv2/v2/conversation",
            QByteArray::fromStdString(bj::serialize(bj::object{{"meta", meta}, {"data", page}})));
    }
    world.backend.routeJson("GET", "/apiv2/conversation/get-forms",
                            QByteArray::fromStdString(bj::serialize(bj::object{
                                {"success", true}, {"errors", bj::array()}, {"data", forms}})));
    auto* frame = new ChatFrame(ChatFrame::Kind::social, &world.host);
    frame->resize(world.host.size());
    world.host.show();
    SocialChat* tab = qobject_cast<SocialChatDesktop*>(frame->panel())->tab();
    QTRY_VERIFY_WITH_TIMEOUT(tab->formChips().size() == 9, kWait);
    QScrollBar* strip = tab->formStrip()->horizontalScrollBar();
    QTRY_VERIFY(strip->maximum() > 0);
    QCOMPARE(strip->value(), 0);
    // the wheel, turned as on a mouse without a side wheel
    QWheelEvent wheel(QPointF(20, 10), tab->formStrip()->viewport()->mapToGlobal(QPointF(20, 10)),
                      {}, QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tab->formStrip()->viewport(), &wheel);
    QVERIFY(strip->value() > 0);
    // a drag that starts on a chip moves the strip back and chooses nothing
    world.backend.clearRequests();
    FormChip* chip = tab->formChips().at(1);
    const QPoint at = chip->rect().center();
    const int before = strip->value();
    QTest::mousePress(chip, Qt::LeftButton, {}, at);
    for (int dx = 10; dx <= 80; dx += 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(dx, 0)),
                         chip->mapToGlobal(QPointF(at + QPoint(dx, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chip, &move);
    }
    QTest::mouseRelease(chip, Qt::LeftButton, {}, at + QPoint(80, 0));
    QVERIFY(strip->value() < before);
    QTest::qWait(200);
    for (const auto& r : world.backend.requestsTo("/apiv2/v2/conversation"))
        QVERIFY(r.query.queryItemValue("form") != QLatin1String("f1"));

    // the last page, at its very end: the chip goes down; up again: it comes back
    QScrollBar* bar = tab->listView()->verticalScrollBar();
    const int restingY = tab->groupChip()->y();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            bar->setValue(bar->maximum());
            return tab->bottomReached();
        }(),
        kWait);
    QTRY_VERIFY(tab->groupChip()->y() > restingY + 50);
    QVERIFY(lastRowBottom(tab->listView(), tab->groupChip()->parentWidget()) < restingY);
    bar->setValue(0);
    QTRY_COMPARE(tab->groupChip()->y(), restingY);
}

// The chip at its widest: a name that does not fit wraps onto more lines and the counter
// goes under it when the two do not fit side by side; nothing is cut, nothing overlaps.
void TstChatTabs::groupChipWrapsWhatDoesNotFit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<bool>("counterBeside");
    QTest::newRow("short, with its counter") << "Khiếu nại"
                                             << "12" << true << true;
    QTest::newRow("long, with its counter")
        << "Chăm sóc khách hàng doanh nghiệp khu vực miền Nam và Tây Nguyên"
        << "12" << false << false;
    QTest::newRow("long, no counter")
        << "Chăm sóc khách hàng doanh nghiệp khu vực miền Nam và Tây Nguyên"
        << "0" << false << false;
}

void TstChatTabs::groupChipWrapsWhatDoesNotFit() {
    QFETCH(QString, name);
    QFETCH(QString, total);
    QFETCH(bool, oneLine);
    QFETCH(bool, counterBeside);
    QWidget host;
    host.resize(300, 300);
    auto* chip = new GroupChip(&host);
    ConversationGroup group;
    group.id = 7;
    group.name = name;
    group.stat.totalCount = total;
    group.stat.totalNotReplied = QStringLiteral("3");
    chip->setMaxWidth(200);
    chip->setGroup(group);
    const QSize hint = chip->sizeHint();
    QVERIFY(hint.width() <= 200);
    const int line = int(user_interface::sy(40));
    QCOMPARE(hint.height() <= line, oneLine);
    const GroupChip::Layout l = chip->layoutFor(200);
    // the whole name in its box
    const QRect needed = chip->fontMetrics().boundingRect(QRect(0, 0, l.name.width(), 100000),
                                                          Qt::TextWordWrap, name);
    QVERIFY(needed.height() <= l.name.height());
    QVERIFY(QRect(QPoint(), hint).contains(l.name));
    if (total != QLatin1String("0")) {
        QVERIFY(!l.counter.isEmpty());
        QVERIFY(QRect(QPoint(), hint).contains(l.counter));
        QVERIFY(!l.counter.intersects(l.name));
        QCOMPARE(l.counter.top() < l.name.bottom(), counterBeside);
        QVERIFY(l.counter.width() >= chip->fontMetrics().horizontalAdvance(chip->counterText()));
    } else {
        QVERIFY(l.counter.isEmpty());
    }
    chip->resize(hint);
    host.show();
    QString tag = QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(','));
    grabTo(chip, QStringLiteral("chat_group_chip_%1.png").arg(tag.replace(QLatin1Char(' '), '_')));
}

void TstChatTabs::panelsOpenOnlyTheirOwnKind() {
    TabWorld world;
    auto* internal = new ChatFrame(ChatFrame::Kind::internal, &world.host);
    auto* social = new ChatFrame(ChatFrame::Kind::social, &world.host);
    world.host.show();
    auto* internalPanel = qobject_cast<InternalChatDesktop*>(internal->panel());
    auto* socialPanel = qobject_cast<SocialChatDesktop*>(social->panel());
    world.backend.clearRequests();
    auto* app = world.holder<core::AppBloc>();
    app->add(core::GoToSocialChat{8003});
    QTRY_VERIFY_WITH_TIMEOUT(socialPanel->tab()->openChat().id == 8003, kWait);
    QVERIFY(world.backend.requestsTo("/apiv2/internal-chat/info").isEmpty());
    QCOMPARE(internalPanel->tab()->openChat().id, qint64(-1));
}

// A reload of a list whose server stalls: its button shows its dots until the answer
// comes (the rows stay meanwhile); a reload that fails says so, and the button is back.
void TstChatTabs::aReloadShowsUntilItsAnswerAndTellsItsFailure() {
    TabWorld world;
    auto* tab = new InternalChat(&world.host);
    tab->resize(world.host.size());
    world.host.show();
    user_interface::MyToast::create(&world.host);
    world.holder<InternalChatBloc>()->add(GetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(tab->model()->size() >= 20, kWait);
    // Every page the view asks for while it is near the list's end is in (it asks on a
    // later layout turn): the reload is the only request on its way.
    const auto settled = [&world, tab] {
        const auto* chats = world.holder<InternalChatBloc>();
        const auto* bar = tab->listView()->verticalScrollBar();
        return chats->is<InternalChatLoaded>() &&
               (chats->data().hasReachedMax ||
                bar->value() < bar->maximum() - int(user_interface::sy(2048)));
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
    const int rows = tab->model()->size();
    QVERIFY(!tab->isRefreshing());

    const QString path = QStringLiteral("/apiv2/internal-chat");
    const auto answer = world.backend.handler("GET", path);
    world.backend.routeHandler("GET", path, [answer](const testing::RecordedRequest& r) {
        testing::FakeReply reply = answer(r);
        reply.delayMs = 1500;  // the server stalls
        return reply;
    });
    QTest::mouseClick(tab->refreshButton(), Qt::LeftButton, {},
                      tab->refreshButton()->rect().center());
    // The button is built anew with its dots; the layout shows it on a later turn.
    const auto dotsShown = [tab] {
        auto* button = qobject_cast<user_interface::MyIconButton*>(tab->refreshButton());
        return button && button->spinner() && button->spinner()->isVisible();
    };
    QTRY_VERIFY_WITH_TIMEOUT(tab->isRefreshing() && dotsShown(), kWait);
    QCOMPARE(tab->model()->size(), rows);
    {
        // every dot shows, inside the button and the list pane
        auto* button = qobject_cast<user_interface::MyIconButton*>(tab->refreshButton());
        QVERIFY(button->rect().contains(button->spinner()->geometry()));
        const QRect inPane(button->mapTo(tab->listPane(), QPoint()), button->size());
        QVERIFY(tab->listPane()->rect().contains(inPane));
    }
    grabTo(&world.host, QStringLiteral("chat_list_reloading.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!tab->isRefreshing(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);  // the first page again, and what fills the pane
    const int reloaded = tab->model()->size();
    QVERIFY(reloaded > 0);

    world.backend.routeJson("GET", path, "{\"message\":\"down\"}", 500);
    QTest::mouseClick(tab->refreshButton(), Qt::LeftButton, {},
                      tab->refreshButton()->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(user_interface::MyToast::current() &&
                                 user_interface::MyToast::current()->message() ==
                                     user_interface::ChattingStrings::vi().cannotLoadData,
                             kWait);
    QVERIFY(!tab->isRefreshing());
    QCOMPARE(tab->model()->size(), reloaded);
    user_interface::MyToast::reset();
}

// A customer list that never loaded: the agent's reload asks for its first page again, and
// when that fails too it says so.
void TstChatTabs::aReloadOfAnEmptyListTellsItsFailure() {
    TabWorld world;
    world.backend.routeJson("GET", "/apiv2/v2/conversation", "{\"message\":\"down\"}", 500);
    auto* tab = new SocialChat(&world.host);
    tab->resize(world.host.size());
    world.host.show();
    user_interface::MyToast::create(&world.host);
    auto* chats = world.holder<SocialChatBloc>();
    chats->add(GetSocialChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(chats->is<SocialChatError>(), kWait);
    QTRY_COMPARE(tab->body(), ChatTabFrame::Body::empty);
    QVERIFY(!user_interface::MyToast::current());
    world.backend.clearRequests();
    QTest::mouseClick(tab->refreshButton(), Qt::LeftButton, {},
                      tab->refreshButton()->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(!world.backend.requestsTo("/apiv2/v2/conversation").isEmpty(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(user_interface::MyToast::current() &&
                                 user_interface::MyToast::current()->message() ==
                                     user_interface::ChattingStrings::vi().cannotLoadData,
                             kWait);
    QCOMPARE(tab->model()->size(), 0);
    user_interface::MyToast::reset();
}

QTEST_MAIN(TstChatTabs)
#include "tst_chat_tabs.moc"
