/*
 * Drives the campaign approval and exception-request pages in a real window against a fake
 * backend, and checks the requests sent, the toasts shown and the page left behind. Every test
 * builds its own CampaignHost, which puts the repositories and blocs in the window's scope, so the
 * pages and the test code share the same holders. Some tests go through the buttons' handlers and
 * the dialog, others call submit() or add events to a bloc directly. Answers come through the
 * event loop, so checks that depend on them poll with the QTRY macros, toastShows() or a ToastLog.
 * Replies are often delayed to leave a call out while the test acts.
 */
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QtTest>

#include "dashboard/campaign_providers.h"
#include "dashboard/dashboard_reset.h"
#include "dashboard/data/repositories/campaign_new_repository_imp.h"
#include "dashboard/presentation/blocs/campaign_approval_bloc.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/campaign_store_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/campaign_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/campaign_page_frame.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/confirm_reopen_campaign_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/transfer_request/confirm_transfer_request_list.h"
#include "dashboard/presentation/widgets/campaign/campaign_dialog.h"
#include "dashboard/tests/customer_host.h"
#include "testing/campaign_routes.h"
#include "testing/dashboard_routes.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/presentation/widgets/customer_summary/summary_cells.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

using namespace dashboard;
using dashboard_tests::Host;
namespace bj = boost::json;

namespace {

// Must stay first of the three: the other two are built from it, and globals of one file are
// initialised in the order they are written.
const QString kOb = QStringLiteral("/apiv2/v2/ob-campaign");
// Calls to this path are counted to tell whether an outcome refetched the campaign list (1) or
// left it alone (0).
const QString kFeed = kOb + QStringLiteral("/index");
const QString kRequests = kOb + QStringLiteral("/get-request-exception-campaign");

// The home window with the campaign holders.
struct CampaignHost : Host {
    // Vietnamese by default, because most tests compare against Vietnamese texts written out in
    // full.
    explicit CampaignHost(user_interface::Language language = user_interface::Language::vi)
        : Host({}, language) {
        // Everything is provided on the window, above all pages, so a bloc that a test fetches
        // with findOrBuild is the one the pushed page listens to.
        auto& scope = foundation::Scope::of(&window);
        scope.provide(campaignRepositoryProviders()).provide(campaignBlocProviders());
        scope.provide(foundation::Provider::of<CampaignNewRepository>(
            [](QWidget*) { return std::make_unique<CampaignNewRepositoryImp>(); }));
        scope.provide(foundation::Provider::of<ConfirmUserRepository>(
            [](QWidget*) { return std::make_unique<ConfirmUserRepositoryImp>(); }));
        // The connectivity is a fixed answer, so the feed does not depend on the network of the
        // machine that runs the tests.
        scope.provide(foundation::Provider::of<CampaignNewBloc>([](QWidget* w) {
            return std::make_unique<CampaignNewBloc>(
                foundation::Scope::of(w).get<CampaignNewRepository>(),
                std::make_shared<core::FixedConnectivity>(true));
        }));
        scope.provide(foundation::Provider::of<GetConfirmUserBloc>([](QWidget* w) {
            return std::make_unique<GetConfirmUserBloc>(
                foundation::Scope::of(w).get<ConfirmUserRepository>());
        }));
    }
    // Presses the button `index` of the dialog on screen.
    bool confirm(int index) {
        // Dialogs open through the event loop, so this polls for up to 3 s until a visible dialog
        // has a button at `index`. Button 0 declines or closes, button 1 accepts. A dialog without
        // that button is waited out, not clicked, and false comes back at the end; callers wrap
        // the call in QVERIFY so that a missing dialog fails there.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000) {
            if (auto* d = dialog(); d && d->button(index)) {
                QTest::mouseClick(d->button(index), Qt::LeftButton);
                return true;
            }
            // qWait runs the event loop; a plain sleep would keep the dialog from ever appearing.
            QTest::qWait(10);
        }
        return false;
    }
    // The dialog on screen (one that is closing does not count).
    CampaignDialog* dialog() const {
        // Walked from the back, so with two visible dialogs the one later in the child list wins.
        // Null when none is visible.
        const auto all = window.findChildren<CampaignDialog*>();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->isVisible()) return *it;
        return nullptr;
    }
};

// Waits up to 5 s for a toast with exactly this text. Toasts with other words are closed on the
// way and are gone for later checks, so call it in the order the toasts are expected. The matching
// toast is left open.
bool toastShows(const QString& text) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        if (auto* card = user_interface::MyToast::current()) {
            if (card->message() == text) return true;
            // Closing the toast in front lets a later one become the current one.
            Q_EMIT card->closeRequested();
        }
        QTest::qWait(20);
    }
    return false;
}

// The view is built from pointer and length, so the body needs no terminating zero. Objects
// compared with the result match whatever the order of their keys, but arrays must match in order,
// and an extra key makes them differ.
bj::object bodyOf(const testing::RecordedRequest& r) {
    return bj::parse(std::string_view(r.body.constData(), std::size_t(r.body.size()))).as_object();
}

// `path` answers "Thành công" only after `delayMs`.
void answerLate(testing::FakeBackend& backend, const QString& path, int delayMs) {
    // The delay is captured by value because the handler runs long after this function has
    // returned.
    backend.routeHandler("POST", path, [delayMs](const testing::RecordedRequest&) {
        auto reply = testing::FakeReply::json(R"({"success":true,"message":"Thành công"})");
        reply.delayMs = delayMs;
        return reply;
    });
}

// Every toast shown from now on, in order (each closed once seen).
struct ToastLog {
    // Use this instead of toastShows() when the number and order of toasts matter. Do not mix the
    // two: the timer here may close a card between two polls of the other.
    QStringList texts;
    QTimer timer;
    // A QPointer turns null when its card is deleted, so a new card that happens to get the same
    // address is still counted.
    QPointer<user_interface::ToastCard> last;
    ToastLog() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* card = user_interface::MyToast::current();
            // A card that is closing can stay current for several ticks; without the comparison it
            // would be logged more than once.
            if (!card || card == last) return;
            last = card;
            texts << card->message();
            Q_EMIT card->closeRequested();
        });
        timer.start(5);
    }
};

// Mirrors how the fake backend numbers stores: ten ids are set aside for each campaign. For
// campaign kFirstCampaignId + 2 and index 1 this gives kFirstStoreId + 21.
qint64 storeId(qint64 campaign, int index) {
    return testing::kFirstStoreId + 10 * (campaign - testing::kFirstCampaignId) + index;
}

}  // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name. Hosts live on the stack of each run, so window, backend and blocs do not carry over
// to the next row.
class TestCampaignApproval : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { user_interface::registerFonts(); }  // and the pictures
    // The current toast belongs to the process and not to a host, so one left open would be read
    // by the next test.
    void cleanup() { user_interface::MyToast::reset(); }

    // The role decides the call; a store manager or supervisor who chooses no store sends
    // an empty list.
    void approvalTable_data() {
        // The flags stand in the order of the page's constructor arguments. Values in each row
        // must follow the order of these columns.
        QTest::addColumn<QList<bool>>("flags");  // manager, store manager, supervisor
        QTest::addColumn<QList<int>>("taps");    // store boxes ticked in order (-1: all)
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<int>>("stores");  // the stores sent, by index
        QTest::newRow("manager") << QList<bool>{true, false, false} << QList<int>{}
                                 << "/set-manager-approval" << QList<int>{};
        // With several flags set the manager's call wins, and no store list goes with it.
        QTest::newRow("manager and supervisor") << QList<bool>{true, false, true} << QList<int>{}
                                                << "/set-manager-approval" << QList<int>{};
        // Indexes 1 and 2 are ticked, then 1 is unticked, which leaves index 2. For this campaign
        // the id sent is kFirstStoreId + 22.
        QTest::newRow("store manager: 2, 3, then not 2")
            << QList<bool>{false, true, false} << QList<int>{1, 2, 1} << "/set-supervisor-approval"
            << QList<int>{2};
        // Tapping "all" with one box already ticked ticks the rest too, so removing index 0 leaves
        // 1, 2 and 3. The row therefore relies on the campaign having four stores.
        QTest::newRow("supervisor: 1, all, then not 1")
            << QList<bool>{false, false, true} << QList<int>{0, -1, 0} << "/set-agent-approval"
            << QList<int>{1, 2, 3};
        QTest::newRow("store manager, nothing chosen")
            << QList<bool>{false, true, false} << QList<int>{} << "/set-supervisor-approval"
            << QList<int>{};
        // The second tap on the "all" box clears every store again, and the call still goes out
        // with an empty list.
        QTest::newRow("supervisor, all then none")
            << QList<bool>{false, false, true} << QList<int>{-1, -1} << "/set-agent-approval"
            << QList<int>{};
    }
    void approvalTable() {
        QFETCH(QList<bool>, flags);
        QFETCH(QList<int>, taps);
        QFETCH(QString, path);
        QFETCH(QList<int>, stores);
        CampaignHost host;
        const qint64 campaign = testing::kFirstCampaignId + 2;
        auto* page =
            host.push(new ConfirmReopenCampaignList(QStringLiteral("Gọi lại khách hàng"), campaign,
                                                    flags[0], flags[1], flags[2], host.nav),
                      QStringLiteral("approval"));
        // item() is null until the page has built its body, so everything below has to wait for
        // it.
        QTRY_VERIFY(page->item());
        auto* item = page->item();
        // Only the manager flag hides the boxes: a manager who is also a supervisor gets none.
        QCOMPARE(item->allBox() != nullptr, !flags[0]);
        QCOMPARE(item->storeBox(0) != nullptr, !flags[0]);
        for (int tap : taps) {
            QCheckBox* box = tap < 0 ? item->allBox() : item->storeBox(tap);
            // Clicked near the left edge, on the tick mark itself. A check box reacts only over
            // its mark and label, so the centre of a wide one could miss.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
        }
        page->onApprove();
        QVERIFY(host.confirm(1));
        QTRY_COMPARE(host.world.backend().requestsTo(kOb + path).size(), 1);
        // For a manager this is the whole body: an ids_store key, even an empty one, would fail
        // the comparison.
        bj::object expected{{"id_campaign", campaign}};
        if (!flags[0]) {
            bj::array ids;
            // The ids are listed in index order, and the array comparison below holds the page to
            // the same order.
            for (int s : stores) ids.emplace_back(storeId(campaign, s));
            expected["ids_store"] = ids;
        }
        QCOMPARE(bodyOf(host.world.backend().requestsTo(kOb + path).front()), expected);
        QVERIFY(toastShows(QStringLiteral("Thành công")));
        QTRY_VERIFY(!host.page<ConfirmReopenCampaignList>());
        QTRY_COMPARE(host.world.backend().requestsTo(kFeed).size(), 1);  // the silent refetch
        // ... and the card no longer offers the step taken.
        auto* feed = foundation::Scope::of(&host.window).findOrBuild<CampaignNewBloc>();
        // Reads the flag for the role that approved, with the manager first as on the page. A
        // campaign absent from the feed counts as still offering the step, so the check cannot
        // pass just because the campaign is missing.
        const auto step = [&] {
            for (const CampaignNew& c : feed->data().campaigns)
                if (c.id == campaign)
                    return flags[0]   ? c.displayApprovalButton.manager_button
                           : flags[1] ? c.displayApprovalButton.store_manager_button
                                      : c.displayApprovalButton.supervisor_button;
            return true;
        };
        // The state is tested first, so the flags are read only once the refetched feed is loaded
        // and not while it is under way.
        QTRY_VERIFY(feed->is<CampaignNewLoaded>() && !step());
    }

    // The approval question's "Không" and "Có" read on their grounds (4.5:1 at least), as
    // painted: "Có" lies on the yellow of the question.
    void approvalButtonsRead() {
        CampaignHost host;
        auto* page = host.push(new ConfirmReopenCampaignList(QStringLiteral("Gọi lại khách hàng"),
                                                             testing::kFirstCampaignId + 2, true,
                                                             false, false, host.nav),
                               QStringLiteral("approval"));
        QTRY_VERIFY(page->item());
        page->onApprove();
        // Both conditions are polled together, because the pointer is dereferenced right after.
        QTRY_VERIFY(host.dialog() && host.dialog()->button(1));
        QCOMPARE(qobject_cast<QToolButton*>(host.dialog()->button(1))->text(),
                 QString::fromUtf8("Có"));
        host.window.grab().save(::testing::shotPath("pelm-approval-question.png"));
        for (int i = 0; i < 2; ++i) {
            QWidget* button = host.dialog()->button(i);
            const QImage shot = button->grab().toImage();
            // most of the button is its ground; its words are what stands out most from it
            std::map<QRgb, int> counts;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y)];
            // The colour with the most pixels is taken as the ground. This holds as long as the
            // words cover less of the button than its background does.
            const QColor ground(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                    return a.second < b.second;
                                })->first);
            // Starts at 1, the contrast of a colour with itself. Smoothed letter edges lie between
            // text and ground, so the largest ratio is that of the fully painted strokes.
            double best = 1;
            for (const auto& [rgb, n] : counts)
                best = std::max(best, user_interface::contrastRatio(QColor(rgb), ground));
            // The message names the button, its ground colour and the ratio reached, so a failure
            // can be understood without opening the picture.
            QVERIFY2(
                best >= 4.5,
                qPrintable(
                    QStringLiteral("button %1 on %2: %3").arg(i).arg(ground.name()).arg(best)));
        }
    }

    // A store manager or supervisor with no store to choose (an empty or failed store
    // list) still approves: the step goes out with no store.
    void approvalWithoutStores_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("supervisor");
        QTest::newRow("empty list, store manager") << false << false;
        QTest::newRow("failed list, supervisor") << true << true;
    }
    void approvalWithoutStores() {
        QFETCH(bool, fails);
        QFETCH(bool, supervisor);
        CampaignHost host;
        // The route is set before the page is pushed, because opening the page is what asks for
        // the stores.
        const QString stores = kOb + QStringLiteral("/get-store-list");
        if (fails)
            host.world.backend().routeJson("GET", stores, R"({"message":"Lỗi"})", 500);
        else
            host.world.backend().routeJson("GET", stores, R"({"data":[]})");
        const qint64 campaign = testing::kFirstCampaignId + 2;
        auto* page =
            host.push(new ConfirmReopenCampaignList(QStringLiteral("Gọi lại khách hàng"), campaign,
                                                    false, !supervisor, supervisor, host.nav),
                      QStringLiteral("approval"));
        QTRY_VERIFY(page->item() && page->item()->isVisible());
        // Both a 500 and an empty list must end in a usable body with zero stores, not in a page
        // that keeps showing progress.
        QCOMPARE(page->item()->storeCount(), 0);
        page->onApprove();
        QVERIFY(host.confirm(1));
        const QString path = kOb + (supervisor ? QStringLiteral("/set-agent-approval")
                                               : QStringLiteral("/set-supervisor-approval"));
        QTRY_COMPARE(host.world.backend().requestsTo(path).size(), 1);
        // The key ids_store is present with an empty array; leaving it out would not match.
        QCOMPARE(bodyOf(host.world.backend().requestsTo(path).front()),
                 (bj::object{{"id_campaign", campaign}, {"ids_store", bj::array{}}}));
        QVERIFY(toastShows(QStringLiteral("Thành công")));
        QTRY_VERIFY(!host.page<ConfirmReopenCampaignList>());
    }

    // A call without an answer says so and leaves the page with its choice; a second
    // "Có" while one call is out sends nothing; a refusal shows the server's words.
    void approvalFailures() {
        CampaignHost host;
        const QString path = kOb + QStringLiteral("/set-supervisor-approval");
        // The 300 ms delay keeps the first call out while the second submit() comes in, and the
        // 500 makes it count as a failure and not as a refusal.
        host.world.backend().routeHandler("POST", path, [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::json(R"({"message":"Lỗi máy chủ"})", 500);
            reply.delayMs = 300;
            return reply;
        });
        auto* page = host.push(
            new ConfirmReopenCampaignList(QStringLiteral("Khuyến mãi Tết"),
                                          testing::kFirstCampaignId, false, true, false, host.nav),
            QStringLiteral("approval"));
        QTRY_VERIFY(page->item());
        page->item()->setStoreChecked(0, true);
        // submit() sends without asking the dialog. No event loop runs between the two calls, so
        // the second one surely comes before any answer to the first.
        page->submit();
        page->submit();
        QTRY_VERIFY(user_interface::MyToast::current());
        QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::fail);
        // The server's own "Lỗi máy chủ" is not shown for a 500: the agent gets the general
        // failure text.
        QCOMPARE(user_interface::MyToast::current()->message(),
                 QStringLiteral("Không thể thực hiện!"));
        QCOMPARE(host.world.backend().requestsTo(path).size(), 1);
        QCOMPARE(host.page<ConfirmReopenCampaignList>(), page);
        QCOMPARE(page->item()->selectedStoreIds(), (std::vector<qint64>{testing::kFirstStoreId}));
        // A failure refetches nothing. The feed is asked again only after an answer, be it a
        // success or the refusal at the end of this test.
        QCOMPARE(host.world.backend().requestsTo(kFeed).size(), 0);
        QVERIFY(!page->submitting());
        QVERIFY(!page->item()->approveButton()->sending());
        QVERIFY(page->item()->storeBox(0)->isEnabled());

        // The server down: the agent is told so, not the failure's technical words.
        host.world.backend().setListening(false);
        // With the backend closed to connections, the general text is followed by the shared
        // no-connection wording. The failure toast from before is still open, and toastShows()
        // closes it on the way.
        page->submit();
        QVERIFY(
            toastShows(QStringLiteral("Không thể thực hiện! ") +
                       user_interface::LocalizationFacade<user_interface::CoreStrings>::forLanguage(
                           user_interface::Language::vi)
                           .noInternetConnection));
        // The page ignores submit() while a call is out, so the next attempt has to wait for this
        // one to end.
        QTRY_VERIFY(!page->submitting());
        host.world.backend().setListening(true);

        // Status 200 with success false is a refusal. Unlike a failure it ends the step: the
        // server's message is shown, the page closes and the feed is refetched.
        host.world.backend().routeJson("POST", path,
                                       R"({"success":false,"message":"Cửa hàng đã được duyệt"})");
        page->submit();
        QVERIFY(toastShows(QStringLiteral("Cửa hàng đã được duyệt")));
        QTRY_VERIFY(!host.page<ConfirmReopenCampaignList>());
        QTRY_COMPARE(host.world.backend().requestsTo(kFeed).size(), 1);
    }

    // A late store list of another campaign is not taken for this one's.
    void storesOfAnotherCampaign() {
        CampaignHost host;
        auto* stores = foundation::Scope::of(&host.window).findOrBuild<CampaignStoreBloc>();
        // Leaves the shared store bloc in its loaded state with the stores of campaign
        // kFirstCampaignId + 4 before the page for another campaign opens.
        stores->add(FetchCampaignStore{testing::kFirstCampaignId + 4});
        QTRY_VERIFY(stores->is<CampaignStoreLoaded>());
        // Now the page's own fetch is slow and returns a single store. The delay makes the
        // progress state observable, and the count of one proves which answer filled the body.
        host.world.backend().routeHandler(
            "GET", kOb + "/get-store-list", [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(R"({"data":[{"id_store":1}]})");
                reply.delayMs = 300;
                return reply;
            });
        auto* page = host.push(
            new ConfirmReopenCampaignList(QStringLiteral("Tri ân"), testing::kFirstCampaignId,
                                          false, false, true, host.nav),
            QStringLiteral("approval"));
        // Checked at once, without waiting: a loaded bloc is not enough, the stores must belong to
        // this page's campaign.
        QVERIFY(page->showsProgress());
        QVERIFY(!page->item());
        QTRY_VERIFY(page->item());
        QCOMPARE(page->item()->checkboxValues().size(), std::size_t(1));
    }

    // Requests are chosen by id: a refresh with the same requests keeps the choice, one
    // with others clears it; only requests on screen are sent.
    void exceptionRequests() {
        CampaignHost host;
        auto* requests = foundation::Scope::of(&host.window).findOrBuild<GetConfirmUserBloc>();
        // The page shows what this bloc holds and does not fetch on opening, so the list is loaded
        // before the page is pushed.
        requests->add(FetchConfirmUserList{});
        QTRY_VERIFY(requests->is<GetConfirmUserLoaded>());
        auto* page = host.push(new ConfirmTransferRequestList(testing::kFirstCampaignId, host.nav),
                               QStringLiteral("requests"));
        auto* item = page->item();
        QCOMPARE(int(item->requests().size()), 2);  // 901, 902; 903 is another campaign's
        QVERIFY(item->approveButton()->isVisibleTo(page));
        // The "all" box follows the rows: dropping one row unticks it, and ticking that row again
        // ticks it. After the last step here only row 0, request 901, is chosen.
        item->setAllChecked(true);
        item->setRequestChecked(0, false);
        QVERIFY(!item->allBox()->isChecked());
        QCOMPARE(item->selectedIds(), (std::vector<qint64>{902}));
        item->setRequestChecked(0, true);
        QVERIFY(item->allBox()->isChecked());
        item->setRequestChecked(1, false);

        requests->add(FetchConfirmUserList{});  // the same requests
        QTRY_VERIFY(requests->is<GetConfirmUserLoaded>());
        // The bloc may still be in its loaded state from the first fetch, so the check above can
        // pass at once. The pause gives the refresh time to reach the rows.
        QTest::qWait(50);
        QCOMPARE(item->selectedIds(), (std::vector<qint64>{901}));
        QVERIFY(item->requestBox(0)->isChecked());

        // 901 is in this list too, but 902 has given way to 904. The choice of 901 is dropped all
        // the same, because the set of requests is no longer the same. Both %1 marks are filled by
        // the one arg() call.
        host.world.backend().routeJson(
            "GET", kRequests,
            QStringLiteral(R"({"data":[{"id_exception":901,"id_campaign":%1,"request_note":"A"},)"
                           R"({"id_exception":904,"id_campaign":%1,"request_note":"<b>B</b>"}]})")
                .arg(testing::kFirstCampaignId)
                .toUtf8());
        requests->add(FetchConfirmUserList{});
        // Waits for the new data itself, since the loaded state alone cannot tell this list from
        // the one before.
        QTRY_COMPARE(item->requests().back().idException, 904);
        QVERIFY(item->selectedIds().empty());
        QVERIFY(!item->requestBox(0)->isChecked());

        // Nothing chosen: the no-data dialog, nothing sent.
        page->onApprove();
        QVERIFY(host.confirm(1));
        // The question had two buttons and this dialog has only button 0. Waiting for button 1 to
        // be absent makes sure that the second dialog is on screen before it is closed.
        QTRY_VERIFY(host.dialog() && !host.dialog()->button(1));  // the no-data dialog
        QVERIFY(host.confirm(0));
        QTRY_VERIFY(!host.dialog());
        QCOMPARE(host.world.backend().requestsTo(kOb + "/approve-request-create-exception").size(),
                 0);

        // Reject with a reason, exactly as typed.
        item->setRequestChecked(1, true);
        page->onReject();
        QTRY_VERIFY(page->noteField());
        // The spaces at both ends are deliberate: the reason must reach the server untrimmed.
        page->noteField()->insertPlainText(QStringLiteral(" Trùng ca trực "));
        QVERIFY(host.confirm(1));
        const QString reject = kOb + "/reject-request-create-exception";
        QTRY_COMPARE(host.world.backend().requestsTo(reject).size(), 1);
        // The decision is sent by request ids and reason alone; the campaign id is not part of the
        // body.
        QCOMPARE(
            bodyOf(host.world.backend().requestsTo(reject).front()),
            (bj::object{{"ids_exception", bj::array{904}}, {"note_reject", " Trùng ca trực "}}));
        QVERIFY(toastShows(QStringLiteral("Thành công")));
        QTRY_VERIFY(!host.page<ConfirmTransferRequestList>());
        QTRY_COMPARE(host.world.backend().requestsTo(kFeed).size(), 1);
    }

    // The approval buttons are a share of the window's width and follow it; a request's
    // note is cut to two lines at the row's width.
    void widthsFollowTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("800") << 800;
        QTest::newRow("1600") << 1600;
    }
    void widthsFollowTheWindow() {
        QFETCH(int, width);
        CampaignHost host;
        auto* reopen = host.push(new ConfirmReopenCampaignList(QStringLiteral("Gọi lại khách hàng"),
                                                               testing::kFirstCampaignId + 2, false,
                                                               true, false, host.nav),
                                 QStringLiteral("approval"));
        QTRY_VERIFY(reopen->item() && reopen->item()->isVisible());
        host.window.resize(width, 860);
        // For 800 this is 360 and for 1600 it is 720. The share is cut to a whole pixel, as the
        // int conversion does here.
        QTRY_COMPARE(reopen->item()->approveButton()->width(), int(width * 0.45));
        host.window.resize(width / 2, 860);
        // The window is halved after the page is shown, so 800 gives 400 and a button of 180. This
        // proves that the width follows a resize and is not fixed on opening.
        QTRY_COMPARE(reopen->item()->approveButton()->width(), int(width / 2 * 0.45));

        auto* requests = foundation::Scope::of(&host.window).findOrBuild<GetConfirmUserBloc>();
        host.world.backend().routeJson(
            "GET", kRequests,
            QStringLiteral(
                R"({"data":[{"id_exception":901,"id_campaign":%1,"request_note":"%2"}]})")
                .arg(testing::kFirstCampaignId)
                .arg(QStringLiteral("Khách xin dời lịch gọi sang tuần sau vì đang đi công tác ")
                         .repeated(12))
                .toUtf8());
        requests->add(FetchConfirmUserList{});
        QTRY_VERIFY(requests->is<GetConfirmUserLoaded>());
        host.window.resize(width, 860);
        auto* page = host.push(new ConfirmTransferRequestList(testing::kFirstCampaignId, host.nav),
                               QStringLiteral("requests"));
        auto* item = page->item();
        // At 800 the two buttons are 320 and 280 wide, at 1600 they are 640 and 560.
        QTRY_COMPARE(item->approveButton()->width(), int(width * 0.40));
        QTRY_COMPARE(item->rejectButton()->width(), int(width * 0.35));
        auto* note =
            item->findChild<user_interface::summary::ClampedText*>(QStringLiteral("RequestNote"));
        QVERIFY(note);
        // The lines are counted only after the note has got its real width; a count taken before
        // layout would describe another cut.
        QTRY_VERIFY(note->width() > width / 2);
        QCOMPARE(note->shownLines().size(), 2);
        // U+2026 is the ellipsis, the sign that the text was cut and did not just happen to end on
        // the second line.
        QVERIFY(note->shownLines().back().endsWith(QChar(0x2026)));
        host.shot(QStringLiteral("exception-requests-%1.png").arg(width));
    }

    // A failing approve says so and stays; a second confirmation meanwhile sends nothing.
    void exceptionFailure() {
        CampaignHost host;
        auto* requests = foundation::Scope::of(&host.window).findOrBuild<GetConfirmUserBloc>();
        requests->add(FetchConfirmUserList{});
        QTRY_VERIFY(requests->is<GetConfirmUserLoaded>());
        const QString approve = kOb + "/approve-request-create-exception";
        // The delay holds the first call open for the second submit(), and the 502 makes it fail.
        host.world.backend().routeHandler("POST", approve, [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::json("{}", 502);
            reply.delayMs = 300;
            return reply;
        });
        auto* page = host.push(new ConfirmTransferRequestList(testing::kFirstCampaignId, host.nav),
                               QStringLiteral("requests"));
        page->item()->setAllChecked(true);
        // The argument picks the decision: true approves, false rejects.
        page->submit(true);
        page->submit(true);
        QTRY_VERIFY(user_interface::MyToast::current());
        QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::fail);
        QCOMPARE(host.world.backend().requestsTo(approve).size(), 1);
        QCOMPARE(host.page<ConfirmTransferRequestList>(), page);
    }

    // One role approval and one decision per campaign at a time (a second is refused
    // while the first is out); other campaigns and the other kind go on; nothing is sent
    // for a store step without stores or a decision without requests; an answer that
    // comes after the sign-out is dropped.
    void holderRules() {
        CampaignHost host;
        auto& scope = foundation::Scope::of(&host.window);
        // No page is open here: events go straight to the bloc, so the rules are shown to be its
        // own and not the buttons'.
        auto* approvals = scope.findOrBuild<CampaignApprovalBloc>();
        auto& backend = host.world.backend();
        const QString manager = kOb + "/set-manager-approval";
        const QString agent = kOb + "/set-agent-approval";
        const QString approve = kOb + "/approve-request-create-exception";
        // With each answer 300 ms away, all four events below are taken while the first call is
        // still out.
        for (const QString& path : {manager, agent, approve}) answerLate(backend, path, 300);
        std::vector<CampaignApprovalState> states;
        // Keeps every state in order, because a refusal may be replaced by the next state before a
        // poll could see it.
        approvals->listen(&host.window,
                          [&](const CampaignApprovalState& st) { states.push_back(st); });
        const auto answered = [&] {
            return std::count_if(states.begin(), states.end(), [](const auto& st) {
                return std::holds_alternative<CampaignApprovalAnswered>(st);
            });
        };
        const qint64 a = testing::kFirstCampaignId, b = a + 4;
        // pendingRequest() gives 0 when nothing is out, so a call that is to be recognised there
        // needs a number of its own from nextRequest().
        const quint64 first = approvals->nextRequest(), second = approvals->nextRequest();
        // Of these four only the second is refused: it has the same campaign and the same kind as
        // the first. The third differs in campaign and the fourth in kind.
        approvals->add(ApproveReopenedCampaign{first, a, CampaignApprovalRole::manager, {}});
        approvals->add(ApproveReopenedCampaign{second, a, CampaignApprovalRole::manager, {}});
        approvals->add(ApproveReopenedCampaign{0, b, CampaignApprovalRole::manager, {}});
        approvals->add(ApproveExceptionRequests{0, a, {902, 901}});
        QTRY_COMPARE(backend.requestsTo(approve).size(), 1);
        // Still the first number: a refused request must not take over the place of the one that
        // is out.
        QCOMPARE(approvals->pendingRequest(CampaignApprovalKind::roleApproval, a), first);
        QVERIFY(std::find(states.begin(), states.end(),
                          CampaignApprovalState(CampaignApprovalRefused{
                              second, a, CampaignApprovalRefusal::alreadySending})) !=
                states.end());
        // Three answers for four events, since the refused one never reached the server.
        QTRY_COMPARE(answered(), 3);
        QCOMPARE(backend.requestsTo(manager).size(), 2);
        // A set, because the two managers' calls may reach the server in either order. A size of 1
        // for each body means that no store list was sent along.
        QSet<qint64> campaigns;
        for (const auto& r : backend.requestsTo(manager)) {
            const bj::object body = bodyOf(r);
            QCOMPARE(body.size(), std::size_t(1));
            campaigns << body.at("id_campaign").as_int64();
        }
        QCOMPARE(campaigns, (QSet<qint64>{a, b}));
        // The ids go out in the order given, 902 before 901, and are not sorted.
        QCOMPARE(bodyOf(backend.requestsTo(approve).front()),
                 (bj::object{{"ids_exception", bj::array{902, 901}}}));
        QCOMPARE(approvals->pendingRequest(CampaignApprovalKind::roleApproval, a), quint64(0));

        approvals->add(RejectExceptionRequests{22, a, {}, QStringLiteral("Trùng lịch")});
        // The four events above led to seven states, among them one refusal and three answers.
        // This refusal is the eighth, at index 7, and carries the request's own number, 22.
        QTRY_COMPARE(states.size(), std::size_t(8));
        QCOMPARE(states[7], CampaignApprovalState(CampaignApprovalRefused{
                                22, a, CampaignApprovalRefusal::nothingChosen}));
        QCOMPARE(backend.requestsTo(kOb + "/reject-request-create-exception").size(), 0);

        approvals->add(
            ApproveReopenedCampaign{23, a, CampaignApprovalRole::supervisor, {7102, 7101}});
        // The reset must come while the call is under way, so the test first waits until the
        // server has the request.
        QTRY_COMPARE(backend.requestsTo(agent).size(), 1);
        QCOMPARE(bodyOf(backend.requestsTo(agent).front()),
                 (bj::object{{"id_campaign", a}, {"ids_store", bj::array{7102, 7101}}}));
        resetDashboard(scope);
        QTRY_VERIFY(approvals->is<CampaignApprovalInitial>());
        QCOMPARE(approvals->pendingRequest(CampaignApprovalKind::roleApproval, a), quint64(0));
        // Longer than the 300 ms delay, so the answer has arrived by the end. The count of answers
        // staying at 3 shows that it changed nothing.
        QTest::qWait(500);  // its answer came meanwhile
        QVERIFY(approvals->is<CampaignApprovalInitial>());
        QCOMPARE(answered(), 3);
    }

    // While a call is out its button shows the dots and takes no tap, the choice is kept
    // as sent, and a second confirmation sends nothing; the answer closes the page.
    void progressWhileOut_data() {
        QTest::addColumn<QString>("page");  // "stores", "approve" or "reject"
        QTest::addColumn<QString>("path");
        QTest::addColumn<user_interface::Language>("language");  // "Thành công" in both
        QTest::newRow("store manager")
            << "stores"
            << "/set-supervisor-approval" << user_interface::Language::vi;
        QTest::newRow("approve requests")
            << "approve"
            << "/approve-request-create-exception" << user_interface::Language::en;
        QTest::newRow("reject requests")
            << "reject"
            << "/reject-request-create-exception" << user_interface::Language::vi;
    }
    void progressWhileOut() {
        QFETCH(QString, page);
        QFETCH(QString, path);
        QFETCH(user_interface::Language, language);
        CampaignHost host(language);
        // 600 ms leaves room for the checks and the picture while the call is still out.
        answerLate(host.world.backend(), kOb + path, 600);
        // The two kinds of page are reduced to these few handles, so the checks below are written
        // once for all three rows. `other` stays null for the store page, which has a single
        // button here.
        ApprovalButton* button = nullptr;
        ApprovalButton* other = nullptr;
        QList<QCheckBox*> boxes;
        std::function<void()> again;
        std::function<bool()> onScreen;
        if (page == "stores") {
            auto* approval =
                host.push(new ConfirmReopenCampaignList(QStringLiteral("Khuyến mãi Tết"),
                                                        testing::kFirstCampaignId + 2, false, true,
                                                        false, host.nav),
                          QStringLiteral("approval"));
            QTRY_VERIFY(approval->item());
            approval->item()->setStoreChecked(1, true);
            approval->onApprove();
            QVERIFY(host.confirm(1));
            button = approval->item()->approveButton();
            // The second entry must be the box that was ticked, since boxes[1] is checked for its
            // mark further down.
            boxes = {approval->item()->allBox(), approval->item()->storeBox(1)};
            again = [approval] { approval->submit(); };
            // Looks the page up anew each time. The answer closes the page, so a kept pointer
            // could not be trusted afterwards.
            onScreen = [&host] { return host.page<ConfirmReopenCampaignList>() != nullptr; };
        } else {
            auto* requests = foundation::Scope::of(&host.window).findOrBuild<GetConfirmUserBloc>();
            requests->add(FetchConfirmUserList{});
            QTRY_VERIFY(requests->is<GetConfirmUserLoaded>());
            auto* list =
                host.push(new ConfirmTransferRequestList(testing::kFirstCampaignId, host.nav),
                          QStringLiteral("requests"));
            list->item()->setRequestChecked(1, true);
            const bool approving = page == "approve";
            approving ? list->onApprove() : list->onReject();
            QVERIFY(host.confirm(1));
            button = approving ? list->item()->approveButton() : list->item()->rejectButton();
            other = approving ? list->item()->rejectButton() : list->item()->approveButton();
            boxes = {list->item()->allBox(), list->item()->requestBox(1)};
            again = [list, approving] { list->submit(approving); };
            onScreen = [&host] { return host.page<ConfirmTransferRequestList>() != nullptr; };
        }
        // From here until the toast everything runs against the delayed answer: dots in place of
        // the label, and no control that could change what was sent.
        QTRY_VERIFY(button->sending());
        QVERIFY(button->spinner()->isVisible() && button->spinner()->isAnimating());
        QVERIFY(button->text().isEmpty() && !button->isEnabled());
        // The decision not taken is locked as well, but shows no dots, so the agent can see which
        // of the two is under way.
        if (other) QVERIFY(!other->isEnabled() && !other->sending());
        for (QCheckBox* box : boxes) QVERIFY(!box->isEnabled() && box->isVisible());
        QVERIFY(boxes[1]->isChecked());
        host.shot(QStringLiteral("campaign-sending-%1.png").arg(page));
        // Goes past the disabled button on purpose: the count of one request at the end shows that
        // submit() itself holds the line.
        again();
        QVERIFY(toastShows(QStringLiteral("Thành công")));
        QTRY_VERIFY(!onScreen());
        QCOMPARE(host.world.backend().requestsTo(kOb + path).size(), 1);
    }

    // The exception page left before its answer: the toast still shows and nothing more
    // happens. The approval page opened again while its approval is out follows that one:
    // it shows it, sends no second, and closes on its answer.
    void answerAfterThePageLeft() {
        CampaignHost host;
        ToastLog toasts;
        auto* requests = foundation::Scope::of(&host.window).findOrBuild<GetConfirmUserBloc>();
        requests->add(FetchConfirmUserList{});
        QTRY_VERIFY(requests->is<GetConfirmUserLoaded>());
        const QString approve = kOb + "/approve-request-create-exception";
        answerLate(host.world.backend(), approve, 400);
        auto* list = host.push(new ConfirmTransferRequestList(testing::kFirstCampaignId, host.nav),
                               QStringLiteral("requests"));
        list->item()->setAllChecked(true);
        list->submit(true);
        // Leaving the page before the request reached the server would test something else, so the
        // pop waits for it.
        QTRY_COMPARE(host.world.backend().requestsTo(approve).size(), 1);
        host.nav->pop();
        // The list has to equal one single toast, which also rules out a failure shown before it.
        QTRY_COMPARE(toasts.texts, QStringList{QStringLiteral("Thành công")});
        QTest::qWait(100);
        QCOMPARE(host.world.backend().requestsTo(kRequests).size(), 1);  // no refresh
        QCOMPARE(host.world.backend().requestsTo(kFeed).size(), 0);
        QCOMPARE(host.nav->currentRoute()->name(), QStringLiteral("home"));

        const QString manager = kOb + "/set-manager-approval";
        answerLate(host.world.backend(), manager, 500);
        const auto open = [&host] {
            return host.push(
                new ConfirmReopenCampaignList(QStringLiteral("Tri ân"), testing::kFirstCampaignId,
                                              true, false, false, host.nav),
                QStringLiteral("approval"));
        };
        // Opens the page, sends and leaves. `first` is not used after the pop, since its page is
        // gone from the navigator.
        auto* first = open();
        QTRY_VERIFY(first->item());
        first->submit();
        QTRY_COMPARE(host.world.backend().requestsTo(manager).size(), 1);
        host.nav->pop();
        auto* second = open();
        // True right after opening, before any event loop run: the call is known to the shared
        // bloc and outlives the page that started it.
        QVERIFY(second->submitting());
        QTRY_VERIFY(second->item() && second->item()->approveButton()->sending());
        second->submit();
        QTRY_VERIFY(!host.page<ConfirmReopenCampaignList>());
        // One toast from the exception request and one from this approval. Two pages were opened
        // for the same call, yet its answer is announced once.
        QTRY_COMPARE(toasts.texts.size(), 2);
        QCOMPARE(toasts.texts.back(), QStringLiteral("Thành công"));
        QCOMPARE(host.world.backend().requestsTo(manager).size(), 1);
        // This time a page was there to take the answer, so the feed is refetched; for the
        // exception page that had left, the count stayed at 0.
        QTRY_COMPARE(host.world.backend().requestsTo(kFeed).size(), 1);
    }

    // Signed out while an approval is out: its answer shows nothing, the page is left as
    // it was and can send again.
    void answerAfterTheSignOut() {
        CampaignHost host;
        ToastLog toasts;
        const QString path = kOb + "/set-agent-approval";
        answerLate(host.world.backend(), path, 400);
        auto* page = host.push(
            new ConfirmReopenCampaignList(QStringLiteral("Tri ân"), testing::kFirstCampaignId + 5,
                                          false, false, true, host.nav),
            QStringLiteral("approval"));
        QTRY_VERIFY(page->item());
        page->item()->setAllChecked(true);
        page->submit();
        // The reset is meant to hit a running call, so the sending state has to be reached first.
        QTRY_VERIFY(page->item()->approveButton()->sending());
        resetDashboard(foundation::Scope::of(&host.window));
        QTRY_VERIFY(!page->submitting());
        // Outlasts the 400 ms delay. Any toast, closed page or refetch caused by the late answer
        // would have shown by then.
        QTest::qWait(600);  // the answer came meanwhile
        QVERIFY(toasts.texts.isEmpty());
        QCOMPARE(host.page<ConfirmReopenCampaignList>(), page);
        QCOMPARE(host.world.backend().requestsTo(kFeed).size(), 0);
    }

    // The home's buttons and the function grid reach the pages through the routes.
    void routesOpenThePages() {
        CampaignHost host;
        // The cast relies on the home being the current route, so this line has to run before the
        // first page is opened.
        auto* home = static_cast<foundation::PageRoute*>(host.nav->currentRoute())->page();
        routes::confirmReopenCampaign(home, QStringLiteral("Tri ân"), testing::kFirstCampaignId,
                                      false, false, true);
        QTRY_VERIFY(host.page<ConfirmReopenCampaignList>());
        // The supervisor flag must survive the trip through the route, and the boxes show that it
        // did.
        QVERIFY(host.page<ConfirmReopenCampaignList>()->showCheckboxes());
        host.nav->pop();
        routes::transferRequests(home, testing::kFirstCampaignId);
        QTRY_VERIFY(host.page<ConfirmTransferRequestList>());
        // Each page is popped before the next opens, so every route starts from the home.
        host.nav->pop();
        routes::functionPage(home, QStringLiteral("campaign"));
        QTRY_VERIFY(host.page<CampaignList>());
    }

    // The pages speak the agent's language: the texts on screen (labels and buttons) are
    // those of that language and none of the other; the pictures are kept to look at.
    void screenshots_data() {
        QTest::addColumn<user_interface::Language>("language");
        QTest::addColumn<QStringList>("page");    // on the approval page
        QTest::addColumn<QStringList>("dialog");  // added by its dialog
        // Each row names the other row's approval text, so a label left in the wrong language is
        // caught.
        QTest::addColumn<QString>("foreign");     // a text of the other language
        // (The approve button paints its own label, shortened to its width.)
        QTest::newRow("vi") << user_interface::Language::vi << QStringList{"Duyệt chương trình"}
                            << QStringList{"Xác nhận duyệt danh sách cửa hàng?", "Không", "Có"}
                            << "Approve program";
        QTest::newRow("en") << user_interface::Language::en << QStringList{"Approve program"}
                            << QStringList{"Confirm store list approval?", "No", "Yes"}
                            << "Duyệt chương trình";
    }
    void screenshots() {
        QFETCH(user_interface::Language, language);
        QFETCH(QStringList, page);
        QFETCH(QStringList, dialog);
        QFETCH(QString, foreign);
        const QString tag = language == user_interface::Language::vi ? "vi" : "en";
        // Every text a label or a button shows, markup taken off.
        const auto shown = [](QWidget& root) {
            QStringList out;
            for (auto* l : root.findChildren<QLabel*>())
                if (l->isVisible()) out << QTextDocumentFragment::fromHtml(l->text()).toPlainText();
            for (auto* b : root.findChildren<QAbstractButton*>())
                if (b->isVisible()) out << b->text();
            return out;
        };
        CampaignHost host(language);
        auto* approval = host.push(
            new ConfirmReopenCampaignList(QStringLiteral("Khảo sát mức độ hài lòng"),
                                          testing::kFirstCampaignId, false, true, false, host.nav),
            QStringLiteral("approval"));
        // A store is ticked next, so the body alone is not enough: the list must have arrived with
        // stores in it.
        QTRY_VERIFY(approval->item() && approval->item()->storeCount() > 0);
        approval->item()->setStoreChecked(1, true);
        QTRY_VERIFY(approval->item()->storeBox(1)->isChecked());
        // The page may still be laid out (or its body made anew by a later store list).
        for (const QString& text : page + QStringList{QStringLiteral("Khảo sát mức độ hài lòng")})
            QTRY_VERIFY2(shown(host.window).contains(text), qPrintable(text));
        QVERIFY(!shown(host.window).contains(foreign));
        host.shot(QStringLiteral("campaign-approval-%1.png").arg(tag));
        approval->onApprove();
        QTRY_VERIFY(host.dialog());
        // Gathered from the dialog alone, so a text of the page behind it cannot satisfy the
        // check.
        const QStringList withDialog = shown(*host.dialog());
        for (const QString& text : dialog) QVERIFY2(withDialog.contains(text), qPrintable(text));
        host.shot(QStringLiteral("campaign-approval-dialog-%1.png").arg(tag));
        host.confirm(0);
        QTRY_VERIFY(!host.dialog());
        QCOMPARE(host.page<ConfirmReopenCampaignList>(), approval);  // "No" sends nothing

        auto* requests = foundation::Scope::of(&host.window).findOrBuild<GetConfirmUserBloc>();
        requests->add(FetchConfirmUserList{});
        QTRY_VERIFY(requests->is<GetConfirmUserLoaded>());
        auto* list = host.push(new ConfirmTransferRequestList(testing::kFirstCampaignId, host.nav),
                               QStringLiteral("requests"));
        list->item()->setRequestChecked(0, true);
        QCOMPARE(list->item()->selectedIds().size(), std::size_t(1));
        host.shot(QStringLiteral("campaign-requests-%1.png").arg(tag));
        list->onReject();
        QTRY_VERIFY(host.dialog());
        QVERIFY(list->noteField()->isVisible() || host.dialog()->findChild<QPlainTextEdit*>());
        host.shot(QStringLiteral("campaign-reject-%1.png").arg(tag));
    }
};

// Supplies main() and the application object. The .moc include after it is needed because a class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestCampaignApproval)
#include "tst_campaign_approval.moc"
