// The ticket screens opened from the dashboard's scope: the providers give the list and
// the detail what they read, and the detail is pushed and refreshed.
#include <QtTest>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/presentation/blocs/task_list/task_list_bloc.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail.h"
#include "dashboard/presentation/screens/ticket/ticket_list.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_card_delegate.h"
#include "dashboard/presentation/widgets/list/tasks.h"
#include "dashboard/presentation/widgets/list/tickets.h"
#include "dashboard/task_providers.h"
#include "dashboard/ticket_providers.h"
#include "dashboard/ticket_screens.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "home_world.h"

using namespace dashboard;

class TstTicketOpeners : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void detailAndListOpenOnTheNavigator() {
        HomeWorld w;
        auto& scope = foundation::Scope::of(&w.host);
        scope.provide(ticketRepositoryProviders());
        scope.provide(ticketBlocProviders());
        auto* nav = new foundation::Navigator(&w.host);
        w.host.resize(480, 900);
        nav->resize(w.host.size());
        w.host.show();
        core::Ticket stale;
        stale.id = 88002;
        openTicketDetail(nav, stale);
        TicketDetail* detail = nullptr;
        QTRY_VERIFY((detail = nav->findChild<TicketDetail*>()));
        QTRY_COMPARE(int(detail->ticket().files.size()), 2);

        // From a notification: fetched by id, then shown; an unknown id opens nothing.
        openTicketDetailById(nav, 88003);
        QTRY_COMPARE(nav->findChildren<TicketDetail*>().size(), 2);
        openTicketDetailById(nav, 1);
        QTRY_COMPARE(w.api.backend().requestsTo(u"/apiv2/v2/feedback/info"_qs).size(), 4);
        QTest::qWait(200);
        QCOMPARE(nav->findChildren<TicketDetail*>().size(), 2);

        openTicketList(nav, 5);
        TicketList* list = nullptr;
        QTRY_VERIFY((list = nav->findChild<TicketList*>()));
        QTRY_VERIFY(list->tabCount() > 0);
    }

    // The list as the module wires it: a card's title opens the ticket's detail on the
    // navigator, and what the detail learns of the ticket (updated on the bus) reaches the
    // card at once; the card's task count opens the task sheet of its ticket.
    void cardFollowsItsTicketAndTasks() {
        HomeWorld w;
        auto& scope = foundation::Scope::of(&w.host);
        scope.provide(ticketRepositoryProviders());
        scope.provide(ticketBlocProviders());
        scope.provide(taskRepositoryProviders());
        scope.provide(taskBlocProviders());
        auto* nav = new foundation::Navigator(&w.host);
        w.host.resize(480, 900);
        nav->resize(w.host.size());
        w.host.show();
        auto* list = new TicketList(ticketListDeps(nav), {.isFullPage = true}, nav);
        nav->push(new foundation::PageRoute(list, {QStringLiteral("tickets")}));
        QTRY_VERIFY(list->tabCount() > 2);
        list->tabBar()->setCurrentIndex(2);  // preset 8: the data set's tickets with tasks
        Tickets* tab = list->tabList(2);
        QTRY_VERIFY(tab->model().size() > 0);
        const core::Ticket first = tab->model().at(0);
        QVERIFY(first.tasks.countTotal > 0);
        const auto layout = [tab, &first] {
            return tab->delegate()->layout(tab->view()->visualRect(tab->model().index(0)),
                                           int(first.tasks.data.size()));
        };

        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, layout().title.center());
        TicketDetail* detail = nullptr;
        QTRY_VERIFY((detail = nav->findChild<TicketDetail*>()));
        QCOMPARE(detail->ticket().id, first.id);
        core::Ticket updated = detail->ticket();
        updated.info.name = u"Đã cập nhật từ trang chi tiết"_qs;
        foundation::Scope::of(&w.host).findOrBuild<core::AppBloc>()->add(
            core::UpdateTicketInfo{updated});
        QTRY_COMPARE(tab->model().at(0).info.name, u"Đã cập nhật từ trang chi tiết"_qs);
        nav->pop();
        QTRY_VERIFY(!nav->findChild<TicketDetail*>() ||
                    !nav->findChild<TicketDetail*>()->isVisible());

        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {},
                          QPoint(layout().tasks.center().x(), layout().tasks.top() + 4));
        Tasks* sheet = nullptr;
        QTRY_VERIFY((sheet = w.host.findChild<Tasks*>()) && sheet->isVisible());
        QCOMPARE(sheet->bloc().data().ticketId.value_or(-1), first.id);
    }

    // In the app the dashboard's scope sits below the window (the window holds none): the
    // detail, built before it joins the navigator, still opens with its task tab, from a
    // card and from a notification.
    void detailOpensWhereTheWindowHoldsNoScope() {
        HomeWorld w;
        auto& scope = foundation::Scope::of(&w.host);
        scope.provide(ticketRepositoryProviders());
        scope.provide(ticketBlocProviders());
        scope.provide(taskRepositoryProviders());
        scope.provide(taskBlocProviders());
        QWidget window;
        w.host.setParent(&window);
        const auto detach = qScopeGuard([&w] { w.host.setParent(nullptr); });  // the world owns it
        auto* nav = new foundation::Navigator(&w.host);
        window.resize(480, 900);
        w.host.resize(window.size());
        nav->resize(window.size());
        window.show();
        core::Ticket ticket;
        ticket.id = 88002;
        openTicketDetail(nav, ticket);
        TicketDetail* detail = nullptr;
        QTRY_VERIFY((detail = nav->findChild<TicketDetail*>()));
        QVERIFY(detail->findChild<Tasks*>());
        openTicketDetailById(nav, 88003);
        QTRY_COMPARE(nav->findChildren<TicketDetail*>().size(), 2);
    }
};

QTEST_MAIN(TstTicketOpeners)
#include "tst_ticket_openers.moc"
