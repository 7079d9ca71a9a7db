// The task screens opened from the dashboard's scope: each opener of the sheet opener and
// the routes finds what it reads above its context and shows its screen; a calendar entry
// is fetched by id and opened.
#include <QLabel>
#include <QtTest>

#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/screens/task/my_task_calendar.h"
#include "dashboard/presentation/screens/task/task_creating_form.h"
#include "dashboard/presentation/screens/task/task_information.h"
#include "dashboard/presentation/screens/task/task_updating_form.h"
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/list/tasks.h"
#include "dashboard/task_providers.h"
#include "dashboard/task_screens.h"
#include "dashboard/ticket_providers.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "home_world.h"
#include "testing/task_routes.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"

using namespace dashboard;

namespace {
// A navigator over the ticket and task holders of the dashboard's scope, shown.
foundation::Navigator* navigatorWithTasks(HomeWorld& w) {
    auto& scope = foundation::Scope::of(&w.host);
    scope.provide(ticketRepositoryProviders());
    scope.provide(ticketBlocProviders());
    scope.provide(taskRepositoryProviders());
    scope.provide(taskBlocProviders());
    auto* nav = new foundation::Navigator(&w.host);
    w.host.resize(480, 900);
    nav->resize(w.host.size());
    return nav;
}
}  // namespace

class TstTaskOpeners : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void openersShowTheirScreens() {
        HomeWorld w;
        auto* nav = navigatorWithTasks(w);
        w.host.show();

        MyDashboardBottomSheet::showTaskList(nav, {.showCreatingButton = true});
        // The sheet may build its screen once to measure it: the list that stays is the one
        // that loads.
        const auto loaded = [&]() -> Tasks* {
            for (auto* l : nav->findChildren<Tasks*>())
                if (l->model().size() > 0) return l;
            return nullptr;
        };
        QTRY_VERIFY(loaded());
        core::Task task = loaded()->model().at(0);

        MyDashboardBottomSheet::showTaskUpdating(nav, task);
        QTRY_VERIFY(nav->findChild<TaskUpdating*>());
        MyDashboardBottomSheet::showTaskCreating(nav, std::nullopt);
        QTRY_VERIFY(nav->findChild<TaskCreating*>());
        MyDashboardBottomSheet::showDashboardFilter(nav, {}, [](const QVariantMap&) {});
        QTRY_VERIFY(nav->findChild<TaskFilter*>());
        openTaskInformationById(nav, task.id);
        QTRY_VERIFY(nav->findChild<TaskInformation*>());
        QCOMPARE(nav->findChild<TaskInformation*>()->shown().id, task.id);
        openTaskCalendar(nav);
        MyTaskCalendar* calendar = nullptr;
        QTRY_VERIFY((calendar = nav->findChild<MyTaskCalendar*>()));
        QTRY_VERIFY(!calendar->loading() && !calendar->entries().empty());
    }

    // "Tạo công việc" of the home screens and of the ticket detail pushes the form as a
    // titled page (the sheet is the task list's and the calendar's); its back button
    // closes it.
    void taskCreatingOpensAsATitledPage() {
        HomeWorld w;
        auto* nav = navigatorWithTasks(w);
        nav->push(new foundation::PageRoute(new QWidget, {u"home"_qs}));
        w.host.show();
        routes::taskCreating(nav);
        QTRY_COMPARE(nav->depth(), 2);
        auto* form = nav->findChild<TaskCreating*>();
        QVERIFY(form && form->titleBar());
        auto* bar = static_cast<user_interface::AppbarCustom1*>(form->titleBar());
        QCOMPARE(bar->titleLabel()->text(), u"Tạo công việc"_qs);
        QVERIFY(!form->ticket());
        QTRY_VERIFY(bar->backButton()->isVisible());
        QTest::mouseClick(bar->backButton(), Qt::LeftButton, {},
                          bar->backButton()->rect().center());
        QTRY_COMPARE(nav->depth(), 1);
        QTRY_VERIFY(!nav->findChild<TaskCreating*>());  // the page is gone

        core::Ticket ticket;
        ticket.id = 88002;
        openTaskCreatingPage(nav, ticket);
        QTRY_COMPARE(nav->depth(), 2);
        TaskCreating* forTicket = nullptr;
        QTRY_VERIFY((forTicket = nav->findChild<TaskCreating*>()) && forTicket->titleBar());
        QVERIFY(forTicket->ticket());
        QCOMPARE(forTicket->ticket()->id, 88002);
    }
};

QTEST_MAIN(TstTaskOpeners)
#include "tst_task_openers.moc"
