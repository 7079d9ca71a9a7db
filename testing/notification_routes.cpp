// The notifications endpoints of the fake backend: the counters per category, the
// pages of every category or of one (pages counted from 0, ten to a page), the read
// mark of one notification and read-all, all answered from one list.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "testing/default_routes.h"
#include "testing/fake_backend.h"

namespace testing {

namespace {

constexpr int kPageSize = 10;

// One instance is shared by the four handlers registered below. The two POST handlers change
// items, while categories stays as it was loaded.
struct NotificationStore {
    QJsonArray items;
    QJsonArray categories;
};

QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// Counts afresh from the items at each call, so a read mark shows in the next answer with no
// counter to keep in step. The overall figures are sums over the categories: an item whose type
// matches no category is counted nowhere.
QJsonObject statistic(const NotificationStore& store) {
    int total = 0, unread = 0;
    QJsonArray entries;
    for (const auto& c : store.categories) {
        QJsonObject category = c.toObject();
        int t = 0, u = 0;
        for (const auto& i : store.items) {
            const QJsonObject n = i.toObject();
            // Whole JSON values are compared, so a string type equals only a string object, never
            // a number that reads the same.
            if (n.value(QStringLiteral("type")) != category.value(QStringLiteral("object")))
                continue;
            ++t;
            // toInt gives 0 for a missing or non-numeric mark, so such an item counts as unread.
            if (n.value(QStringLiteral("read")).toInt() == 0) ++u;
        }
        // category is a copy, so the counters go into the answer and the stored categories stay
        // without them.
        category[QStringLiteral("total")] = t;
        category[QStringLiteral("unread")] = u;
        entries.append(category);
        total += t;
        unread += u;
    }
    return QJsonObject{
        {QStringLiteral("success"), true},
        {QStringLiteral("message"), QJsonArray()},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("total"), total},
                                             {QStringLiteral("total_unread"), unread},
                                             {QStringLiteral("statistic"), entries}}}};
}

// Filters first and slices afterwards, so the totals and page numbers are those of the chosen
// type. An empty type keeps every item.
QJsonObject page(const NotificationStore& store, int page, const QString& type) {
    QJsonArray matching;
    for (const auto& i : store.items)
        if (type.isEmpty() || i.toObject().value(QStringLiteral("type")).toString() == type)
            matching.append(i);
    // Rounds up: 20 matches give 29 / 10 = 2 pages, 21 give 3, and none give 0.
    const int totalPage = (int(matching.size()) + kPageSize - 1) / kPageSize;
    QJsonArray data;
    // A page past the end never enters the loop and is answered with empty data instead of an
    // error.
    for (int k = page * kPageSize; k < std::min<int>(int(matching.size()), (page + 1) * kPageSize);
         ++k)
        data.append(matching.at(k));
    // Positions are counted from 1: page 2 of 23 matches holds three rows and reads from 21 to 23.
    QJsonObject meta{{QStringLiteral("total"), int(matching.size())},
                     {QStringLiteral("page"), page},
                     {QStringLiteral("totalPage"), totalPage},
                     {QStringLiteral("pageSize"), kPageSize},
                     {QStringLiteral("from"), page * kPageSize + 1},
                     {QStringLiteral("to"), page * kPageSize + int(data.size())}};
    // The neighbours are strings and their keys are left out at the ends. With 23 matches page 0
    // has just next "1", and page 2 just prev "1".
    if (page + 1 < totalPage) meta[QStringLiteral("next")] = QString::number(page + 1);
    if (page > 0) meta[QStringLiteral("prev")] = QString::number(page - 1);
    return QJsonObject{{QStringLiteral("meta"), meta}, {QStringLiteral("data"), data}};
}

}  // namespace

// The handlers capture the shared pointer by value, which keeps the store alive after this
// function returns and lets one handler see another's changes. Each call loads a store of its own,
// so marks do not carry over to another backend.
void addNotificationRoutes(FakeBackend& backend) {
    auto store = std::make_shared<NotificationStore>();
    // Content that does not parse to an array gives an empty list, and the routes then answer
    // without items.
    store->items = QJsonDocument::fromJson(
                       FakeBackend::fixture(QStringLiteral("notifications/notifications.json")))
                       .array();
    store->categories = QJsonDocument::fromJson(
                            FakeBackend::fixture(QStringLiteral("notifications/categories.json")))
                            .array();

    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/account/statistic-notify"),
        [store](const RecordedRequest&) { return FakeReply::json(compact(statistic(*store))); });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/user/notification/index"),
        [store](const RecordedRequest& request) {
            bool ok = false;
            const int p = request.query.queryItemValue(QStringLiteral("page")).toInt(&ok);
            // A missing page fails the conversion as well, so the parameter is required here and
            // does not default to 0.
            if (!ok || p < 0)
                return FakeReply::json(R"({"success":false,"errors":["Trang không hợp lệ"]})", 422);
            const QString type = request.query.queryItemValue(QStringLiteral("type"));
            return FakeReply::json(compact(page(*store, p, type)));
        });
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/user/notification/action"),
        [store](const RecordedRequest& request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            // A body without a numeric id looks for -1, while an item without one reads as 0, so
            // the two do not meet by accident.
            const qint64 id = body.value(QStringLiteral("id")).toInteger(-1);
            for (qsizetype i = 0; i < store->items.size(); ++i) {
                QJsonObject n = store->items.at(i).toObject();
                if (n.value(QStringLiteral("id")).toInteger() != id) continue;
                // Another action leaves the item as it was and is still answered with success and
                // the item.
                if (body.value(QStringLiteral("action")).toString() == QStringLiteral("read"))
                    n[QStringLiteral("read")] = 1;
                // n is a copy, so the mark reaches the list only through this assignment.
                store->items[i] = n;
                return FakeReply::json(compact(QJsonObject{{QStringLiteral("success"), true},
                                                           {QStringLiteral("errors"), QJsonArray()},
                                                           {QStringLiteral("data"), n}}));
            }
            return FakeReply::json(
                R"({"success":false,"errors":["Không tìm thấy thông báo"],"data":null})", 404);
        });
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/user/notification/set-read-all"),
        [store](const RecordedRequest&) {
            int affected = 0;
            for (qsizetype i = 0; i < store->items.size(); ++i) {
                QJsonObject n = store->items.at(i).toObject();
                // Counted before the mark is set, so affected is the number that were unread; a
                // second call in a row answers 0.
                if (n.value(QStringLiteral("read")).toInt() == 0) ++affected;
                n[QStringLiteral("read")] = 1;
                store->items[i] = n;
            }
            return FakeReply::json(compact(QJsonObject{{QStringLiteral("success"), true},
                                                       {QStringLiteral("affected"), affected}}));
        });
}

}  // namespace testing
