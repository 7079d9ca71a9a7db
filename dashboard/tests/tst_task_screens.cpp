// The task screens against the fake backend: the list in its three modes (paging, the
// empty views, a keyword, taps by right, the bus), driven as a user would.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/data/repositories/task_repository_imp.h"
#include "dashboard/data/repositories/to_do_repository_imp.h"
#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/task_list/task_list_bloc.h"
#include "dashboard/presentation/blocs/todo_bloc/todo_bloc.h"
#include "dashboard/presentation/screens/task/my_task_calendar.h"
#include "dashboard/presentation/screens/task/task_creating_form.h"
#include "dashboard/presentation/screens/task/task_information.h"
#include "dashboard/presentation/screens/task/task_updating_form.h"
#include "dashboard/presentation/screens/todo_list/todo_list_screen.h"
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "dashboard/presentation/widgets/list/tasks.h"
#include "dashboard/presentation/widgets/list/tasks_calendar/task_calendar_view.h"
#include "dashboard/presentation/widgets/list/tasks_calendar/tasks_calendar.h"
#include "dashboard/tests/customer_host.h"
#include "dashboard/tests/task_world.h"
#include "foundation/nav/navigator.h"
#include "foundation/time/clock.h"
#include "testing/file_scan.h"
#include "testing/shots.h"
#include "testing/task_routes.h"
#include "testing/ticket_routes.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/lists/end_spaced_list_view.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/my_scaffold.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;
using namespace dashboard::task_testing;

namespace {

// The wall clock held at this morning's ten o'clock, so that the screens and the test
// read one day however long the test runs (and a morning, where "today" once slipped);
// timers run as usual.
class ThisMorning : public foundation::Clock {
  public:
    QDateTime now() const override { return _at; }

  private:
    const QDateTime _at{QDate::currentDate(), QTime(10, 0)};
};

bool settled(Tasks* list) {
    return !list->bloc().is<TaskListLoading>() && !list->bloc().is<TaskListRefreshing>();
}

QString emptyText(Tasks* list) { return list->emptyView()->messageLabel()->text(); }

// Scrolls the whole data set in, page by page, to its last page.
bool scrolledToTheEnd(Tasks* list) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWait) {
        auto* bar = list->view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        if (list->model().size() == testing::kTaskCount && settled(list) &&
            list->bloc().data().lastPage)
            return true;
        QTest::qWait(20);
    }
    return false;
}

void tapAt(Tasks* list, int row, QPoint offset) {
    const QRect r = list->view()->visualRect(list->view()->model()->index(row, 0));
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, r.topLeft() + offset);
}

}  // namespace

class TstTaskScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Vietnamese)); }

    // The colours and texts of a card follow its progress and status.
    void cardLooks_data() {
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<qint64>("status");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("deadline");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fill");
        QTest::newRow("none") << qint64(-1) << qint64(1) << "#4caf50"
                              << "#4caf50"
                              << "0%" << 0.0;
        QTest::newRow("zero: grey deadline") << qint64(0) << qint64(1) << "#4caf50"
                                             << "#9e9e9e"
                                             << "0%" << 0.0;
        QTest::newRow("completed at 85: green") << qint64(85) << qint64(5) << "#4caf50"
                                                << "#4caf50"
                                                << "85%" << 0.85;
        QTest::newRow("45") << qint64(45) << qint64(1) << "#eda863"
                            << "#4caf50"
                            << "45%" << 0.45;
        QTest::newRow("79") << qint64(79) << qint64(3) << "#fc774b"
                            << "#4caf50"
                            << "79%" << 0.79;
        QTest::newRow("99") << qint64(99) << qint64(3) << "#c84425"
                            << "#4caf50"
                            << "99%" << 0.99;
        QTest::newRow("100: black deadline") << qint64(100) << qint64(3) << "#ff4d4d"
                                             << "#000000"
                                             << "100%" << 1.0;
        QTest::newRow("120: full, red deadline") << qint64(120) << qint64(3) << "#ff4d4d"
                                                 << "#ff4d4d"
                                                 << "120%" << 1.0;
    }
    void cardLooks() {
        QFETCH(qint64, percent);
        QFETCH(qint64, status);
        QFETCH(QString, bar);
        QFETCH(QString, deadline);
        QFETCH(QString, text);
        QFETCH(double, fill);
        QCOMPARE(taskProgressColor(percent, status).name(), bar);
        QCOMPARE(taskDeadlineColor(percent).name(), deadline);
        QCOMPARE(taskProgressText(percent), text);
        QCOMPARE(taskProgressFraction(percent), fill);
    }

    // Every task of the user, paged as the list scrolls to the last page; the rows fill
    // the list, the search row shows, nothing more is asked after the last page.
    void allTasksPageToTheEnd() {
        TaskWorld w;
        auto* list = w.open({.showCreatingButton = true});
        QTRY_VERIFY_WITH_TIMEOUT(list->model().size() >= testing::kTaskPage, kWait);
        QVERIFY(list->searchRow()->isVisible());
        QVERIFY(scrolledToTheEnd(list));
        QCOMPARE(w.pagesAsked(), 4);
        // At the very end of the whole list the add button slides away; up again, it returns.
        auto* bar = list->view()->verticalScrollBar();
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        QVERIFY(list->addButtonSlidAway());
        bar->setValue(0);
        QVERIFY(!list->addButtonSlidAway());
        QTest::qWait(50);
        QCOMPARE(w.pagesAsked(), 4);
    }

    // A list with pages still to come lies still once its rows are laid out: its check for
    // the next page does not lay it out again turn after turn.
    void shownListLiesStill() {
        TaskWorld w;
        auto* list = w.open({.showCreatingButton = true});
        QTRY_VERIFY_WITH_TIMEOUT(list->model().size() >= testing::kTaskPage && settled(list),
                                 kWait);
        QTest::qWait(100);
        QVERIFY(!list->bloc().data().lastPage);
        QSignalSpy ranges(list->view()->verticalScrollBar(), &QScrollBar::rangeChanged);
        QTest::qWait(300);
        QCOMPARE(ranges.count(), 0);
    }

    // The rows run to the view's bottom edge (under the add button) and end with the free
    // space the button needs; a keyword typed far down the list shows its rows from the top.
    void endSpaceAndNewQueryFromTheTop() {
        TaskWorld w;
        auto* list = w.open({.showCreatingButton = true});
        QVERIFY(scrolledToTheEnd(list));
        QListView* view = list->view();
        QCOMPARE(view->viewport()->height(), view->height());
        auto* spaced = dynamic_cast<user_interface::EndSpacedListView*>(view);
        QVERIFY(spaced && spaced->endSpace() > 75);
        // The last page's rows are laid out a turn after they land: scrolled to the end
        // once they are, the last row ends the free space above the view's bottom edge.
        const auto spaceUnderTheLastRow = [&] {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            const QRect last = view->visualRect(view->model()->index(list->model().size() - 1, 0));
            return view->viewport()->height() - last.bottom() - 1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(spaceUnderTheLastRow(), spaced->endSpace(), kWait);
        list->grab().save(::testing::shotPath(u"pelm-task-list-end.png"_qs));

        list->searchField()->input()->setText(QStringLiteral("kho"));
        QTest::keyClick(list->searchField()->input(), Qt::Key_Return);
        // The holder settles first; the rows shown follow a turn later: wait for the rows.
        const auto showsTheAnswer = [&] {
            const auto& rows = list->bloc().data().tasks;
            return list->bloc().data().keyword == u"kho"_qs && settled(list) && rows.size() > 3 &&
                   list->model().size() == int(rows.size()) &&
                   list->model().at(0).id == rows.front().id;
        };
        QTRY_VERIFY_WITH_TIMEOUT(showsTheAnswer(), kWait);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->indexAt(QPoint(view->viewport()->width() / 2, 30)).row(), 0);
        QCOMPARE(list->model().at(0).id, testing::kFirstTaskId + 1);
    }

    // A list with rows reloads when pulled (or on F5): its rows stay while page 1 loads,
    // the ring turns until it is in; a given set has nothing to pull.
    void pullToRefreshWithRows() {
        TaskWorld w;
        auto* list = w.open({.ticket = ticketOf(testing::kFirstTicketId)});
        QTRY_VERIFY_WITH_TIMEOUT(settled(list) && list->model().size() > 0, kWait);
        const int rows = list->model().size();
        const auto inner = w.world.backend().handler("GET", kIndex);
        w.world.backend().routeHandler("GET", kIndex, [inner](const testing::RecordedRequest& r) {
            testing::FakeReply reply = inner(r);
            reply.delayMs = 400;
            return reply;
        });
        QVERIFY(list->pull());
        w.host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.host));
        const int asked = w.pagesAsked();
        QTest::keyClick(list->view(), Qt::Key_F5);
        QVERIFY(list->pull()->isRefreshing());
        QTRY_VERIFY_WITH_TIMEOUT(!settled(list), kWait);
        QCOMPARE(list->model().size(), rows);
        QVERIFY(list->view()->isVisible());
        QVERIFY(list->pull()->isRefreshing());
        QTRY_VERIFY_WITH_TIMEOUT(!list->pull()->isRefreshing(), kWait);
        QVERIFY(settled(list));
        QCOMPARE(w.pagesAsked(), asked + 1);
        QCOMPARE(list->model().size(), rows);
        delete list;

        auto* given = w.open({.tasks = {taskOf(1, "Một"), taskOf(2, "Hai")}});
        QVERIFY(!given->pull());
    }

    // The empty views: a ticket without tasks says "No task" and hides the search row; a
    // keyword that finds nothing keeps the row; in all-tasks mode "No task found"; a
    // failed page says so, and Reload asks again.
    void emptyAndFailedViews() {
        TaskWorld w;
        auto* ticketList = w.open({.ticket = ticketOf(424242)}, user_interface::Language::en);
        QTRY_VERIFY_WITH_TIMEOUT(list_shows(ticketList, u"No task"_qs), kWait);
        QVERIFY(!ticketList->searchRow()->isVisible());
        delete ticketList;

        auto* found =
            w.open({.ticket = ticketOf(testing::kFirstTicketId)}, user_interface::Language::en);
        QTRY_VERIFY_WITH_TIMEOUT(settled(found) && found->model().size() > 0, kWait);
        found->searchField()->input()->setText(QStringLiteral("  không có việc này  "));
        QTest::keyClick(found->searchField()->input(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(list_shows(found, u"No task found"_qs), kWait);
        QVERIFY(found->searchRow()->isVisible());
        // The same text again, spaces around it or not, asks nothing.
        const int asked = w.pagesAsked();
        QTest::keyClick(found->searchField()->input(), Qt::Key_Return);
        QTest::qWait(50);
        QCOMPARE(w.pagesAsked(), asked);
        delete found;

        w.world.backend().routeHandler("GET", kIndex, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(R"({"meta":{"totalPage":0},"data":[]})");
        });

        auto* all = w.open({}, user_interface::Language::en);
        QTRY_VERIFY_WITH_TIMEOUT(list_shows(all, u"No task found"_qs), kWait);
        delete all;

        w.world.backend().routeHandler("GET", kIndex, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(R"({"message":"lỗi"})", 500);
        });
        auto* failing = w.open({}, user_interface::Language::en);
        QTRY_VERIFY_WITH_TIMEOUT(
            list_shows(failing, u"The data could not be loaded, please try again"_qs), kWait);
        const int before = w.pagesAsked();
        failing->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(w.pagesAsked(), before + 1, kWait);
    }

    // A refresh that fails keeps the rows and says so.
    void failedRefreshIsSaid() {
        TaskWorld w;
        user_interface::MyToast::create(&w.host);
        auto* list = w.open({.ticket = ticketOf(testing::kFirstTicketId)});
        QTRY_VERIFY_WITH_TIMEOUT(settled(list) && list->model().size() > 0, kWait);
        const int rows = list->model().size();
        w.world.backend().routeJson("GET", kIndex, R"({"message":"lỗi"})", 500);
        list->refresh();
        QVERIFY(dashboard_tests::toastShows(u"Không tải được dữ liệu, vui lòng thử lại"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(settled(list), kWait);
        QCOMPARE(list->model().size(), rows);
        QVERIFY(list->view()->isVisible());
        delete list;
        user_interface::MyToast::reset();
    }

    // A tap on a card opens the detail, on its status chip the processing form, on its
    // owner the colleague; without the right a tap does nothing. The owner of one's own
    // task reads "You".
    void tapsByRight() {
        TaskWorld w;
        const core::Task mine = taskOf(7001, "Gọi lại khách", 42);
        auto* list = w.open({.tasks = {mine, taskOf(7002, "Kiểm tra kho")}});
        w.me = 42;
        QTRY_COMPARE_WITH_TIMEOUT(list->model().size(), 2, kWait);
        QVERIFY(!list->searchRow()->isVisible());
        const QRect row = list->view()->visualRect(list->view()->model()->index(0, 0));
        const auto l = list->delegate()->layout(row, mine);
        tapAt(list, 0, l.bar.center() - row.topLeft());
        tapAt(list, 0, l.status.center() - row.topLeft());
        tapAt(list, 0, QPoint(l.owner.right() - 4, l.owner.top() + 30) - row.topLeft());
        // Beside the name, in the owner's column, the card itself takes the tap.
        tapAt(list, 0, QPoint(l.owner.left() + 4, l.owner.top() + 30) - row.topLeft());
        QCOMPARE(w.opened, (QStringList{u"detail 7001"_qs, u"update 7001"_qs, u"user 42"_qs,
                                        u"detail 7001"_qs}));
        w.opened.clear();
        w.can = {};
        tapAt(list, 0, l.bar.center() - row.topLeft());
        tapAt(list, 0, l.status.center() - row.topLeft());
        QVERIFY(w.opened.isEmpty());
        const auto& en = ModuleLocalization::forLanguage(user_interface::Language::en);
        QCOMPARE(taskOwnerName(mine, 42, en), u"You"_qs);
        QCOMPARE(taskOwnerName(mine, 41, en), u"Nguyễn Thị Hoa"_qs);
    }

    // The bus: a task created for the shown ticket goes on top, one for another ticket
    // does not; an updated task replaces its row, the list's callback told first.
    void busCreatedAndUpdated() {
        TaskWorld w;
        const qint64 ticket = testing::kFirstTicketId;
        QList<qint64> told;
        auto* list = w.open({.ticket = ticketOf(ticket),
                             .onUpdateSuccess = [&](const core::Task& t) { told << t.id; }});
        QTRY_VERIFY_WITH_TIMEOUT(settled(list) && list->model().size() > 0, kWait);
        const int before = list->model().size();
        w.app.add(core::CreateTask{ticket + 1, taskOf(8001, "Khác")});
        w.app.add(core::CreateTask{ticket, taskOf(8002, "Mới tạo")});
        QTRY_COMPARE_WITH_TIMEOUT(list->model().size(), before + 1, kWait);
        QCOMPARE(list->model().at(0).id, qint64(8002));
        core::Task changed = taskOf(8002, "Mới tạo");
        changed.info.status.id = 5;
        w.app.add(core::UpdateTaskInfo{changed});
        QTRY_COMPARE_WITH_TIMEOUT(list->model().at(0).info.status.id, qint64(5), kWait);
        QCOMPARE(told, QList<qint64>{8002});
    }

    // Screenshots of the list in both languages (looked at by hand).
    void screenshots() {
        for (const auto language : {user_interface::Language::vi, user_interface::Language::en}) {
            TaskWorld w;
            w.me = 2;
            auto* list = w.open({.showCreatingButton = true}, language);
            QTRY_VERIFY_WITH_TIMEOUT(list->model().size() >= testing::kTaskPage, kWait);
            QTest::qWait(100);
            QVERIFY(list->addButton() && list->addButton()->isVisible());
            const QString path = ::testing::shotPath(
                QStringLiteral("task_list_%1.png")
                    .arg(language == user_interface::Language::vi ? u"vi"_qs : u"en"_qs));
            QVERIFY(w.host.grab().save(path));
        }
    }

    // Processing: the minutes worked go only with the completed status, as a whole
    // number; other text is refused with the field marked; nothing changed sends nothing.
    void processing_data() {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("solution");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("duration");  // as sent
        QTest::newRow("completed with minutes")
            << qint64(1) << qint64(5) << u" 45 "_qs << "" << true << "45";
        QTest::newRow("completed without minutes") << qint64(1) << qint64(5) << ""
                                                   << "" << false << "";
        QTest::newRow("minutes as text") << qint64(1) << qint64(5) << "nửa giờ"
                                         << "" << false << "";
        QTest::newRow("negative minutes") << qint64(1) << qint64(5) << "-3"
                                          << "" << false << "";
        QTest::newRow("already completed, minutes again") << qint64(5) << qint64(5) << "10"
                                                          << "" << true << "10";
        QTest::newRow("same status, nothing else") << qint64(3) << qint64(3) << ""
                                                   << "" << false << "";
        QTest::newRow("same status with a solution, minutes typed: not sent")
            << qint64(3) << qint64(3) << "20"
            << "Đã gọi khách" << true << "";
        QTest::newRow("no status") << qint64(-1) << qint64(-1) << ""
                                   << "x" << false << "";
    }
    void processing() {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QString, minutes);
        QFETCH(QString, solution);
        QFETCH(bool, sent);
        QFETCH(QString, duration);
        TaskWorld w;
        core::Task task = taskOf(testing::kFirstTaskId, "Gọi lại khách");
        task.info.status.id = from;
        bool closed = false;
        QList<qint64> announced;
        w.app.listen(&w.host, [&](const core::AppState& s) {
            if (const auto* u = std::get_if<core::TaskInfoUpdated>(&s)) announced << u->task.id;
        });
        auto* form = new TaskUpdating(
            {.repository = &w.repository, .app = &w.app, .onClose = [&] { closed = true; }}, task,
            &w.host);
        w.host.resize(480, 800);
        form->resize(w.host.size());
        w.host.show();
        form->show();
        QTest::qWait(20);  // the field reports its first value after its first frame
        if (to != from) form->statusField()->params().onSelect(QVariant(to));
        QTest::qWait(20);
        QCOMPARE(form->chosenStatus(), to);
        form->durationField()->params().onChanged(minutes);
        form->solutionField()->params().onChanged(solution);
        form->startUpdating();
        const QString path = u"/apiv2/v2/task/process"_qs;
        if (!sent) {
            QTest::qWait(50);
            QCOMPARE(w.world.backend().requestsTo(path).size(), 0);
            QCOMPARE(form->validating(), from == to && to != 5 && to != -1 ? false : true);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(closed, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(announced, QList<qint64>{task.id}, kWait);
        const QByteArray body = w.world.backend().requestsTo(path).first().body;
        QVERIFY(body.contains("name=\"duration\"\r\n\r\n" + duration.toUtf8() + "\r\n"));
        QVERIFY(body.contains("name=\"id_status\"\r\n\r\n" + QByteArray::number(to) + "\r\n"));
    }

    // The minutes field takes digits only, typed or pasted.
    void minutesTakeDigitsOnly() {
        TaskWorld w;
        core::Task task = taskOf(testing::kFirstTaskId, "Gọi lại khách");
        task.info.status.id = 5;
        auto* form = new TaskUpdating({.repository = &w.repository, .app = &w.app}, task, &w.host);
        w.host.resize(480, 800);
        form->resize(w.host.size());
        w.host.show();
        QTRY_COMPARE(form->chosenStatus(), qint64(5));
        auto* line = qobject_cast<QLineEdit*>(form->durationField()->input());
        QVERIFY(line);
        QTRY_VERIFY(line->isEnabled());
        QTest::keyClicks(line, QStringLiteral("abc30"));
        QCOMPARE(line->text(), QStringLiteral("30"));
        line->insert(QStringLiteral("1.5"));
        QCOMPARE(line->text(), QStringLiteral("30"));
    }

    // Under another status the minutes take no typing, and a note under them names the
    // status (by the list's name) that opens them; with that status they take typing and
    // the note goes.
    void minutesSayWhenTheyOpen_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("note");
        QTest::newRow("vi") << int(user_interface::Language::vi)
                            << u"Chỉ nhập được thời lượng khi trạng thái là \"Hoàn thành\""_qs;
        QTest::newRow("en") << int(user_interface::Language::en)
                            << u"The minutes can be entered only with the status \"Hoàn thành\""_qs;
    }
    void minutesSayWhenTheyOpen() {
        QFETCH(int, language);
        QFETCH(QString, note);
        TaskWorld w;
        user_interface::pinLanguage(&w.host, user_interface::Language(language));
        TaskItemsBloc items(w.repository);
        items.add(GetTaskItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(items.is<TaskItemsLoaded>(), kWait);
        core::Task task = taskOf(testing::kFirstTaskId, "Gọi lại khách");
        task.info.status.id = 3;
        auto* form = new TaskUpdating({.repository = &w.repository, .items = &items, .app = &w.app},
                                      task, &w.host);
        w.host.resize(800, 600);
        form->resize(w.host.size());
        w.host.show();
        // Past the first frame, when the fields have reported their first values.
        QVERIFY(QTest::qWaitForWindowExposed(&w.host));
        QCOMPARE(form->chosenStatus(), qint64(3));
        QPointer<QLineEdit> line = qobject_cast<QLineEdit*>(form->durationField()->input());
        QVERIFY(line);
        QTest::keyClicks(line, QStringLiteral("30"));
        QCOMPARE(line->text(), QString());
        QVERIFY(form->durationNote()->isVisibleTo(form));
        QCOMPARE(form->durationNote()->text(), note);
        w.host.grab().save(::testing::shotPath(u"task-minutes-%1.png"_qs.arg(language)));
        // Picked in the drop-down, as the agent does.
        auto* statuses = form->statusField()->findChild<QComboBox*>(QStringLiteral("dropDown"));
        QVERIFY(statuses);
        const int completed = statuses->findData(QVariant(qint64(5)));
        QVERIFY(completed >= 0);
        statuses->setCurrentIndex(completed);
        Q_EMIT statuses->activated(completed);
        // The field is built again, editable.
        QTRY_VERIFY((line = qobject_cast<QLineEdit*>(form->durationField()->input())) &&
                    !line->isReadOnly());
        QVERIFY(!form->durationNote()->isVisibleTo(form));
        QTest::keyClicks(line, QStringLiteral("30"));
        QCOMPARE(line->text(), QStringLiteral("30"));
    }

    // A form closed while its request runs still announces the update.
    void processingClosedWhileSending() {
        TaskWorld w;
        w.world.backend().routeHandler(
            "POST", u"/apiv2/v2/task/process"_qs, [](const testing::RecordedRequest&) {
                testing::FakeReply r = testing::FakeReply::json(
                    R"({"data":{"id":95001,"info":{"status":{"id_status":5}}}})");
                r.delayMs = 300;
                return r;
            });
        QList<qint64> announced;
        w.app.listen(&w.host, [&](const core::AppState& s) {
            if (const auto* u = std::get_if<core::TaskInfoUpdated>(&s)) announced << u->task.id;
        });
        core::Task task = taskOf(95001, "Gọi lại khách");
        auto* form = new TaskUpdating({.repository = &w.repository, .app = &w.app}, task, &w.host);
        form->solutionField()->params().onChanged(u"Đã xong"_qs);
        form->startUpdating();
        QVERIFY(form->busy());
        delete form;
        QTRY_COMPARE_WITH_TIMEOUT(announced, QList<qint64>{95001}, kWait);
    }

    // The detail follows updates of its own task only; the status chip opens the
    // processing form only with the right.
    void detailFollowsTheBus() {
        TaskWorld w;
        core::Task task = taskOf(7001, "Gọi lại khách");
        task.info.isOvertime = true;
        QStringList opened;
        auto* detail = new TaskInformation(
            {.app = &w.app,
             .permissions = [&] { return w.can; },
             .showUpdating = [&](QWidget*,
                                 const core::Task& t) { opened << QString::number(t.id); }},
            task, &w.host);
        w.host.resize(480, 900);
        detail->resize(w.host.size());
        w.host.show();
        detail->show();
        QVERIFY(detail->overtimeBadge());
        QVERIFY(!detail->solutionBlock());
        // The times carry the kit's clock and timer icons.
        const auto icons = detail->findChildren<QLabel*>(u"timeIcon"_qs);
        QCOMPARE(icons.size(), 2);
        for (auto* icon : icons) QVERIFY(!icon->pixmap().isNull());
        core::Task other = taskOf(7002, "Khác");
        w.app.add(core::UpdateTaskInfo{other});
        core::Task done = task;
        done.info.status = {5, u"Hoàn thành"_qs, {}};
        done.info.solution = u"<p>Đã gọi</p>"_qs;
        w.app.add(core::UpdateTaskInfo{done});
        QTRY_COMPARE_WITH_TIMEOUT(detail->shown().info.status.id, qint64(5), kWait);
        QCOMPARE(detail->statusLabel()->text(), u"Hoàn thành"_qs);
        QVERIFY(detail->solutionBlock());
        QTest::mouseClick(detail->statusChip(), Qt::LeftButton);
        w.can = {};
        QTest::mouseClick(detail->statusChip(), Qt::LeftButton);
        QCOMPARE(opened, QStringList{u"7001"_qs});
        QVERIFY(w.host.grab().save(::testing::shotPath(u"task_detail_vi.png"_qs)));
    }

    // The calendar against the demo entries: the four views paint, a tap on one entry
    // opens its task, a tap on a busy day the day's entries; an empty answer for the
    // loaded range shows empty.
    void calendarViewsAndTaps() {
        TaskWorld w;
        QStringList opened;
        auto* screen = new MyTaskCalendar(
            {.repository = &w.repository,
             .app = &w.app,
             .openTask = [&](QWidget*, qint64 id) { opened << u"task "_qs + QString::number(id); },
             .openDay =
                 [&](QWidget*, QDate, std::vector<TaskCalendar> day) {
                     opened << u"day "_qs + QString::number(day.size());
                 }},
            &w.host);
        w.host.resize(480, 900);
        screen->resize(w.host.size());
        w.host.show();
        screen->show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && !screen->entries().empty(), kWait);
        auto* view = screen->calendar();
        const char* names[] = {"schedule", "month", "week", "day"};
        QDate busiest = view->first();
        for (QDate d = view->first(); d <= view->last(); d = d.addDays(1))
            if (view->entriesOn(d).size() > view->entriesOn(busiest).size()) busiest = d;
        for (int v = 0; v < 4; ++v) {
            view->setView(TaskCalendarView::View(v));
            view->setDisplayDate(QDateTime(busiest, QTime(7, 0)));
            QVERIFY(w.host.grab().save(::testing::shotPath(
                QStringLiteral("task_calendar_%1.png").arg(QLatin1String(names[v])))));
        }
        // One entry tapped in the schedule opens its task; a busy day tapped in the month
        // opens the day's entries.
        const auto tapWhere = [&](auto wanted) {
            for (int y = TaskCalendarView::kHeader + 5; y < view->height(); y += 7)
                for (int x = 5; x < view->width(); x += 20) {
                    const auto hit = view->hitAt({x, y});
                    if (wanted(hit)) {
                        QTest::mouseClick(view, Qt::LeftButton, {}, {x, y});
                        return hit;
                    }
                }
            return TaskCalendarView::Hit{};
        };
        view->setView(TaskCalendarView::View::schedule);
        const auto single = tapWhere([](const auto& h) { return h.entries.size() == 1; });
        view->setView(TaskCalendarView::View::month);
        const auto busy = tapWhere([](const auto& h) { return h.entries.size() > 1; });
        QVERIFY(!single.entries.isEmpty() && !busy.entries.isEmpty());
        QCOMPARE(opened,
                 (QStringList{
                     u"task "_qs + QString::number(
                                       view->source().entries()[std::size_t(single.entries[0])].id),
                     u"day "_qs + QString::number(busy.entries.size())}));
        // An empty answer for the range empties the calendar.
        w.world.backend().routeHandler("POST", u"/apiv2/v2/task/calendar"_qs,
                                       [](const testing::RecordedRequest&) {
                                           return testing::FakeReply::json(R"({"data":[]})");
                                       });
        screen->load();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->entries().empty(), kWait);
        QCOMPARE(view->source().count(), 0);
    }

    // After opening on today, a range the agent loads keeps the date the agent reads; a
    // date chosen in the filter clears back to the loaded one; closing the calendar keeps
    // what it shows, the updates it took in included, for its next opening.
    void calendarKeepsThePlaceAndItsCache() {
        QTemporaryDir home;
        testing::useHomeBelow(home.path());
        TaskWorld w;
        TaskCalendarCacheBloc cache;
        auto* screen = new MyTaskCalendar(
            {.repository = &w.repository, .cache = &cache, .app = &w.app}, &w.host);
        w.host.resize(480, 900);
        screen->resize(w.host.size());
        w.host.show();
        screen->show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && !screen->entries().empty(), kWait);
        QCOMPARE(screen->calendar()->displayDate(), QDate::currentDate());
        const QDate read = QDate::currentDate().addDays(-3);
        screen->calendar()->setDisplayDate(QDateTime(read, QTime(9, 0)));
        const QDate loadedStart = screen->calendar()->first();
        screen->chooseRange(QDate::currentDate().addDays(-20), QDate::currentDate());
        screen->load();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && !screen->applyButton()->isVisible(), kWait);
        QCOMPARE(screen->calendar()->displayDate(), read);

        const QString loadedLabel = screen->startButton()->params().label;
        screen->chooseRange(QDate::currentDate().addDays(-40), QDate::currentDate());
        QTRY_VERIFY(screen->applyButton()->isVisible() && screen->clearStartButton()->isVisible());
        QVERIFY(!screen->clearFinishButton()->isVisible());
        QTest::mouseClick(screen->clearStartButton(), Qt::LeftButton, {},
                          screen->clearStartButton()->rect().center());
        QTRY_COMPARE(screen->startButton()->params().label, loadedLabel);
        QVERIFY(!screen->applyButton()->isVisible() && !screen->clearStartButton()->isVisible());
        QVERIFY(loadedStart.isValid());

        core::Task task;
        task.id = screen->entries().front().id;
        task.info.name = u"Gọi lại khách hàng lúc 16h"_qs;
        w.app.add(core::UpdateTaskInfo{task});
        QTRY_COMPARE(screen->entries().front().name, task.info.name);
        delete screen;
        QTRY_VERIFY(!cache.data().tasks.empty() &&
                    cache.data().tasks.front().name == task.info.name);
    }

    // The calendar's page frame: the title by language, the "+" only with the right to
    // create tasks (opening the creation sheet), the check button only for another
    // range (and gone while it loads), and the back button closing the page.
    void calendarFrame_data() {
        QTest::addColumn<user_interface::Language>("language");
        QTest::addColumn<bool>("mayCreate");
        QTest::addColumn<QString>("title");
        QTest::newRow("vi, may create")
            << user_interface::Language::vi << true << u"Lịch công việc"_qs;
        QTest::newRow("en, may not create")
            << user_interface::Language::en << false << u"Task schedule"_qs;
    }
    void calendarFrame() {
        QFETCH(user_interface::Language, language);
        QFETCH(bool, mayCreate);
        QFETCH(QString, title);
        ThisMorning morning;
        foundation::ScopedClock pinned(morning);
        TaskWorld w;
        if (!mayCreate) w.can.createTask = false;
        user_interface::pinLanguage(&w.host, language);
        auto* nav = new foundation::Navigator(&w.host);
        w.host.resize(480, 900);
        nav->resize(w.host.size());
        nav->push(new foundation::PageRoute(new QLabel(u"home"_qs), {u"home"_qs}));
        QStringList created;
        auto* screen =
            new MyTaskCalendar({.repository = &w.repository,
                                .app = &w.app,
                                .permissions = [&] { return w.can; },
                                .showCreating = [&](QWidget* at) { created << at->objectName(); }},
                               nav);
        nav->push(new user_interface::PageTransition(
            screen, user_interface::PageTransitionType::slideToLeft, {u"calendar"_qs}));
        w.host.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && !screen->entries().empty(), kWait);
        auto* frame = screen->frame();
        QTRY_VERIFY_WITH_TIMEOUT(frame->titleLabel() && frame->backButton(), kWait);
        QCOMPARE(static_cast<QLabel*>(frame->titleLabel())->text(), title);
        QVERIFY(!screen->applyButton()->isVisible());
        QCOMPARE(bool(screen->addButton()), mayCreate);
        if (mayCreate) {
            QVERIFY(screen->addButton()->isVisible());
            QTest::mouseClick(screen->addButton(), Qt::LeftButton, {},
                              screen->addButton()->rect().center());
            QCOMPARE(created, QStringList{u"MyTaskCalendar"_qs});
        }
        // Another range shows the check button; pressing it loads that range. It starts on
        // the first of a month: the request reaches back to the Sunday before, the view
        // does not reach before the range.
        const QDate lastMonth = morning.now().date().addMonths(-1);
        const QDate start(lastMonth.year(), lastMonth.month(), 1);
        screen->chooseRange(start, morning.now().date());
        QVERIFY(screen->startButton()->params().label.endsWith(start.toString(u"dd/MM/yyyy"_qs)));
        QTRY_VERIFY_WITH_TIMEOUT(screen->applyButton()->isVisible(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(screen->mapTo(&w.host, QPoint()), QPoint(), kWait);
        QVERIFY(w.host.grab().save(::testing::shotPath(
            u"task_calendar_frame_%1.png"_qs.arg(mayCreate ? u"vi"_qs : u"en"_qs))));
        QTest::mouseClick(screen->applyButton(), Qt::LeftButton, {},
                          screen->applyButton()->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && !screen->applyButton()->isVisible(), kWait);
        QCOMPARE(screen->calendar()->first(), start);
        QCOMPARE(screen->calendar()->last(), morning.now().date());
        QTest::mouseClick(frame->backButton(), Qt::LeftButton, {},
                          frame->backButton()->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(nav->routeNames(), QStringList{u"home"_qs}, kWait);
    }

    // The day list's summary counts the completed entries and their minutes.
    void daySummary_data() {
        QTest::addColumn<QList<qint64>>("statuses");
        QTest::addColumn<QList<qint64>>("minutes");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("vi");
        QTest::newRow("none completed") << QList<qint64>{1, 3} << QList<qint64>{10, 20}
                                        << "Completed 0 tasks in 0 hours 0 minutes"
                                        << "Đã hoàn thành 0 công việc trong 0 giờ 0 phút";
        QTest::newRow("two of 30 and 45") << QList<qint64>{5, 5, 1} << QList<qint64>{30, 45, 99}
                                          << "Completed 2 tasks in 1 hour 15 minutes"
                                          << "Đã hoàn thành 2 công việc trong 1 giờ 15 phút";
        QTest::newRow("one of 60")
            << QList<qint64>{5} << QList<qint64>{60} << "Completed 1 task in 1 hour 0 minutes"
            << "Đã hoàn thành 1 công việc trong 1 giờ 0 phút";
    }
    void daySummary() {
        QFETCH(QList<qint64>, statuses);
        QFETCH(QList<qint64>, minutes);
        QFETCH(QString, en);
        QFETCH(QString, vi);
        std::vector<TaskCalendar> entries;
        for (int i = 0; i < statuses.size(); ++i) {
            TaskCalendar e;
            e.id = i;
            e.status = statuses[i];
            e.taskDuration = minutes[i];
            entries.push_back(e);
        }
        QCOMPARE(dayListSummary(entries, false).text(), en);
        QCOMPARE(dayListSummary(entries, true).text(), vi);
    }

    // The day list: a completed update turns its row and the summary; a row opens its task.
    void dayListFollowsUpdates() {
        ThisMorning morning;
        foundation::ScopedClock pinned(morning);
        TaskWorld w;
        user_interface::pinLanguage(&w.host, user_interface::Language::en);
        const QDateTime at(morning.now().date(), QTime(9, 0));
        std::vector<TaskCalendar> entries;
        for (qint64 id : {501, 502}) {
            TaskCalendar e;
            e.id = id;
            e.name = u"Gọi lại khách"_qs;
            e.status = 1;
            e.startAtTimestamp = at.toSecsSinceEpoch();
            e.deadlineTimestamp = at.addSecs(3600).toSecsSinceEpoch();
            entries.push_back(e);
        }
        QList<qint64> opened;
        auto* day = new TasksCalendar(
            {.app = &w.app, .openTask = [&](QWidget*, qint64 id) { opened << id; }}, entries,
            morning.now().date(), &w.host);
        w.host.resize(480, 500);
        day->resize(w.host.size());
        w.host.show();
        day->show();
        QCOMPARE(day->dayLabel()->text(), u"Today"_qs);
        // Italic, the count and the time in bold.
        QCOMPARE(day->summaryLabel()->text(),
                 u"<i>Completed<b> 0 tasks </b>in<b> 0 hours 0 minutes</b></i>"_qs);
        core::Task done;
        done.id = 502;
        done.info.name = u"Gọi lại khách"_qs;
        done.info.status.id = 5;
        done.taskDuration = 45;
        done.time.startAtTimestamp = at.toSecsSinceEpoch();
        done.time.deadlineTimestamp = at.addDays(2).toSecsSinceEpoch();
        w.app.add(core::UpdateTaskInfo{done});
        QTRY_COMPARE_WITH_TIMEOUT(day->summaryLabel()->text(),
                                  u"<i>Completed<b> 1 task </b>in<b> 0 hours 45 minutes</b></i>"_qs,
                                  kWait);
        QCOMPARE(day->entries()[1].deadlineTimestamp, at.addDays(2).toSecsSinceEpoch());
        QTest::qWait(20);
        QTest::mouseClick(day->rows().at(1), Qt::LeftButton);
        QCOMPARE(opened, QList<qint64>{502});
        QVERIFY(w.host.grab().save(::testing::shotPath(u"task_day_en.png"_qs)));
    }

    // The to-do box pages to the end as it scrolls; a failed further page keeps its rows
    // and says so with Retry, which asks again; one row open at a time.
    void todoBoxPagesAndFails() {
        TaskWorld w;
        ToDoRepositoryImp repository(core::ApiSource{w.world.http()});
        TodoBloc bloc(repository);
        const QString path = u"/apiv2/v2/to-do/index"_qs;
        int calls = 0;
        w.world.backend().routeHandler("GET", path, [&calls](const testing::RecordedRequest& r) {
            ++calls;
            const int page = r.query.queryItemValue(u"page"_qs).toInt();
            if (calls == 2) return testing::FakeReply::json(R"({"message":"lỗi"})", 500);
            QByteArray items;
            for (int i = 0; i < 20; ++i)
                items += (i ? "," : "") + QByteArray(R"({"id_todo":)") +
                         QByteArray::number(page * 20 + i) +
                         R"(,"content":"Gọi lại khách","object_type":"Phiếu yêu cầu"})";
            // The last page comes without `meta`, which ends the paging.
            if (page == 1) return testing::FakeReply::json("{\"data\":[" + items + "]}");
            return testing::FakeReply::json(R"({"meta":{"next":2},"data":[)" + items + "]}");
        });
        user_interface::pinLanguage(&w.host, user_interface::Language::en);
        auto* box = new TodoListScreen(bloc, &w.host);
        w.host.resize(480, 900);
        box->resize(480, 600);
        w.host.show();
        box->show();
        QTRY_COMPARE_WITH_TIMEOUT(box->rowCount(), 20, kWait);
        auto* bar = box->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_VERIFY_WITH_TIMEOUT(box->errorView()->isHidden() && bloc.is<TodoError>(), kWait);
        QCOMPARE(box->rowCount(), 20);
        auto* retry = box->findChild<QPushButton*>(u"TodoMoreRetry"_qs);
        QVERIFY(retry && retry->isVisible());
        retry->click();
        QTRY_COMPARE_WITH_TIMEOUT(box->rowCount(), 40, kWait);
        QVERIFY(bloc.data().hasReachedMax);
        bar->setValue(bar->maximum());
        QTest::qWait(50);
        QCOMPARE(calls, 3);
        const QStringList pages = [&] {
            QStringList out;
            for (const auto& r : w.world.backend().requestsTo(path))
                out << r.query.queryItemValue(u"page"_qs);
            return out;
        }();
        QCOMPARE(pages, (QStringList{u"0"_qs, u"1"_qs, u"1"_qs}));
        // One row open at a time; tapping the open row closes it.
        QTest::mouseClick(box->row(0)->typeChip(), Qt::LeftButton);
        QTest::mouseClick(box->row(1)->typeChip(), Qt::LeftButton);
        QCOMPARE(box->expandedIndex(), std::optional<int>(1));
        QVERIFY(!box->row(0)->expandedPart() && box->row(1)->expandedPart());
        QTest::qWait(30);
        bar->setValue(0);
        QVERIFY(w.host.grab().save(::testing::shotPath(u"todo_box_en.png"_qs)));
        QTest::mouseClick(box->row(1)->typeChip(), Qt::LeftButton);
        QCOMPARE(box->expandedIndex(), std::nullopt);
    }

    // Creation: the ticket (given, or picked), the receiver preselected on the signed-in
    // user, the first priority and group; blanks are no name; the task is announced for
    // its ticket, also when the form closed while the request ran.
    void creating_data() {
        QTest::addColumn<bool>("withTicket");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("closeEarly");
        QTest::addColumn<bool>("sent");
        QTest::newRow("given ticket") << true << u"  Gọi lại khách  "_qs << false << true;
        QTest::newRow("picked ticket, closed while sending")
            << false << u"Gọi lại"_qs << true << true;
        QTest::newRow("blanks for a name") << true << u"   "_qs << false << false;
    }
    void creating() {
        QFETCH(bool, withTicket);
        QFETCH(QString, name);
        QFETCH(bool, closeEarly);
        QFETCH(bool, sent);
        TaskWorld w;
        TaskItemsBloc items(w.repository);
        items.add(GetTaskItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(items.is<TaskItemsLoaded>(), kWait);
        QList<qint64> announcedFor;
        w.app.listen(&w.host, [&](const core::AppState& s) {
            if (const auto* c = std::get_if<core::TaskCreated>(&s)) announcedFor << c->ticketId;
        });
        core::Ticket ticket = ticketOf(testing::kFirstTicketId);
        ticket.customer.id = 7007;
        w.can.createTicket = w.can.listTicket = true;
        bool closed = false;
        auto* form = new TaskCreating(
            {.repository = &w.repository,
             .items = &items,
             .app = &w.app,
             .permissions = [&] { return w.can; },
             .myId = 2002,
             .pickTicket = [&](QWidget*,
                               std::function<void(const core::Ticket&)> done) { done(ticket); },
             .onClose = [&] { closed = true; }},
            {.ticket = withTicket ? std::optional(ticket) : std::nullopt}, &w.host);
        w.host.resize(480, 900);
        form->resize(w.host.size());
        w.host.show();
        form->show();
        QTest::qWait(30);
        if (!withTicket) {
            QVERIFY(form->pickButton()->isVisible());
            form->startCreating();  // no ticket yet: refused
            QVERIFY(form->validating());
            form->pickButton()->click();
            QVERIFY(form->ticketLabel()->text().contains(u"#88001"_qs));
        }
        form->nameField()->params().onChanged(name);
        form->contentField()->params().onChanged(u"Liên hệ khách xác nhận đơn"_qs);
        if (withTicket && sent)
            QVERIFY(w.host.grab().save(::testing::shotPath(u"task_creating_vi.png"_qs)));
        form->startCreating();
        const QString path = u"/apiv2/v2/task/create"_qs;
        if (!sent) {
            QTest::qWait(50);
            QCOMPARE(w.world.backend().requestsTo(path).size(), 0);
            QVERIFY(form->validating());
            return;
        }
        if (closeEarly) delete form;
        QTRY_COMPARE_WITH_TIMEOUT(announcedFor, QList<qint64>{testing::kFirstTicketId}, kWait);
        QCOMPARE(closed, !closeEarly);
        const QByteArray body = w.world.backend().requestsTo(path).first().body;
        for (const QByteArray& field :
             {QByteArray("id_feedback\"\r\n\r\n88001\r\n"),
              QByteArray("id_customer\"\r\n\r\n7007\r\n"),
              QByteArray("id_receiver\"\r\n\r\n2002\r\n"), QByteArray("id_priority\"\r\n\r\n1\r\n"),
              ("name\"\r\n\r\n" + name.trimmed().toUtf8() + "\r\n")})
            QVERIFY2(body.contains(field), field.constData());
        QVERIFY(!body.contains("id_followers[]"));
    }

    // The filter reads back exactly the map it wrote, and counts its entries as the
    // button's badge does; lists go out as the key repeated.
    void filterMapReadBack_data() {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<int>("entries");
        QTest::newRow("empty") << QVariantMap{} << 0;
        QTest::newRow("customer with phone, ticket, lists, dates, overtime")
            << QVariantMap{{u"id_customer"_qs, 7007},
                           {u"customer_name"_qs, u"Nguyễn Văn An"_qs},
                           {u"customer_phone"_qs, u"0901234567"_qs},
                           {u"feedback_related"_qs, 88001},
                           {u"feedback_related_name"_qs, u"Khiếu nại giao hàng"_qs},
                           {u"ids_status"_qs, QVariantList{1, 5}},
                           {u"priority"_qs, QVariantList{3}},
                           {u"time_filter"_qs, u"THIS_MONTH"_qs},
                           {u"complete_from_date"_qs, u"2026-12-01"_qs},
                           {u"work_hour"_qs, 1}}
            << 10;
        QTest::newRow("customer without id or phone keeps its name; standard hours")
            << QVariantMap{{u"customer_name"_qs, u""_qs}, {u"work_hour"_qs, 0}, {u"id_store"_qs, 4}}
            << 3;
    }
    void filterMapReadBack() {
        QFETCH(QVariantMap, map);
        QFETCH(int, entries);
        const QVariantMap again = TaskFilterValues::fromMap(map).toMap();
        QCOMPARE(again.size(), entries);
        QCOMPARE(TaskFilterValues::fromMap(again), TaskFilterValues::fromMap(map));
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            QCOMPARE(again.value(it.key()).toString(), it.value().toString());
        const auto query = taskFilterQuery(again);
        if (map.contains(u"ids_status"_qs))
            QVERIFY(query.encoded().contains("ids_status=1&ids_status=5"));
    }

    // The compact row of a ticket's tasks: chip, owner ("You" for one's own) and name;
    // its chip takes its own tap.
    void compactRow() {
        QWidget host;
        user_interface::pinLanguage(&host, user_interface::Language::en);
        TaskListModel model([](const core::Task& t) { return t.id; });
        core::Task mine = taskOf(7001, "Gọi lại khách hàng xác nhận đơn", 42);
        core::Task other = taskOf(7002, "Kiểm tra kho trước khi giao");
        other.info.status = {5, u"Hoàn thành"_qs, {}};
        model.setItems({mine, other});
        QListView view(&host);
        auto* delegate = new TaskCardDelegate(
            user_interface::Scale::current(),
            []() -> const user_interface::DashboardStrings& {
                return ModuleLocalization::forLanguage(user_interface::Language::en);
            },
            [] { return qint64(42); }, TaskCardDelegate::Form::compact, &view);
        view.setItemDelegate(delegate);
        view.setModel(&model);
        host.resize(420, 120);
        view.resize(host.size());
        host.show();
        const QRect row = view.visualRect(model.index(0, 0));
        const auto l = delegate->layout(row, mine);
        QCOMPARE(delegate->areaAt(row, l.status.center(), mine), TaskCardArea::status);
        QCOMPARE(delegate->areaAt(row, QPoint(row.right() - 10, row.center().y()), mine),
                 TaskCardArea::card);
        QVERIFY(host.grab().save(::testing::shotPath(u"task_compact_en.png"_qs)));
    }

    // Entries at odd times (0, negative, far off, a deadline before the start, an unknown
    // status) paint in every view and answer taps without harm.
    void calendarBadEntries() {
        ThisMorning morning;
        foundation::ScopedClock pinned(morning);
        std::vector<TaskCalendar> entries;
        const qint64 now = morning.now().toSecsSinceEpoch();
        const std::pair<qint64, qint64> times[] = {
            {0, 0}, {-5, -1}, {now, now - 7200}, {253402300800LL * 40, 1}, {now, now + 3600}};
        qint64 id = 1;
        for (const auto& [start, end] : times) {
            TaskCalendar e;
            e.id = id++;
            e.name = u"Lạ"_qs;
            e.startAtTimestamp = start;
            e.deadlineTimestamp = end;
            e.status = 99;
            entries.push_back(e);
        }
        TaskCalendarView view;
        view.resize(480, 800);
        view.setRange(morning.now().date().addMonths(-1), morning.now().date());
        view.setSource(TaskCalendarSource(entries));
        QImage image(view.size(), QImage::Format_ARGB32);
        for (int v = 0; v < 4; ++v) {
            view.setView(TaskCalendarView::View(v));
            view.setDisplayDate(morning.now());
            view.render(&image);
            for (int y = 60; y < 800; y += 50) view.hitAt({240, y});
        }
        QCOMPARE(view.entriesOn(morning.now().date()).size(), 2);
    }

    // An entry late in the day shows whole in the week and day views scrolled to their
    // end: a tap anywhere along its least height finds it.
    void lateEntriesShowWhole_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("week") << int(TaskCalendarView::View::week);
        QTest::newRow("day") << int(TaskCalendarView::View::day);
    }
    void lateEntriesShowWhole() {
        QFETCH(int, view);
        const QDate day = QDate::currentDate();
        TaskCalendar late;
        late.id = 7;
        late.name = u"Chốt sổ cuối ngày"_qs;
        late.startAtTimestamp = QDateTime(day, QTime(23, 50)).toSecsSinceEpoch();
        late.deadlineTimestamp = QDateTime(day, QTime(23, 55)).toSecsSinceEpoch();
        late.status = 1;
        TaskCalendarView calendar;
        calendar.resize(480, 600);
        calendar.setRange(day.addMonths(-1), day);
        calendar.setSource(TaskCalendarSource({late}));
        calendar.setView(TaskCalendarView::View(view));
        calendar.setDisplayDate(QDateTime(day, QTime(23, 0)));
        calendar.scrollBy(100000);
        // The column of the day: the first one in the day view, its weekday in the week.
        const int hours = 52;  // the hour labels' column
        const int columns = view == int(TaskCalendarView::View::week) ? 7 : 1;
        const double width = double(calendar.width() - hours) / columns;
        const int column = columns == 7 ? day.dayOfWeek() % 7 : 0;
        const int x = int(hours + (column + 0.5) * width);
        int rows = 0;
        for (int y = calendar.height() - 1; y > calendar.height() - 40; --y)
            if (calendar.hitAt({x, y}).entries.contains(0)) ++rows;
        QVERIFY2(rows >= 16, qPrintable(QString::number(rows)));
        QImage image(calendar.size(), QImage::Format_ARGB32);
        calendar.render(&image);
        image.save(::testing::shotPath(u"calendar-late-%1.png"_qs.arg(view)));
    }

    // The schedule opens on the shown date's entries; when the range holds none from that
    // date on (the agent's range ends today, the last task was days ago), on its last days.
    void scheduleOpensOnTheShownDate_data() {
        QTest::addColumn<int>("shownDaysBack");
        QTest::addColumn<int>("seenDaysBack");
        QTest::newRow("an entry on the date") << 10 << 10;
        QTest::newRow("nothing from the date on") << 0 << 1;
    }
    void scheduleOpensOnTheShownDate() {
        QFETCH(int, shownDaysBack);
        QFETCH(int, seenDaysBack);
        const QDate today = QDate::currentDate();
        std::vector<TaskCalendar> entries;
        for (int back = 20; back >= 1; --back) {
            TaskCalendar e;
            e.id = back;
            e.name = u"Gọi lại khách"_qs;
            e.startAtTimestamp = QDateTime(today.addDays(-back), QTime(9, 0)).toSecsSinceEpoch();
            e.deadlineTimestamp = e.startAtTimestamp + 3600;
            e.status = 1;
            entries.push_back(e);
        }
        TaskCalendarView calendar;
        calendar.resize(480, 600);
        calendar.setRange(today.addMonths(-2), today);
        calendar.setSource(TaskCalendarSource(entries));
        calendar.setDisplayDate(QDateTime(today.addDays(-shownDaysBack), QTime(7, 0)));
        QVERIFY2(shownDays(calendar).contains(today.addDays(-seenDaysBack)),
                 qPrintable(QString::number(calendar.scrollOffset())));
        // Scrolled back, a later load (a new start, the entries again) keeps that place.
        calendar.scrollBy(-400);
        const QList<QDate> before = shownDays(calendar);
        calendar.setRange(today.addMonths(-2).addDays(7), today);
        calendar.setSource(TaskCalendarSource(entries));
        const QList<QDate> after = shownDays(calendar);
        QCOMPARE(*std::min_element(after.begin(), after.end()),
                 *std::min_element(before.begin(), before.end()));
    }

  private:
    // The days whose entries the schedule shows.
    static QList<QDate> shownDays(const TaskCalendarView& calendar) {
        QSet<QDate> seen;
        for (int y = TaskCalendarView::kHeader; y < calendar.height(); y += 10)
            if (const auto hit = calendar.hitAt({20, y}); hit.date.isValid()) seen.insert(hit.date);
        return seen.values();
    }
    static bool list_shows(Tasks* list, const QString& text) {
        return settled(list) && list->emptyView()->isVisible() && emptyText(list) == text;
    }
};

QTEST_MAIN(TstTaskScreens)
#include "tst_task_screens.moc"
