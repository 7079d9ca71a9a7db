/*
 * Runs the notification blocs against a fake HTTP backend: the unread counters, the paged list and
 * the further lists. A test stores a state or sets a route, adds events and waits with QTRY
 * checks, since answers arrive through the event loop. Stored state must be written before the
 * bloc is built, because the bloc restores it on construction. Where nothing should happen, a
 * fixed wait gives a wrong request or state the time to show itself.
 */
#include <QtTest>
#include <optional>

#include "core/services/connectivity.h"
#include "foundation/store/persisted_state_store.h"
#include "notifications/data/repositories/notification_repository_imp.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/blocs/further_notifications_bloc.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "testing/api_world.h"
#include "testing/state_log.h"

using namespace notifications;

namespace {

template <class B>
struct Log : QObject {
    explicit Log(B& bloc) {
        bloc.listen(this, [this](const typename B::State& s) { states.push_back(s); });
    }
    std::vector<typename B::State> states;
};

qint64 unreadOf(const NotificationCategoryBloc& bloc, const QString& object) {
    for (const auto& e : bloc.categoryModel().data.statistic)
        if (e.object == object) return e.unread;
    // -1 tells a missing counter from one that stands at 0.
    return -1;
}

}  // namespace

class TestBlocs : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Counters: a fetch fills them; a failed or offline fetch keeps what was shown;
    // a refresh applies only to loaded counters.
    void countersFetch() {
        testing::ApiWorld world;
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        // The test shares this object with the bloc, so that setOnline(false) further down takes
        // effect on a bloc already built.
        auto connectivity = std::make_shared<core::FixedConnectivity>(true);
        NotificationCategoryBloc bloc(repository, connectivity);
        bloc.add(FetchNotificationCategory{});
        // The backend's default data counts 23 notifications, the same number listPaging reads
        // page by page.
        QTRY_VERIFY(bloc.isLoaded() && bloc.categoryModel().data.total == 23);
        // A copy of the counters, against which the failed and offline fetches below are compared.
        const auto shown = bloc.categoryModel();
        QVERIFY(shown.data.total_unread > 0);

        world.backend().routeJson("GET", QStringLiteral("/apiv2/account/statistic-notify"),
                                  R"({"success":false})", 500);
        bloc.add(FetchNotificationCategory{});
        // The fetch ends in the error state, yet that state still carries the counters shown
        // before.
        QTRY_VERIFY(bloc.is<NotificationCategoryError>());
        QCOMPARE(bloc.categoryModel(), shown);

        bloc.add(RefreshNotificationCategory{});  // not loaded: nothing
        // The state is already the error state, so a QTRY check would pass at once; the wait gives
        // an unwanted refresh time to change it.
        QTest::qWait(200);
        QVERIFY(bloc.is<NotificationCategoryError>());

        // An answer without counters is a failure too, never zero counters.
        world.backend().routeJson("GET", QStringLiteral("/apiv2/account/statistic-notify"),
                                  R"({"success":true})");
        {
            // The bloc still stands in the error state of the fetch before, so its current state
            // proves nothing. The log holds what is heard from here on: first loading, then a new
            // error.
            testing::StateLog<NotificationCategoryBloc> fetched(bloc);
            bloc.add(FetchNotificationCategory{});
            QTRY_VERIFY(fetched.any<NotificationCategoryError>());
            QVERIFY(fetched.is<NotificationCategoryLoading>(0));
            QCOMPARE(bloc.categoryModel(), shown);
        }

        // Offline, a fetch ends in the loaded state with the old counters, unlike the online
        // failure above, which ends in the error state.
        connectivity->setOnline(false);
        bloc.add(FetchNotificationCategory{});
        QTRY_VERIFY(bloc.isLoaded());
        QCOMPARE(bloc.categoryModel(), shown);

        // A refresh answered without counters leaves them: the next refresh's
        // counters are the only change.
        world.backend().routeJson("GET", QStringLiteral("/apiv2/account/statistic-notify"),
                                  R"({"success":true,"data":null})");
        const QString counters = QStringLiteral("/apiv2/account/statistic-notify");
        // The requests so far are counted, so that the next one can be recognised by its number.
        const qsizetype asked = world.backend().requestsTo(counters).size();
        testing::StateLog<NotificationCategoryBloc> log(bloc);
        bloc.add(RefreshNotificationCategory{});
        // The first refresh must have reached the backend before the route changes below, or it
        // would be answered with the new counters and the case without counters would go untested.
        QTRY_COMPARE(world.backend().requestsTo(counters).size(), asked + 1);
        // A refresh keeps total and takes the rest.
        world.backend().routeJson(
            "GET", QStringLiteral("/apiv2/account/statistic-notify"),
            R"({"data":{"total":999,"total_unread":1,"statistic":[{"object":"CHAT","name":"Chat","total":5,"unread":1}]}})");
        bloc.add(RefreshNotificationCategory{});
        QTRY_COMPARE(bloc.categoryModel().data.total_unread, qint64(1));
        // Two refreshes, one state: the answer without counters raised none.
        QCOMPARE(log.count(), std::size_t(1));
        // The answer's total of 999 is not taken and 23 stays, while total_unread becomes 1 and
        // the one CHAT entry replaces the whole statistic list.
        QCOMPARE(bloc.categoryModel().data.total, shown.data.total);
        QCOMPARE(int(bloc.categoryModel().data.statistic.size()), 1);
    }

    void countersDecrease() {
        testing::ApiWorld world;
        // Stored counters stand in for a fetch: total 4, one unread in all, CHAT with 1 unread and
        // FEEDBACK with 0.
        testing::ApiWorld::store(
            "NotificationCategoryBloc",
            R"({"customer_detail":{"data":{"total":4,"total_unread":1,"statistic":[
                                     {"object":"CHAT","name":"Chat","total":3,"unread":1},
                                     {"object":"FEEDBACK","name":"Yêu cầu","total":1,"unread":0}]}}})");
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        NotificationCategoryBloc bloc(repository, nullptr);
        // Checked without waiting: the stored counters are there as soon as the constructor
        // returns.
        QVERIFY(bloc.isLoaded());
        bloc.add(DecreaseUnread{QStringLiteral("CHAT")});
        bloc.add(DecreaseUnread{QStringLiteral("CHAT")});      // stays at 0
        bloc.add(DecreaseUnread{QStringLiteral("FEEDBACK")});  // already 0
        // A type without a counter must change nothing and must not add one.
        bloc.add(DecreaseUnread{QStringLiteral("UNKNOWN")});
        bloc.add(DecreaseTotalUnread{});
        // The total has its own event and its own floor: 1 goes to 0 with the first and stays
        // there with the second.
        bloc.add(DecreaseTotalUnread{});
        QTRY_COMPARE(bloc.categoryModel().data.total_unread, qint64(0));
        QCOMPARE(unreadOf(bloc, QStringLiteral("CHAT")), qint64(0));
        QCOMPARE(unreadOf(bloc, QStringLiteral("FEEDBACK")), qint64(0));
        // Only unread numbers fall; the total counts read notifications as well and stays at 4.
        QCOMPARE(bloc.categoryModel().data.total, qint64(4));
        // The lowered counter must also reach the store, which is waited for because the save may
        // come after the state change.
        QTRY_VERIFY(
            testing::ApiWorld::stored("NotificationCategoryBloc").contains(R"("total_unread":0)"));
    }

    // An object whose counters are missing or null still restores as loaded, with zeros. Counters
    // given as a list, or an entry that is no object, are refused, and the bloc starts unloaded.
    void countersRestore_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<qint64>("totalUnread");
        QTest::newRow("counters") << QByteArray(
                                         R"({"customer_detail":{"data":{"total_unread":5}}})")
                                  << true << qint64(5);
        QTest::newRow("no counters") << QByteArray(R"({})") << true << qint64(0);
        QTest::newRow("null counters")
            << QByteArray(R"({"customer_detail":null})") << true << qint64(0);
        QTest::newRow("a list") << QByteArray(R"({"customer_detail":[]})") << false << qint64(0);
        QTest::newRow("not an object") << QByteArray(R"(3)") << false << qint64(0);
    }
    void countersRestore() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, loaded);
        QFETCH(qint64, totalUnread);
        testing::ApiWorld world;
        testing::ApiWorld::store("NotificationCategoryBloc", stored);
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        NotificationCategoryBloc bloc(repository, nullptr);
        QCOMPARE(bloc.isLoaded(), loaded);
        QCOMPARE(bloc.categoryModel().data.total_unread, totalUnread);
        // Holds for the refused entries too: the model a bloc starts with has success set.
        QVERIFY(bloc.categoryModel().success);
    }

    // The list: a first page, further pages of its own category up to the end,
    // a failure that keeps the rows, a newer first page that wins, a reset that
    // drops a late answer.
    void listPaging() {
        testing::ApiWorld world;
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        AllNotificationsBloc bloc(repository);
        bloc.add(FilterNotificationsEvent{QString(), 0});
        QTRY_VERIFY(bloc.is<AllNotificationsLoaded>());
        // The backend serves 10 rows a page, so 23 notifications come as 10, 10 and 3.
        QCOMPARE(int(bloc.data().notifications.size()), 10);
        QVERIFY(!bloc.data().hasReachedMax);

        // The list holds all categories, so a further page of CHAT does not belong to it and is
        // dropped. The second of the two equal requests after it comes while the first is under
        // way; the list must grow from 10 to 20, not to 30.
        bloc.add(FilterNotificationsEvent{QStringLiteral("CHAT"), 1});  // another category's page
        bloc.add(FilterNotificationsEvent{QString(), 1});
        bloc.add(FilterNotificationsEvent{QString(), 1});  // while one is on its way: dropped
        QTRY_COMPARE(int(bloc.data().notifications.size()), 20);
        // Reaching 20 is not enough: a page wrongly asked twice could still arrive, so the size is
        // checked again after a wait.
        QTest::qWait(200);
        QCOMPARE(int(bloc.data().notifications.size()), 20);
        bloc.add(FilterNotificationsEvent{QString(), 2});
        QTRY_VERIFY(bloc.data().hasReachedMax);
        QCOMPARE(int(bloc.data().notifications.size()), 23);
        // At the end of the list, page 3 must not even be asked, which the unchanged request count
        // shows.
        const int before = world.backend().requestCount();
        bloc.add(FilterNotificationsEvent{QString(), 3});
        QTest::qWait(100);
        QCOMPARE(world.backend().requestCount(), before);

        // A failed further page keeps every row.
        bloc.add(FilterNotificationsEvent{QString(), 0});
        // The state is Loaded with 23 rows before this reload, so the check needs the size of 10
        // as well, or it would pass before the new page came.
        QTRY_VERIFY(bloc.is<AllNotificationsLoaded>() && bloc.data().notifications.size() == 10);
        world.backend().routeJson("GET", QStringLiteral("/apiv2/user/notification/index"), "{}",
                                  500);
        bloc.add(FilterNotificationsEvent{QString(), 1});
        QTRY_VERIFY(bloc.is<AllNotificationsError>());
        QCOMPARE(int(bloc.data().notifications.size()), 10);
        // A failed reload keeps the rows, and the stored entry keeps them too. The
        // states on the way share the rows: none copies them.
        const auto shown = bloc.data().notifications;
        // Empty until the listener hears a first state, so the check below cannot pass on a state
        // from before the reload.
        std::optional<AllNotificationsState> heard;
        QObject listener;
        bloc.listen(&listener, [&heard](const AllNotificationsState& s) { heard = s; });
        bloc.add(FilterNotificationsEvent{QString(), 0});
        // The loading state is caught on its way and must already show the 10 old rows, not an
        // empty list.
        QTRY_VERIFY(bloc.is<AllNotificationsLoading>());
        QCOMPARE(int(bloc.data().notifications.size()), 10);
        QVERIFY(bloc.data().notifications.sharesWith(shown));
        QTRY_VERIFY(heard && listDataOf(*heard).notifications.sharesWith(shown));
        QTRY_VERIFY(bloc.is<AllNotificationsError>());
        QCOMPARE(int(bloc.data().notifications.size()), 10);
        // Flushed before it is read, so that a save still pending is part of the entry checked.
        foundation::PersistedStateStore::instance().flush();
        const auto entry = foundation::PersistedStateStore::instance().read("AllNotificationsBloc");
        QVERIFY(entry && entry->is_object());
        QCOMPARE(int(entry->as_object().at("notifications").as_array().size()), 10);
        // Another category starts empty, and a failure there shows no rows of this one.
        bloc.add(FilterNotificationsEvent{QStringLiteral("CHAT"), 0});
        // The route still fails with 500. The CHAT list must end empty, since keeping the 10 rows
        // would show all categories under the CHAT heading.
        QTRY_VERIFY(bloc.is<AllNotificationsError>() && bloc.data().notifications.empty());
    }

    // From two stored rows on page 0, a first page (0) or a further page (1) of
    // every category: what each answer makes of the state. A first page is the
    // list (shown rows stay while it loads); a further page is appended with no
    // loading state; the list ends on a page without `meta.next`.
    void listAnswers_data() {
        // listAnswers runs each row on a list restored with ids 1 and 2. `rows`, `statePage` and
        // `atEnd` are what the bloc must hold afterwards.
        QTest::addColumn<bool>("storedAtEnd");
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("page");
        QTest::addColumn<QByteArray>("answer");  // empty: the server fails
        QTest::addColumn<QString>("states");     // the kinds heard, in order; "" nothing
        QTest::addColumn<QList<qint64>>("rows");
        QTest::addColumn<qint64>("statePage");
        QTest::addColumn<bool>("atEnd");
        // Four answers that differ in how they end the list. `two` names a next page and keeps it
        // open; `lastOne` has a totalPage of 9 but no next, and ends it all the same; `noMeta` has
        // no paging record; `empty` names a next page but brings no rows, which also counts as the
        // end.
        const QByteArray two = R"({"data":[{"id":5},{"id":6}],"meta":{"next":"1"}})";
        const QByteArray lastOne = R"({"data":[{"id":5}],"meta":{"totalPage":9}})";
        const QByteArray noMeta = R"({"data":[{"id":5}]})";
        const QByteArray empty = R"({"data":[],"meta":{"next":"1"}})";
        const QList<qint64> kept{1, 2};
        QTest::newRow("first: a page with a next")
            << false << "" << qint64(0) << two << "Loading,Loaded" << QList<qint64>{5, 6}
            << qint64(0) << false;
        QTest::newRow("first: no next ends it")
            << false << "" << qint64(0) << lastOne << "Loading,Loaded" << QList<qint64>{5}
            << qint64(0) << true;
        QTest::newRow("first: no paging record ends it")
            << false << "" << qint64(0) << noMeta << "Loading,Loaded" << QList<qint64>{5}
            << qint64(0) << true;
        QTest::newRow("first: an empty page empties the list")
            << false << "" << qint64(0) << empty << "Loading,Loaded" << QList<qint64>{} << qint64(0)
            << true;
        QTest::newRow("first: a failure keeps the rows shown")
            << false << "" << qint64(0) << QByteArray() << "Loading,Error" << kept << qint64(0)
            << false;
        // The failed request is for another category, so ids 1 and 2 may not stay as they do in
        // the case above.
        QTest::newRow("first: another category starts empty")
            << false << "CHAT" << qint64(0) << QByteArray() << "Loading,Error" << QList<qint64>{}
            << qint64(0) << false;
        // A list that had ended is opened again by a first page that names a next one.
        QTest::newRow("first: at the end of the list")
            << true << "" << qint64(0) << two << "Loading,Loaded" << QList<qint64>{5, 6}
            << qint64(0) << false;
        QTest::newRow("further: appended") << false << "" << qint64(1) << two << "Loaded"
                                           << QList<qint64>{1, 2, 5, 6} << qint64(1) << false;
        QTest::newRow("further: no paging record ends it")
            << false << "" << qint64(1) << noMeta << "Loaded" << QList<qint64>{1, 2, 5} << qint64(1)
            << true;
        // Id 2 is in the list already, so an answer of 2 and 5 adds 5 alone and gives 1, 2, 5.
        QTest::newRow("further: rows listed already come once")
            << false << "" << qint64(1) << QByteArray(R"({"data":[{"id":2},{"id":5}]})") << "Loaded"
            << QList<qint64>{1, 2, 5} << qint64(1) << true;
        // The empty page is not counted: page 1 was asked, but the state stays on page 0 with the
        // rows it had.
        QTest::newRow("further: an empty page ends it")
            << false << "" << qint64(1) << empty << "Loaded" << kept << qint64(0) << true;
        QTest::newRow("further: a failure keeps every row")
            << false << "" << qint64(1) << QByteArray() << "Error" << kept << qint64(0) << false;
        // The route would answer with ids 5 and 6, so the unchanged rows show that the end flag
        // alone held the request back.
        QTest::newRow("further: at the end nothing is asked")
            << true << "" << qint64(1) << two << "" << kept << qint64(0) << true;
        QTest::newRow("further: another category's page is not asked")
            << false << "CHAT" << qint64(1) << two << "" << kept << qint64(0) << false;
    }
    void listAnswers() {
        QFETCH(bool, storedAtEnd);
        QFETCH(QString, type);
        QFETCH(qint64, page);
        QFETCH(QByteArray, answer);
        QFETCH(QString, states);
        QFETCH(QList<qint64>, rows);
        QFETCH(qint64, statePage);
        QFETCH(bool, atEnd);
        testing::ApiWorld world;
        testing::ApiWorld::store(
            "AllNotificationsBloc",
            QByteArray(R"({"notifications":[{"id":1},{"id":2}],"page":0,"hasReachedMax":)") +
                (storedAtEnd ? "true}" : "false}"));
        const QString index = QStringLiteral("/apiv2/user/notification/index");
        world.backend().routeJson("GET", index, answer.isEmpty() ? "{}" : answer,
                                  answer.isEmpty() ? 500 : 200);
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        AllNotificationsBloc bloc(repository);
        // Guards the set-up: if the stored entry were refused, the cases that keep ids 1 and 2
        // would fail for another reason.
        QVERIFY(bloc.is<AllNotificationsLoaded>());
        QStringList heard;
        QObject listener;
        bloc.listen(&listener, [&heard](const AllNotificationsState& s) {
            // Picked by the state's index, so the names must stand in the order of the
            // alternatives of AllNotificationsState.
            static const char* names[] = {"Initial", "Loading", "Loaded", "Updated", "Error"};
            heard << QString::fromLatin1(names[s.index()]);
        });
        bloc.add(FilterNotificationsEvent{type, page});
        if (states.isEmpty()) {
            // No state is expected, so there is nothing to wait for but time; after it, no request
            // may have been sent.
            QTest::qWait(200);
            QCOMPARE(world.backend().requestsTo(index).size(), 0);
        } else {
            // The whole sequence is compared, so an extra or missing state fails. Once it matches,
            // the last state is in and the rows can be read.
            QTRY_COMPARE(heard.join(u','), states);
            const auto asked = world.backend().requestsTo(index);
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].query.queryItemValue(QStringLiteral("page")).toLongLong(), page);
            QCOMPARE(asked[0].query.queryItemValue(QStringLiteral("type")), type);
        }
        QList<qint64> ids;
        for (const auto& n : bloc.data().notifications) ids << n.id;
        QCOMPARE(ids, rows);
        QCOMPARE(bloc.data().page, statePage);
        QCOMPARE(bloc.data().hasReachedMax, atEnd);
    }

    void listSupersedeAndReset() {
        testing::ApiWorld world;
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        AllNotificationsBloc bloc(repository);
        // The all-categories page answers late; the chat page asked after it wins.
        world.backend().routeHandler(
            "GET", QStringLiteral("/apiv2/user/notification/index"),
            [](const testing::RecordedRequest& r) {
                const bool chat =
                    r.query.queryItemValue(QStringLiteral("type")) == QStringLiteral("CHAT");
                testing::FakeReply reply =
                    testing::FakeReply::json(chat ? R"({"data":[{"id":1,"type":"CHAT"}]})"
                                                  : R"({"data":[{"id":2,"type":"FEEDBACK"}]})");
                // The older request answers 400 ms late, so its answer arrives after that of the
                // newer one.
                reply.delayMs = chat ? 0 : 400;
                return reply;
            });
        bloc.add(FilterNotificationsEvent{QString(), 0});
        bloc.add(FilterNotificationsEvent{QStringLiteral("CHAT"), 0});
        QTRY_VERIFY(bloc.is<AllNotificationsLoaded>());
        // Longer than the 400 ms delay, so the late answer has had time to come. Id 2 in the list
        // would mean that it replaced the CHAT row.
        QTest::qWait(600);
        QCOMPARE(bloc.data().notifications.size(), std::size_t(1));
        QCOMPARE(bloc.data().notifications.front().id, qint64(1));
        QCOMPARE(bloc.listType(), QStringLiteral("CHAT"));

        // Sign-out while a page is on its way: the answer is dropped.
        bloc.add(FilterNotificationsEvent{QString(), 0});
        // The reset must meet a request under way; added sooner, it could run before the page was
        // asked and would test nothing.
        QTRY_VERIFY(bloc.is<AllNotificationsLoading>());
        bloc.add(ResetAllNotificationsEvent{});
        QTRY_VERIFY(bloc.is<AllNotificationsInitial>());
        // Again outlasts the 400 ms, so that a late answer could still bring the list back if it
        // were not dropped.
        QTest::qWait(600);
        QVERIFY(bloc.is<AllNotificationsInitial>());
        // The reset reaches the store as well, so a new start does not bring the old rows back.
        QTRY_COMPARE(testing::ApiWorld::stored("AllNotificationsBloc"),
                     QByteArray(R"({"notifications":[],"page":0,"hasReachedMax":false})"));
    }

    // Opening a conversation marks its notifications read, of its own kind only.
    void readForChat() {
        testing::ApiWorld world;
        // Notification 2 shares id_object 7 with the first but has another type, and notification
        // 3 shares its type but has id_object 8. An event for social chat 7 must match on both and
        // so change notification 1 alone.
        testing::ApiWorld::store("AllNotificationsBloc", R"({"notifications":[
            {"id":1,"type":"CHAT","id_object":7,"read":0},
            {"id":2,"type":"INTERNAL_CHAT","id_object":7,"read":0},
            {"id":3,"type":"CHAT","id_object":8,"read":0}],"page":2,"hasReachedMax":true})");
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        AllNotificationsBloc bloc(repository);
        QVERIFY(bloc.is<AllNotificationsLoaded>());
        QCOMPARE(bloc.data().page, qint64(2));
        const auto before = bloc.data().notifications;  // shares the rows
        bloc.add(ReadSocialChatAllNotificationsEvent{7});
        QTRY_VERIFY(bloc.is<AllNotificationsUpdated>());
        QCOMPARE(before[0].read, qint64(0));  // the earlier state is left as it was
        const auto& list = bloc.data().notifications;
        QCOMPARE(list[0].read, qint64(1));
        QCOMPARE(list[1].read, qint64(0));
        QCOMPARE(list[2].read, qint64(0));
        // Marking rows read gives a new kind of state but leaves the paging as it was: this list
        // is still at its end.
        QVERIFY(bloc.data().hasReachedMax);
    }

    // One wrong part refuses the entire entry: a page written as 2.0, a missing flag, an item that
    // is no object, or an id given as text. Nothing is restored in part.
    void listRestore_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("complete")
            << QByteArray(R"({"notifications":[{"id":4}],"page":1,"hasReachedMax":false})") << true;
        QTest::newRow("page as real")
            << QByteArray(R"({"notifications":[],"page":2.0,"hasReachedMax":false})") << false;
        QTest::newRow("no flag") << QByteArray(R"({"notifications":[],"page":0})") << false;
        QTest::newRow("item not object")
            << QByteArray(R"({"notifications":[1],"page":0,"hasReachedMax":true})") << false;
        QTest::newRow("wrong field type")
            << QByteArray(R"({"notifications":[{"id":"x"}],"page":0,"hasReachedMax":true})")
            << false;
    }
    void listRestore() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, loaded);
        testing::ApiWorld world;
        testing::ApiWorld::store("AllNotificationsBloc", stored);
        // The same entry is stored for both blocs, which must accept and refuse the same shapes.
        testing::ApiWorld::store("TaskNotificationsBloc", stored);
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        AllNotificationsBloc all(repository);
        TaskNotificationsBloc task(repository);
        QCOMPARE(all.is<AllNotificationsLoaded>(), loaded);
        QCOMPARE(task.is<TaskNotifications::Loaded>(), loaded);
    }

    // The further lists count pages from 1 and stop at the last one, or at an
    // empty page (which keeps the page and rows it had).
    void furtherLists() {
        testing::ApiWorld world;
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        CommunicationNotificationsBloc bloc(repository);
        bloc.add(GetCommunicationNotificationsEvent{});
        QTRY_VERIFY(bloc.is<CommunicationNotifications::Loaded>());
        QCOMPARE(bloc.data().page, qint64(1));
        // The raw query is compared whole: the first page asked is 1, and no type goes with it.
        QCOMPARE(world.backend()
                     .requestsTo(QStringLiteral("/apiv2/user/notification/index"))
                     .last()
                     .rawQuery,
                 QByteArray("page=1"));
        const QString index = QStringLiteral("/apiv2/user/notification/index");
        world.backend().routeJson(
            "GET", index,
            R"({"data":[{"id":50,"type":"CHAT","id_object":9}],"meta":{"totalPage":3}})");
        // The event carries no page number; the bloc asks for the page after its own, here 2.
        bloc.add(GetCommunicationNotificationsEvent{});
        // Loaded is already true from page 1, so the page number is what shows that the second
        // answer has come.
        QTRY_VERIFY(bloc.is<CommunicationNotifications::Loaded>() && bloc.data().page == 2);
        // With a totalPage of 3, page 2 is not the last.
        QVERIFY(!bloc.data().hasReachedMax);
        world.backend().routeJson("GET", index, R"({"data":[],"meta":{"totalPage":3}})");
        const auto rows = bloc.data().notifications.size();
        bloc.add(GetCommunicationNotificationsEvent{});
        // Waits for the third request before looking at the state, which is still Loaded from page
        // 2.
        QTRY_COMPARE(world.backend().requestsTo(index).size(), 3);
        QTRY_VERIFY(bloc.is<CommunicationNotifications::Loaded>() && bloc.data().hasReachedMax);
        // Page 3 came empty: the list ends, but the page stays 2 and no row is lost.
        QCOMPARE(bloc.data().page, qint64(2));
        QCOMPARE(bloc.data().notifications.size(), rows);
        bloc.add(GetCommunicationNotificationsEvent{});  // the end: nothing is asked
        QTest::qWait(100);
        QCOMPARE(world.backend().requestsTo(index).size(), 3);
        bloc.add(ReadSocialChatCommunicationNotificationsEvent{9});
        QTRY_VERIFY(bloc.is<CommunicationNotifications::Updated>());
        // The last row is id 50 from page 2, whose id_object 9 is the chat just opened.
        QCOMPARE(bloc.data().notifications.back().read, qint64(1));
        bloc.add(ResetCommunicationNotificationsEvent{});
        QTRY_VERIFY(bloc.is<CommunicationNotifications::Initial>());
    }
};

// The blocs need an event loop but no windows, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestBlocs)
#include "tst_blocs.moc"
