/*
 * Tests the notification data layer without a window, from JSON decoding up to the repositories'
 * requests. The decoding test is table driven and calls the codec directly. The other two slots
 * each build their own ApiWorld, run a repository call to its end with testing::await, then look
 * at the result, the recorded request, or both. In failures() a routeJson call sets the answer for
 * the call after it, so the order of statements matters.
 */
#include <QtTest>

#include "foundation/json/codec.h"
#include "notifications/data/repositories/notification_repository_imp.h"
#include "testing/api_world.h"
#include "testing/await.h"

using namespace notifications;

class TestData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test pairs this table with counters() by the _data suffix and runs that slot once for
    // each row. The two count columns are compared just for rows that decode; in rows that must
    // throw they are fillers.
    void counters_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<qint64>("totalUnread");
        QTest::addColumn<int>("categories");
        QTest::newRow("empty object") << QByteArray("{}") << true << qint64(0) << 0;
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << true << qint64(0) << 0;
        QTest::newRow("null statistic")
            << QByteArray(R"({"data":{"statistic":null,"total_unread":2}})") << true << qint64(2)
            << 0;
        // 4.9 is cut to 4, not rounded to 5, and an entry whose fields are null still counts as
        // one category.
        QTest::newRow("real count truncated")
            << QByteArray(
                   R"({"data":{"total_unread":4.9,"statistic":[{"object":null,"name":null}]}})")
            << true << qint64(4) << 1;
        QTest::newRow("number among messages")
            << QByteArray(R"({"message":[1]})") << false << qint64(0) << 0;
        // Null passes for a missing value, but a value of the wrong type is not converted: the
        // text "3" is not taken as 3, and decoding throws.
        QTest::newRow("count as text")
            << QByteArray(R"({"data":{"total":"3"}})") << false << qint64(0) << 0;
        QTest::newRow("statistic not a list")
            << QByteArray(R"({"data":{"statistic":{}}})") << false << qint64(0) << 0;
    }
    void counters() {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(qint64, totalUnread);
        QFETCH(int, categories);
        // Both kinds of mismatch are caught: a row that decodes against expectation stops at
        // QVERIFY(decodes), one that throws against expectation stops in the catch.
        try {
            const auto model = foundation::json::decode<NotificationCategoryModel>(json);
            QVERIFY(decodes);
            // No row's JSON has a success field, so this pins the model's default to true.
            QVERIFY(model.success);
            QCOMPARE(model.data.total_unread, totalUnread);
            QCOMPARE(int(model.data.statistic.size()), categories);
            for (const auto& entry : model.data.statistic) QVERIFY(entry.object.isEmpty());
        } catch (const std::exception&) {
            QVERIFY(!decodes);
        }
        // The other default of success.
        QCOMPARE(foundation::json::decode<ReadAllNotification>("{}"), ReadAllNotification{});
        QVERIFY(!ReadAllNotification{}.success);
    }

    // What each call puts on the wire, and what it reads back.
    void requests() {
        testing::ApiWorld world;
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        const auto all = testing::await(repository.getFilterNotifications(0, QString()));
        QVERIFY(all.ok());
        QCOMPARE(int(all.value->data->size()), 10);
        QVERIFY(all.value->meta->next.has_value());
        const auto filtered =
            world.backend().requestsTo(QStringLiteral("/apiv2/user/notification/index"));
        // Page 0 is sent as given and an empty type still goes out, as type= with nothing after
        // it; getNotifications below leaves that parameter out.
        QCOMPARE(filtered.last().rawQuery, QByteArray("page=0&type="));

        const auto plain = testing::await(repository.getNotifications(1));
        QVERIFY(plain.ok());
        QCOMPARE(world.backend()
                     .requestsTo(QStringLiteral("/apiv2/user/notification/index"))
                     .last()
                     .rawQuery,
                 QByteArray("page=1"));

        const auto chats =
            testing::await(repository.getFilterNotifications(0, QStringLiteral("CHAT")));
        QVERIFY(chats.ok());
        for (const auto& n : *chats.value->data) QCOMPARE(n.type, QStringLiteral("CHAT"));
        QVERIFY(!chats.value->meta->next);  // all chats fit on one page

        const auto read =
            testing::await(repository.notificationAction(QStringLiteral("read"), 9101));
        QVERIFY(read.ok());
        QCOMPARE(read.value->read, qint64(1));
        // Parsing and serialising again removes differences in spacing, so the comparison is about
        // content: id goes out as a number, action as text.
        const auto body = foundation::json::parse(
            world.backend()
                .requestsTo(QStringLiteral("/apiv2/user/notification/action"))
                .last()
                .body);
        QCOMPARE(QByteArray::fromStdString(foundation::json::serialize(body)),
                 QByteArray(R"({"id":9101,"action":"read"})"));

        const auto counters = testing::await(repository.getNotificationCategory());
        QVERIFY(counters.ok());
        QCOMPARE(counters.value->data.total, qint64(23));
        QVERIFY(world.backend()
                    .requestsTo(QStringLiteral("/apiv2/account/statistic-notify"))
                    .last()
                    .rawQuery.isEmpty());

        ReadAllNotificationRepositoryImp readAll(core::ApiSource{world.http()});
        const auto answer = testing::await(readAll.readAllNotification());
        QVERIFY(answer.ok());
        QVERIFY(answer.value->success);
        QVERIFY(answer.value->affected > 0);
    }

    // A server that says yes without the notification is a failure; a page of the
    // wrong shape and a missing domain fail before anything is shown.
    void failures() {
        testing::ApiWorld world;
        NotificationRepositoryImp repository(core::ApiSource{world.http()});
        world.backend().routeJson("POST", QStringLiteral("/apiv2/user/notification/action"),
                                  R"({"success":true})");
        QVERIFY(testing::await(repository.notificationAction(QStringLiteral("read"), 1))
                    .errorAs<MissingNotification>());
        world.backend().routeJson("GET", QStringLiteral("/apiv2/user/notification/index"),
                                  R"({"data":{"id":1},"meta":null})");
        const auto page = testing::await(repository.getFilterNotifications(0, QString()));
        QVERIFY(page.finished && page.error);
        world.backend().routeJson("GET", QStringLiteral("/apiv2/account/statistic-notify"),
                                  R"({"success":true,"message":[]})");
        // The table in counters_data shows that a missing data object decodes to zeros, yet the
        // repository has to report it, or such an answer would look like nothing unread.
        QVERIFY(testing::await(repository.getNotificationCategory()).errorAs<MissingCounters>());
        world.backend().routeJson("GET", QStringLiteral("/apiv2/account/statistic-notify"), "[]");
        const auto counters = testing::await(repository.getNotificationCategory());
        QVERIFY(counters.finished && counters.error);
        // The client is null and the domain lookup yields nothing, so the domain has to be tested
        // before the client is used.
        NotificationRepositoryImp nowhere(
            core::ApiSource{nullptr, [] { return std::optional<QString>(); }});
        QVERIFY(testing::await(nowhere.getNotificationCategory()).errorAs<core::NoServerDomain>());
    }
};

QTEST_GUILESS_MAIN(TestData)
#include "tst_data.moc"
