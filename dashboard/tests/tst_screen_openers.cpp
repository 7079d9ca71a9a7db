// The openers through which the dashboard's screens open each other: the module's
// providers fill every one with its own screens, and a stand-in provided nearer a screen
// takes the module's place.
#include <QtTest>

#include "dashboard/customer_screens.h"
#include "dashboard/dashboard_module.h"
#include "dashboard/presentation/openers/openers.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/product_screens.h"
#include "dashboard/route_screens.h"
#include "dashboard/sheet_screens.h"
#include "dashboard/ticket_screens.h"
#include "foundation/di/type_name.h"
#include "stand_in_openers.h"

using namespace dashboard;

namespace {

// Whether the opener of kind Opener above `at` is the module's own (of kind Filled).
template <class Opener, class Filled>
void checkFilled(QWidget* at, QStringList& unfilled) {
    Opener* opener = openerOf<Opener>(at);
    if (!opener || !dynamic_cast<Filled*>(opener)) unfilled << foundation::typeName(typeid(Opener));
}

}  // namespace

class TstScreenOpeners : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The home window provides the module's holders; every opener the screens call is
    // among them, filled by the module's screens (one left out fails here, by its name).
    void moduleFillsEveryOpener() {
        QWidget home;
        foundation::Scope::attach(&home)
            .provide(DashboardModule::instance().repositoryProviders())
            .provide(DashboardModule::instance().blocProviders());
        auto* screen = new QWidget(&home);
        QStringList unfilled;
        checkFilled<RouteOpener, RouteScreens>(screen, unfilled);
        checkFilled<SheetOpener, SheetScreens>(screen, unfilled);
        checkFilled<CustomerSheetOpener, CustomerScreens>(screen, unfilled);
        checkFilled<ProductSheetOpener, ProductScreens>(screen, unfilled);
        checkFilled<TicketScreenOpener, TicketScreens>(screen, unfilled);
        QVERIFY2(unfilled.isEmpty(), qPrintable(u"not filled: "_qs + unfilled.join(u", "_qs)));
    }

    // A stand-in provided between the home and a screen is the one the screen's openers
    // reach; without any opener above, nothing opens and nothing fails.
    void standInTakesTheModulesPlace() {
        QWidget home;
        foundation::Scope::attach(&home).provide(DashboardModule::instance().blocProviders());
        auto* tab = new QWidget(&home);
        dashboard_tests::OpenedScreens opened;
        opened.standIn(tab);
        auto* screen = new QWidget(tab);
        routes::functionPage(screen, QStringLiteral("order"));
        routes::ticketList(screen, 5);
        MyDashboardBottomSheet::showTaskList(screen, {});
        openProductList(screen);
        QVERIFY(!showCustomerList(screen, {}));
        QCOMPARE(opened.calls,
                 QStringList({u"functionPage order"_qs, u"ticketList 5"_qs, u"showTaskList"_qs,
                              u"openProductList"_qs, u"showCustomerList"_qs}));

        QWidget alone;
        routes::functionPage(&alone, QStringLiteral("order"));
        MyDashboardBottomSheet::showTaskList(&alone, {});
        QVERIFY(!showCustomerList(&alone, {}));
        QVERIFY(!showCustomerList(nullptr, {}));
        QCOMPARE(opened.calls.size(), 5);
    }
};

QTEST_MAIN(TstScreenOpeners)
#include "tst_screen_openers.moc"
