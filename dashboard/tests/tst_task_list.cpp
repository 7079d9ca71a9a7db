// The rows of a task list against the fake backend: paging to the end, a keyword or
// filter during a load (the old query's page is dropped), a failed page that keeps its
// rows, and the rows created and updated tasks touch.
#include <QtTest>

#include "dashboard/data/repositories/task_repository_imp.h"
#include "dashboard/presentation/blocs/task_list/task_list_bloc.h"
#include "testing/api_world.h"
#include "testing/task_routes.h"
#include "testing/ticket_routes.h"

using namespace dashboard;

namespace {

constexpr int kWait = 10000;
const QString kPath = QStringLiteral("/apiv2/v2/task/index");

bool settled(const TaskListBloc& bloc) {
    return !bloc.is<TaskListLoading>() && !bloc.is<TaskListRefreshing>();
}

core::Task taskOf(qint64 id, const char* name) {
    core::Task t;
    t.id = id;
    t.info.name = QString::fromUtf8(name);
    return t;
}

}  // namespace

class TstTaskList : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Every task of the user, page after page, to the last; nothing is asked after it.
    void pagesToTheEnd() {
        testing::ApiWorld world;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        TaskListBloc bloc(repository, std::nullopt);
        for (int page = 1; page <= 4; ++page) {
            bloc.add(LoadNextTaskPage{});
            bloc.add(LoadNextTaskPage{});  // while one is on its way: ignored
            const int rows = std::min(page * testing::kTaskPage, testing::kTaskCount);
            QTRY_VERIFY_WITH_TIMEOUT(settled(bloc) && int(bloc.data().tasks.size()) == rows, kWait);
        }
        bloc.add(LoadNextTaskPage{});
        QTest::qWait(50);
        QVERIFY(bloc.data().lastPage);
        QCOMPARE(int(bloc.data().tasks.size()), testing::kTaskCount);
        QCOMPARE(bloc.data().tasks.back().id, testing::kFirstTaskId + testing::kTaskCount - 1);
        QCOMPARE(world.backend().requestsTo(kPath).size(), 4);
        QCOMPARE(world.backend().requestsTo(kPath).last().rawQuery,
                 QByteArray("feedback_related&page=4&keyword="));
    }

    // A keyword typed while the first page is on its way restarts the list with it; the
    // old query's late page never shows.
    void keywordDuringALoad() {
        testing::ApiWorld world;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        TaskListBloc bloc(repository, std::nullopt);
        // The unfiltered page answers late.
        world.backend().routeHandler("GET", kPath, [](const testing::RecordedRequest& r) {
            testing::FakeReply slow = testing::FakeReply::json(
                R"({"meta":{"totalPage":1},"data":[{"id":1,"info":{"name":"Cũ"}}]})");
            if (r.query.queryItemValue(QStringLiteral("keyword")).isEmpty())
                slow.delayMs = 500;
            else
                slow.body =
                    R"({"meta":{"totalPage":1},"data":[{"id":95002,"info":{"name":"Kiểm tra kho"}}]})";
            return slow;
        });
        bloc.add(LoadNextTaskPage{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TaskListLoading>(), kWait);
        bloc.add(SearchTaskList{QStringLiteral("  kho ")});
        QTRY_VERIFY_WITH_TIMEOUT(settled(bloc) && !bloc.data().tasks.empty(), kWait);
        QCOMPARE(bloc.data().keyword, QStringLiteral("kho"));
        QTest::qWait(700);
        QCOMPARE(int(bloc.data().tasks.size()), 1);
        QCOMPARE(bloc.data().tasks[0].id, qint64(95002));

        // The same keyword again asks nothing; a filter restarts with its keys after the
        // keyword.
        const int asked = world.backend().requestsTo(kPath).size();
        bloc.add(SearchTaskList{QStringLiteral("kho")});
        foundation::net::QueryParams filter;
        filter.add(QStringLiteral("id_status[]"), 5);
        bloc.add(FilterTaskList{filter});
        QTRY_COMPARE_WITH_TIMEOUT(world.backend().requestsTo(kPath).size(), asked + 1, kWait);
        QCOMPARE(world.backend().requestsTo(kPath).last().rawQuery,
                 QByteArray("feedback_related&page=1&keyword=kho&id_status%5B%5D=5"));
    }

    // A failed page keeps the rows before it; the next ask retries the same page.
    void failedPage() {
        testing::ApiWorld world;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        TaskListBloc bloc(repository, std::nullopt);
        bloc.add(LoadNextTaskPage{});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.data().tasks.size()), testing::kTaskPage, kWait);
        world.backend().routeJson("GET", kPath, "{}", 502);
        bloc.add(LoadNextTaskPage{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TaskListError>(), kWait);
        QCOMPARE(int(bloc.data().tasks.size()), testing::kTaskPage);
        world.backend().addDefaultRoutes();
        bloc.add(LoadNextTaskPage{});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.data().tasks.size()), 2 * testing::kTaskPage, kWait);
        const auto asked = world.backend().requestsTo(kPath);
        QCOMPARE(asked.at(1).rawQuery, asked.at(2).rawQuery);

        // A refresh or a new keyword that fails keeps the rows (they stay while it loads);
        // the keyword stays set for the next ask.
        const auto rows = bloc.data().tasks;
        world.backend().routeJson("GET", kPath, "{}", 502);
        bloc.add(RefreshTaskList{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TaskListLoading>(), kWait);
        QCOMPARE(bloc.data().tasks, rows);
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TaskListError>(), kWait);
        QCOMPARE(bloc.data().tasks, rows);
        bloc.add(SearchTaskList{QStringLiteral("kho")});
        QTRY_COMPARE_WITH_TIMEOUT(world.backend().requestsTo(kPath).size(), asked.size() + 2,
                                  kWait);
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TaskListError>(), kWait);
        QCOMPARE(bloc.data().tasks, rows);
        QCOMPARE(bloc.data().keyword, QStringLiteral("kho"));
    }

    // Which lists a created task joins (ticket mode: its own ticket's; a given set;
    // never every task's), and an update replacing its row by id.
    void createdAndUpdated_data() {
        QTest::addColumn<std::optional<qint64>>("ticket");
        QTest::addColumn<bool>("given");
        QTest::addColumn<std::optional<qint64>>("createdFor");
        QTest::addColumn<bool>("joins");
        const std::optional<qint64> none;
        const std::optional<qint64> ticket = testing::kFirstTicketId;
        const std::optional<qint64> other = testing::kFirstTicketId + 1;
        QTest::newRow("its ticket") << ticket << false << ticket << true;
        QTest::newRow("another ticket") << ticket << false << other << false;
        QTest::newRow("every task") << none << false << none << false;
        QTest::newRow("given set") << none << true << none << true;
    }
    void createdAndUpdated() {
        QFETCH(std::optional<qint64>, ticket);
        QFETCH(bool, given);
        QFETCH(std::optional<qint64>, createdFor);
        QFETCH(bool, joins);
        testing::ApiWorld world;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        std::vector<core::Task> set;
        if (given) set = {taskOf(95001, "Gọi lại khách"), taskOf(95002, "Kiểm tra kho")};
        TaskListBloc bloc(repository, ticket, set);
        if (!given) {
            bloc.add(LoadNextTaskPage{});
            QTRY_VERIFY_WITH_TIMEOUT(settled(bloc) && !bloc.data().tasks.empty(), kWait);
        }
        const auto before = bloc.data().tasks;
        bloc.add(TaskCreatedInList{createdFor, taskOf(96001, "Lập biên bản")});
        QTest::qWait(50);
        QCOMPARE(bloc.data().tasks.front().id == 96001, joins);
        QCOMPARE(bloc.data().tasks.size(), before.size() + (joins ? 1 : 0));

        core::Task done = before.back();
        done.info.status.id = 5;
        bloc.add(TaskUpdatedInList{done});
        QTRY_COMPARE_WITH_TIMEOUT(bloc.data().tasks.back().info.status.id, qint64(5), kWait);
        QCOMPARE(bloc.data().tasks.size(), before.size() + (joins ? 1 : 0));
        if (given) QVERIFY(world.backend().requestsTo(kPath).isEmpty());
    }
};

QTEST_MAIN(TstTaskList)
#include "tst_task_list.moc"
