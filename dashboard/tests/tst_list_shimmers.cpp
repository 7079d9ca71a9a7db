/*
 * Opens five dashboard lists with their replies held back, and checks that each shows its own
 * placeholder card until the rows arrive. A test first wraps the backend's handler with a delay,
 * then puts the providers into the window's scope, and only then opens the screen, whose first
 * request therefore meets the delay. A second test uses the same delay to read the letter drawn on
 * the check-in placeholder.
 */
#include <QListView>
#include <QtTest>

#include "customer_host.h"
#include "dashboard/booking_providers.h"
#include "dashboard/booking_screens.h"
#include "dashboard/campaign_providers.h"
#include "dashboard/contract_providers.h"
#include "dashboard/contract_screens.h"
#include "dashboard/order_providers.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"
#include "dashboard/presentation/screens/order/order_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/campaign_list.h"
#include "dashboard/presentation/widgets/cards/shimmer/card_shimmers.h"
#include "user_interface/presentation/localization/dashboard_strings.h"

using namespace dashboard;
using dashboard_tests::Host;
using user_interface::Language;

namespace {

// Has to outlast the checks made on the placeholder, including the screenshot, yet stay well below
// the five seconds that the QTRY macros wait by default.
constexpr int kHeldMs = 700;

// The first page of `path` answers only after a while, so the placeholder shows first.
void holdFirstPage(testing::FakeBackend& backend, const QString& path) {
    // The path must already have a GET handler, which goes on producing the reply; only the delay
    // is changed. The lambda captures the handler by value because it runs long after this
    // function has returned. The delay applies to every later GET of the path, not just the first.
    const testing::FakeHandler original = backend.handler("GET", path);
    QVERIFY(original);
    backend.routeHandler("GET", path, [original](const testing::RecordedRequest& r) {
        testing::FakeReply reply = original(r);
        reply.delayMs = kHeldMs;
        return reply;
    });
}

// Opens one list of the dashboard in a host of its own.
using Open = std::function<void(Host&)>;

}  // namespace

class TstListShimmers : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Every list shows its own placeholder card, sweeping, while its first page is on
    // its way; when the page lands the cards replace it and the sweep stops.
    void firstPage_data() {
        // Each row carries its own opener as a function, so firstPage can stay the same for all
        // lists. The shimmer column is the object name to look for, and the languages differ
        // between rows so that both are exercised.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shimmer");
        QTest::addColumn<Language>("language");
        QTest::addColumn<Open>("open");
        QTest::newRow("orders") << QStringLiteral("/apiv2/order") << QStringLiteral("OrderShimmer")
                                << Language::vi << Open([](Host& host) {
                                       // Providers go into the scope before the screen is created,
                                       // so they are in place when it looks for them. The rows
                                       // below keep the same order.
                                       foundation::Scope::of(&host.window)
                                           .provide(orderRepositoryProviders())
                                           .provide(orderBlocProviders());
                                       host.push(new OrderList(host.nav),
                                                 QStringLiteral("OrderList"));
                                   });
        QTest::newRow("campaigns")
            << QStringLiteral("/apiv2/campaign") << QStringLiteral("CampaignShimmer")
            << Language::en << Open([](Host& host) {
                   foundation::Scope::of(&host.window)
                       .provide(campaignRepositoryProviders())
                       .provide(campaignBlocProviders());
                   host.push(new CampaignList(host.nav), QStringLiteral("campaigns"));
               });
        QTest::newRow("bookings") << QStringLiteral("/apiv2/v2/booking")
                                  << QStringLiteral("BookingShimmer") << Language::vi
                                  << Open([](Host& host) {
                                         foundation::Scope::of(&host.window)
                                             .provide(bookingRepositoryProviders())
                                             .provide(bookingBlocProviders());
                                         openBookingList(host.nav);
                                     });
        QTest::newRow("contracts")
            << QStringLiteral("/apiv2/v2/contract/index") << QStringLiteral("ContractShimmer")
            << Language::en << Open([](Host& host) {
                   foundation::Scope::of(&host.window)
                       .provide(contractRepositoryProviders())
                       .provide(contractBlocProviders());
                   openContractList(host.nav);
               });
        QTest::newRow("check-ins")
            << QStringLiteral("/apiv2/check-in") << QStringLiteral("CheckInShimmer") << Language::vi
            << Open([](Host& host) {
                   // The check-in list runs on the contract providers; it has no set of its own
                   // here.
                   foundation::Scope::of(&host.window)
                       .provide(contractRepositoryProviders())
                       .provide(contractBlocProviders());
                   openCheckInList(host.nav);
               });
    }
    void firstPage() {
        QFETCH(QString, path);
        QFETCH(QString, shimmer);
        QFETCH(Language, language);
        QFETCH(Open, open);
        Host host({}, language);
        // The delay must be in place before the screen opens, or the first page could land before
        // the placeholder is examined.
        holdFirstPage(host.world.backend(), path);
        open(host);
        DashboardListScreen* screen = nullptr;
        // The macro repeats the assignment until the screen exists, so the pointer is valid in the
        // lines that follow.
        QTRY_VERIFY((screen = host.window.findChild<DashboardListScreen*>()));
        // The type is the common Shimmer base and the name picks the card, so a list showing
        // another list's placeholder fails here.
        auto* card = screen->findChild<user_interface::Shimmer*>(shimmer);
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        QCOMPARE(screen->area(), QStringLiteral("placeholder"));
        QVERIFY(card->isAnimating());
        // It stands at the top of the empty list, a card high, not stretched.
        QVERIFY(card->mapTo(screen, QPoint(0, 0)).y() < screen->height() / 3);
        // A layout that stretched the card over the empty list would give it more height than its
        // size hint.
        QCOMPARE(card->height(), card->sizeHint().height());
        host.shot(QStringLiteral("shimmer-%1.png").arg(shimmer));
        // Rows can appear only after the held reply, about 700 ms on. The card is then polled
        // until hidden, and the sweep must have stopped by that moment, so that no animation runs
        // behind the list.
        QTRY_VERIFY(screen->list()->model()->rowCount() > 0);
        QTRY_VERIFY(!card->isVisible());
        QVERIFY(!card->isAnimating());
        QCOMPARE(screen->area(), QStringLiteral("list"));
    }

    // The check-in placeholder's picture holds the first letter of the screen's title,
    // in the screen's language.
    void checkInLetter_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("vi") << Language::vi;
        QTest::newRow("en") << Language::en;
    }
    void checkInLetter() {
        QFETCH(Language, language);
        Host host({}, language);
        // Holding the reply keeps the placeholder phase long enough for the card to be found and
        // read.
        holdFirstPage(host.world.backend(), QStringLiteral("/apiv2/check-in"));
        foundation::Scope::of(&host.window)
            .provide(contractRepositoryProviders())
            .provide(contractBlocProviders());
        openCheckInList(host.nav);
        CheckInShimmer* card = nullptr;
        QTRY_VERIFY((card = host.window.findChild<CheckInShimmer*>()));
        // The expected letter is derived from the same string table in the row's language, so
        // rewording the title does not break the test. The letter is upper-cased, as the card
        // shows it: a title starting with "c" would give "C".
        const QString title =
            user_interface::DashboardStrings::forLanguage(language).checkIn.left(1).toUpper();
        QCOMPARE(card->letter(), title);
    }
};

// As the class with Q_OBJECT lives in this .cpp file, its moc output has to be included after it.
QTEST_MAIN(TstListShimmers)
#include "tst_list_shimmers.moc"
