// The to-do holder against the fake backend: pages from 0, one further page at a
// time, the end of paging, a failed further page that keeps its rows and retries,
// and a restart that drops the answer of the page it overtook.
#include <QtTest>

#include "dashboard/data/repositories/to_do_repository_imp.h"
#include "dashboard/presentation/blocs/todo_bloc/todo_bloc.h"
#include "testing/api_world.h"
#include "testing/task_routes.h"

using namespace dashboard;

namespace {

constexpr int kWait = 10000;
const QString kPath = QStringLiteral("/apiv2/v2/to-do/index");

QList<QByteArray> pagesAsked(testing::ApiWorld& world) {
    QList<QByteArray> out;
    for (const auto& r : world.backend().requestsTo(kPath)) out << r.rawQuery;
    return out;
}

}  // namespace

class TstTodo : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Page 0, then 1 and 2 as the list is scrolled; repeated asks while a page is on
    // its way and after the last cost no request.
    void pagesToTheEnd() {
        testing::ApiWorld world;
        ToDoRepositoryImp repository(core::ApiSource{world.http()});
        TodoBloc bloc(repository);
        bloc.add(FetchTodo{0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoLoaded>(), kWait);
        QCOMPARE(int(bloc.data().todoModel.data.size()), testing::kTodoPage);
        QVERIFY(!bloc.data().hasReachedMax);

        for (int i = 0; i < 4; ++i) bloc.add(FetchTodo{3});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.data().todoModel.data.size()), 2 * testing::kTodoPage,
                                  kWait);
        QVERIFY(bloc.is<TodoLoaded>() && !bloc.data().isLoadingMore);
        QCOMPARE(bloc.data().currentPage, qint64(1));
        bloc.add(FetchTodo{1});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.data().hasReachedMax, kWait);
        const auto& rows = bloc.data().todoModel.data;
        QCOMPARE(int(rows.size()), testing::kTodoCount);
        QCOMPARE(rows.front().id, qint64(7001));
        QCOMPARE(rows.back().id, qint64(7001 + testing::kTodoCount - 1));
        // The meta of the first page stays.
        QCOMPARE(bloc.data().todoModel.meta.page, qint64(0));

        bloc.add(FetchTodo{1});
        QTest::qWait(50);
        QCOMPARE(pagesAsked(world), (QList<QByteArray>{"page=0", "page=1", "page=2"}));
    }

    // A page without `meta` is the last; an item without keys reads with its defaults.
    void pageWithoutMeta() {
        testing::ApiWorld world;
        world.backend().routeJson("GET", kPath, R"({"data":[{"content":"Gọi lại khách"}]})");
        ToDoRepositoryImp repository(core::ApiSource{world.http()});
        TodoBloc bloc(repository);
        bloc.add(FetchTodo{0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoLoaded>(), kWait);
        QVERIFY(bloc.data().hasReachedMax);
        const TodoItem& item = bloc.data().todoModel.data.at(0);
        QCOMPARE(item.id, qint64(0));
        QVERIFY(item.objectType.isEmpty());
        QCOMPARE(bloc.data().todoModel.meta.pageSize, qint64(20));
    }

    // A failed first page is an error without rows; a failed further page keeps the
    // rows, and the next ask retries that same page.
    void failures() {
        testing::ApiWorld world;
        world.backend().routeJson("GET", kPath, "{}", 503);
        ToDoRepositoryImp repository(core::ApiSource{world.http()});
        TodoBloc bloc(repository);
        bloc.add(FetchTodo{0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoError>(), kWait);
        QVERIFY(bloc.data().todoModel.data.empty());
        QVERIFY(!std::get<TodoError>(bloc.state()).message.isEmpty());
        bloc.add(FetchTodo{1});  // nothing to follow
        QTest::qWait(50);
        QCOMPARE(pagesAsked(world).size(), 1);

        world.backend().addDefaultRoutes();
        bloc.add(FetchTodo{0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoLoaded>(), kWait);
        world.backend().routeJson("GET", kPath, "{}", 500);
        bloc.add(FetchTodo{1});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoError>(), kWait);
        QCOMPARE(int(bloc.data().todoModel.data.size()), testing::kTodoPage);
        QVERIFY(!bloc.data().isLoadingMore);

        world.backend().addDefaultRoutes();
        bloc.add(FetchTodo{1});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoLoaded>() && !bloc.data().isLoadingMore, kWait);
        QCOMPARE(int(bloc.data().todoModel.data.size()), 2 * testing::kTodoPage);
        QCOMPARE(pagesAsked(world).mid(1), (QList<QByteArray>{"page=0", "page=1", "page=1"}));
    }

    // A restart while a further page is on its way: that page's late answer is dropped;
    // a reset empties the list.
    void restartDropsTheOvertakenPage() {
        testing::ApiWorld world;
        ToDoRepositoryImp repository(core::ApiSource{world.http()});
        TodoBloc bloc(repository);
        bloc.add(FetchTodo{0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoLoaded>(), kWait);
        world.backend().routeHandler("GET", kPath, [](const testing::RecordedRequest& r) {
            auto reply = testing::FakeReply::json(
                R"({"meta":{"page":1},"data":[{"id_todo":1,"content":"trễ"}]})");
            if (r.rawQuery == "page=1")
                reply.delayMs = 400;
            else
                reply.body = R"({"data":[{"id_todo":2,"content":"mới"}]})";
            return reply;
        });
        bloc.add(FetchTodo{1});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.data().isLoadingMore, kWait);
        bloc.add(FetchTodo{0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoLoaded>() && bloc.data().todoModel.data.size() == 1,
                                 kWait);
        QTest::qWait(600);
        QCOMPARE(int(bloc.data().todoModel.data.size()), 1);
        QCOMPARE(bloc.data().todoModel.data[0].id, qint64(2));

        bloc.add(ResetTodo{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TodoInitial>(), kWait);
        QCOMPARE(bloc.data(), TodoData{});
    }
};

QTEST_MAIN(TstTodo)
#include "tst_todo.moc"
