// The ticket screens opened from the dashboard's scope: the providers give the list and
// the detail what they read, and the detail is pushed and refreshed.
#include <QtTest>

#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail.h"
#include "dashboard/presentation/widgets/list/tasks.h"
#include "dashboard/task_providers.h"
#include "dashboard/ticket_providers.h"
#include "dashboard/ticket_screens.h"
#include "foundation/nav/navigator.h"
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
