/*
 * Tests the campaign list against a fake backend, from a card's static text and colour helpers up
 * to the whole screen in a host window. The helper tests call MyCampaign-free static functions,
 * while the screen tests let the list fetch its pages and per-campaign counters, then read the
 * results from the list model, the bloc state and the backend's request log. Fetching is
 * asynchronous, so those checks poll before they compare.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QtTest>

#include "core/base/core_controller.h"
#include "dashboard/campaign_providers.h"
#include "dashboard/presentation/blocs/campaign_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/campaign_list.h"
#include "dashboard/presentation/widgets/campaign/campaign_info_card.h"
#include "dashboard/tests/customer_host.h"
#include "foundation/di/locator.h"
#include "testing/campaign_routes.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"

using namespace dashboard;
using dashboard_tests::Host;

namespace {

// Puts the repository and bloc providers into the window's scope during construction, so they are
// in place before open() pushes the screen.
struct ListHost : Host {
    explicit ListHost(user_interface::Language language = user_interface::Language::vi)
        : Host({}, language) {
        foundation::Scope::of(&window)
            .provide(campaignRepositoryProviders())
            .provide(campaignBlocProviders());
    }
    CampaignList* open() { return push(new CampaignList(nav), QStringLiteral("campaigns")); }
};

// Stands in for the app's controller and records each profile request as "id name", so user 7
// named An becomes "7 An".
struct Profiles : core::CoreController {
    void onViewUserDetail(QWidget*, QString, QString fullName, qint64 userId, QString,
                          QVariant) override {
        opened << QStringLiteral("%1 %2").arg(userId).arg(fullName);
    }
    QStringList opened;
};

// Counts the counter requests logged for one campaign. A request without an id parses as 0, so the
// count is meaningful only for non-zero ids.
int countRequests(const testing::FakeBackend& backend, qint64 id) {
    int n = 0;
    for (const auto& r : backend.requestsTo(QStringLiteral("/apiv2/campaign/count")))
        if (r.query.queryItemValue(QStringLiteral("id")).toLongLong() == id) ++n;
    return n;
}

}  // namespace

class TestCampaignList : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Fixes the default locale so that locale-dependent formatting doesn't vary with the machine
    // running the tests.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void statusColours_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("colour");
        QTest::newRow("2") << 2 << "#f0ad4e";
        QTest::newRow("3") << 3 << "#d9534f";
        QTest::newRow("4") << 4 << "#4caf50";
        QTest::newRow("8") << 8 << "#138d75";
        QTest::newRow("5") << 5 << "#777777";
    }
    void statusColours() {
        QFETCH(int, id);
        QFETCH(QString, colour);
        // QColor::name() returns lowercase "#rrggbb", so the expected values in the table must be
        // lowercase too.
        QCOMPARE(CampaignInfoCard::statusColour(id).name(), colour);
    }

    // A campaign not processed yet (its date 0) shows no processing date, not 01-01-1970.
    void dateTexts() {
        QCOMPARE(CampaignInfoCard::dateText(0), QString());
        QCOMPARE(CampaignInfoCard::dateText(-5), QString());
        // Built in local time; the expected day therefore relies on dateText() converting back in
        // local time as well.
        const qint64 at = QDateTime(QDate(2026, 12, 24), QTime(9, 0)).toSecsSinceEpoch();
        QCOMPARE(CampaignInfoCard::dateText(at), QStringLiteral("24-12-2026"));
    }

    // Counters: dots while they load, the fetched ones, "N/A" for a failure on a
    // campaign without counts, else its own.
    void counterTexts() {
        Campaign c;
        using E = CampaignCounters::Entry;
        QCOMPARE(CampaignInfoCard::counterTexts(c, E{true, false, {}}).first, QString());
        QCOMPARE(CampaignInfoCard::counterTexts(c, E{false, false, Count{3, 9}}),
                 (std::pair<QString, QString>{"3", "9"}));
        // The two halves of "N/A" come back as the pair's two members, in the places the numbers
        // would take.
        QCOMPARE(CampaignInfoCard::counterTexts(c, E{false, true, {}}),
                 (std::pair<QString, QString>{"N", "A"}));
        // A zero first number with a total of 4 still counts as having counts, so the failed fetch
        // falls back to "0" and "4".
        c.count = {0, 4};
        QCOMPARE(CampaignInfoCard::counterTexts(c, E{false, true, {}}),
                 (std::pair<QString, QString>{"0", "4"}));
    }

    // The list opens on page 1; each card asks its counters once and they are patched
    // in; scrolling loads the rest; a search that finds nothing says so.
    void browse() {
        ListHost host;
        host.window.resize(480, 900);
        auto* page = host.open();
        auto* list = page->screen()->list();
        QTRY_COMPARE(list->model()->rowCount(), testing::kOlderCampaignPage);
        const qint64 first = testing::kFirstOlderCampaignId;
        QTRY_COMPARE(countRequests(host.world.backend(), first), 1);
        auto* bloc = foundation::Scope::of(&host.window).findOrBuild<CampaignBloc>();
        // The generic lambda has to compile for every state alternative, so each needs rows.
        // front() needs a non-empty list, hence the wait for the first page above.
        QTRY_VERIFY(std::visit([](const auto& s) { return s.rows.front().count.total > 0; },
                               bloc->state()));
        // The earlier poll stops as soon as it sees one request, so only a fixed wait can reveal a
        // late duplicate.
        QTest::qWait(300);  // the patched cards are drawn again: no second request
        QCOMPARE(countRequests(host.world.backend(), first), 1);
        host.shot(QStringLiteral("dashboard-campaign-list-vi.png"));

        // A tap on the owner's line opens the owner's profile; elsewhere on the card nothing.
        auto profiles = std::make_shared<Profiles>();
        // Registered after the list was opened, so the tap must look the controller up when it
        // happens.
        foundation::Locator::instance().registerSingleton<core::CoreController>(profiles);
        // visualRect() is in viewport coordinates, which is why the clicks go to the viewport. It
        // is taken before any scrolling moves the first card.
        const QRect card = list->visualRect(list->model()->index(0, 0));
        const auto tapAt = [&](int dy) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(card.left() + 60, card.top() + dy));
        };
        const auto s = user_interface::Scale::current();
        // Adds up the scaled heights above the owner's line: 8 + 10 + 20 + 11 + 20 + 10 = 79 units
        // down from the card's top, against 28 for the name line.
        const int owner = int(s.sy(8) + s.sy(10) + s.sy(20) + s.sy(11) + s.sy(20) + s.sy(10));
        tapAt(owner);
        tapAt(int(s.sy(8) + s.sy(10) + s.sy(10)));  // the name line
        // Both taps have been made by now, so a size of 1 also proves that the name line opened
        // nothing.
        QCOMPARE(profiles->opened.size(), 1);
        QVERIFY(profiles->opened.front().endsWith(QStringLiteral("Võ Thanh Hải")));

        // Each poll scrolls to the current end before checking the count, because the maximum
        // grows as pages arrive. The inner parentheses keep the macro from splitting the
        // expression at its comma.
        QTRY_VERIFY_WITH_TIMEOUT(
            (list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum()),
             list->model()->rowCount() == testing::kOlderCampaignCount),
            5000);

        page->screen()->openSearch();
        QCOMPARE(page->screen()->searchField()->input()->placeholderText(),
                 QStringLiteral("Nhập từ khoá tìm kiếm..."));
        page->screen()->submit(QStringLiteral("không có chương trình này"));
        QTRY_COMPARE(page->screen()->area(), QStringLiteral("empty"));
        QCOMPARE(page->screen()->emptyView()->messageLabel()->text(),
                 QStringLiteral("Vui lòng kiểm tra lại thông tin hoặc tạo chiến dịch mới"));
    }

    // A failing counter fetch shows "N/A" on a campaign without counts.
    void failedCounters() {
        ListHost host(user_interface::Language::en);
        // The failing route must be set before open(), since showing the cards starts the counter
        // requests.
        host.world.backend().routeJson("GET", "/apiv2/campaign/count", "{}", 500);
        auto* page = host.open();
        QTRY_COMPARE(page->screen()->list()->model()->rowCount(), testing::kOlderCampaignPage);
        // Nothing is loading before the first request either, so requested() > 0 keeps the wait
        // from passing too early.
        QTRY_VERIFY(page->counters()->requested() > 0 && !page->counters()->anyLoading());
        QVERIFY(page->counters()->entry(testing::kFirstOlderCampaignId).failed);
        host.shot(QStringLiteral("dashboard-campaign-list-en.png"));
    }
};

QTEST_MAIN(TestCampaignList)
#include "tst_campaign_list.moc"
