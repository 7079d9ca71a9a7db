/*
 * Drives the dashboard's shared widgets with simulated clicks and scripted reports: the filter
 * button, the avatar row, the WebSocket banner and the frames of the bottom sheets. Most tests
 * build a HomeWorld and put the widget under test on its host. Where a sheet or a page opens, a
 * Navigator on that host takes the routes, and its depth tells whether something opened or closed.
 * The sheet frames are a table test: one function lists the openers with the frame expected of
 * each, the other opens the sheet, inspects and paints it, and closes it again. Some state is
 * process-wide (the locator, the main call engine, the text size), so the banner test puts back
 * what it changes there.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QtTest>

#include "core/base/core_controller.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/webRTC/sip_webrtc_api.h"
#include "core/services/p2p/webRTC/sip_webrtc_channel.h"
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"
#include "dashboard/data/models/cart/cart.h"
#include "dashboard/data/models/order/order.h"
#include "dashboard/data/models/product/product.h"
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/buttons/filter_button.h"
#include "dashboard/presentation/widgets/items/user_image_item.h"
#include "dashboard/presentation/widgets/sip/sip_status_banners.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/task_providers.h"
#include "dashboard/tests/home_world.h"
#include "dashboard/tests/stand_in_openers.h"
#include "dashboard/ticket_providers.h"
#include "foundation/di/locator.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;

namespace {

using OpenSheet = std::function<void(QWidget* context)>;

// How a dashboard sheet is framed: the kit's draggable sheet (measuring or not) holding
// the screen itself or a card, a plain card, or the product picker's card.
enum class SheetShape { draggable, plainCard, pickerCard };

// The profile pages a tap asks for.
struct Profiles : core::CoreController {
    // Writes one line per request instead of opening a page. The id is filled in first; the name
    // and the tag then go in together, so a percent sign in a name is not taken for a place
    // marker. User 42 gives "42 Trần Văn Đức " followed by the tag.
    void onViewUserDetail(QWidget*, QString, QString fullName, qint64 userId, QString,
                          QVariant tag) override {
        opened << QStringLiteral("%1 %2 %3").arg(userId).arg(fullName, tag.toString());
    }
    // The requests in the order they came, so a comparison with a whole list also catches a
    // second, unwanted one.
    QStringList opened;
};

// The name is given as UTF-8 bytes, hence fromUtf8 for the Vietnamese letters. Tests that need
// just the id pass an empty name.
core::User user(qint64 id, const char* name) {
    core::User u;
    u.id = id;
    u.fullName = QString::fromUtf8(name);
    u.username = QStringLiteral("u%1").arg(id);
    return u;
}

// The user agent's page, scripted: reports on demand.
class ScriptedPage : public core::SipWebRTCChannel {
  public:
    using SipWebRTCChannel::SipWebRTCChannel;
    // Answers "start" and swallows other commands. The zero timer delivers the answer from the
    // event loop, after send() has returned, as a real page would; with the page as its context,
    // the timer is dropped if the page is deleted first.
    void send(const QJsonObject& command) override {
        if (command.value(QStringLiteral("op")).toString() == QLatin1String("start"))
            QTimer::singleShot(0, this, [this] { say({{"type", "started"}, {"ok", true}}); });
    }
    // The parameter hides the signal of the same name, so the signal has to be reached through
    // this.
    void say(const QJsonObject& report) { Q_EMIT this->report(report); }
};

}  // namespace

class TestSharedViews : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before each test function and each data row, so the toast timings do not depend on
    // which test ran earlier.
    void init() { user_interface::MyToast::setTimings({200, 400, 10}); }

    // A tap opens the task filter with the filter the button keeps; what the sheet applies
    // reaches the callback before the button shows it, and a reset greys it.
    void filterButton() {
        HomeWorld world;
        // The holders go on the host, above the navigator, so the button's page and the sheet
        // opened over it both find them on the way up.
        auto& scope = foundation::Scope::of(&world.host);
        scope.provide(ticketRepositoryProviders()).provide(ticketBlocProviders());
        scope.provide(taskRepositoryProviders()).provide(taskBlocProviders());
        auto* nav = new foundation::Navigator(&world.host);
        world.host.resize(480, 900);
        nav->resize(world.host.size());
        world.host.show();
        QVariantMap heard;
        // Starts true, so the later check for false passes only if the callback ran and saw the
        // button still grey.
        bool activeWhenHeard = true;
        // Declared before it is built because the callback captures it by reference; it is read
        // when the callback runs, by which time it points at the button.
        FilterButton* button = nullptr;
        button = new FilterButton(FilterButtonType::task, [&](const QVariantMap& m) {
            heard = m;
            activeWhenHeard = button->active();
        });
        nav->push(new foundation::PageRoute(button, {QStringLiteral("filter")}));
        // The click below aims at the centre of the button, which means nothing until the layout
        // has given it a size.
        QTRY_VERIFY(button->isVisible() && !button->rect().isEmpty());
        QVERIFY(!button->active());
        // Looked up afresh at each call: every opening makes a new sheet, and a kept pointer would
        // dangle once the sheet closes.
        const auto sheet = [&] { return nav->findChild<TaskFilter*>(); };
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTRY_VERIFY(sheet());
        // One changed field is enough to make the applied filter non-empty, which is what the wait
        // below looks for.
        sheet()->overtimeBox()->click();
        QTest::mouseClick(sheet()->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(!heard.isEmpty());
        QVERIFY(!activeWhenHeard);
        QVERIFY(button->active());
        QCOMPARE(button->filter(), heard);
        // The first sheet must be gone before the next click. Otherwise the lookup could return
        // the old one, whose box is ticked anyway, and the check of the kept filter would prove
        // nothing.
        QTRY_VERIFY(!sheet());

        // Opened again it shows the filter kept; a reset empties it and greys the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTRY_VERIFY(sheet());
        QCOMPARE(sheet()->overtimeBox()->isChecked(), true);
        QTest::mouseClick(sheet()->resetButton(), Qt::LeftButton);
        // The map still holds the filter applied before, so finding it empty shows that the reset
        // reached the callback too.
        QTRY_VERIFY(heard.isEmpty());
        QVERIFY(!button->active());
    }

    // The button opens its filter through the sheet opener above it (a stand-in here).
    void filterButtonOpensThroughTheSheetOpener() {
        QWidget host;
        dashboard_tests::OpenedScreens opened;
        opened.standIn(&host);
        auto* button = new FilterButton(FilterButtonType::task, {}, &host);
        host.resize(200, 100);
        host.show();
        QTRY_VERIFY(button->isVisible() && !button->rect().isEmpty());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(opened.calls, QStringList{QStringLiteral("showDashboardFilter")});
    }

    // Avatars: a tag per user and per view; a tap opens that colleague's profile.
    void userImageItem() {
        HomeWorld world;
        // Shared, so the test can still read the list while the locator holds the same object.
        auto profiles = std::make_shared<Profiles>();
        foundation::Locator::instance().registerSingleton<core::CoreController>(profiles);
        auto* first = new UserImageItem({user(1024, "Nguyễn Thị Lan"), user(42, "Trần Văn Đức")},
                                        &world.host);
        auto* second = new UserImageItem({user(42, "Trần Văn Đức")}, &world.host);
        QCOMPARE(first->avatars().size(), 2);
        // Asked with an empty name: the tag comes from the id and the view, not from the rest of
        // the user. Two views showing the same colleague need different tags.
        const QString a = first->heroTag(user(42, ""));
        const QString b = second->heroTag(user(42, ""));
        QVERIFY(a != b);
        QVERIFY(a.startsWith(QStringLiteral("42 - ")));
        // Cuts the id off and compares the rest: users 1024 and 42 in one view share the part
        // after the first " - ".
        QCOMPARE(first->heroTag(user(1024, "")).section(" - ", 1), a.section(" - ", 1));
        // Index 1 is the second avatar, user 42, so the recorded line ends with the tag this same
        // view gave for 42.
        first->openProfile(1);
        QCOMPARE(profiles->opened, QStringList{QStringLiteral("42 Trần Văn Đức ") + a});
    }

    // The WebSocket banner follows an engine started after it was made, and its reports.
    void bannerFollowsALaterEngine() {
        HomeWorld world;
        auto* banner = new SipStatusWss(&world.host);
        QCOMPARE(banner->input().transport, rules::Transport::none);
        // The page belongs to the parent it is built with; this pointer just watches it and turns
        // null if it is deleted.
        QPointer<ScriptedPage> page;
        core::SipWebRTCUA ua([&page](QObject* parent) { return page = new ScriptedPage(parent); });
        core::CallEngines::instance().webRtcMain = &ua;
        core::SipWebRTCSettings settings;
        // Runs the event loop until the start has finished, which lets the page's delayed
        // "started" answer through.
        QCoro::waitFor(ua.start(settings));
        // The engine was set by plain assignment, which tells nobody, so the change is announced
        // by hand to the banner made earlier.
        Q_EMIT core::SipWebRTCApi::instance().engineChanged();
        page->say({{"type", "transport"}, {"state", "connected"}});
        QTRY_COMPARE(banner->input().transport, rules::Transport::connected);
        page->say({{"type", "registration"}, {"state", "registered"}});
        QTRY_COMPARE(banner->input().registration, rules::Registration::registered);
        QCOMPARE(banner->statusColour(), rules::colourOf(rules::BannerColour::green));
        // Its lines follow the text size.
        const QSize atDefault = banner->sizeHint();
        // The text size is shared by the whole process. It is set back below, and the last
        // comparison shows that the banner shrinks again as well as grows.
        user_interface::FontSizeValue::set(20);
        QVERIFY(banner->sizeHint().height() > atDefault.height());
        user_interface::FontSizeValue::set(user_interface::FontSizeValue::defaultSize);
        QCOMPARE(banner->sizeHint(), atDefault);
        // Deleted while the engine still runs, so that the next report checks that the banner's
        // connections went with it.
        delete banner;
        page->say({{"type", "registration"}, {"state", "unregistered"}});  // nobody listens
        // The engine is a local of this test; the global pointer must be cleared before it goes
        // out of scope.
        core::CallEngines::instance().webRtcMain = nullptr;
    }

    // Every opener frames its screen as the dashboard's sheets do: the draggable sheet
    // with its measuring flag, holding the screen or its card; the plain card; the picker.
    void sheetFrames_data() {
        QTest::addColumn<OpenSheet>("opener");
        QTest::addColumn<SheetShape>("shape");
        QTest::addColumn<bool>("measuring");
        QTest::addColumn<double>("cardRadius");  // 0: the screen itself, with no card
        QTest::addColumn<QRgb>("cardColour");
        using B = MyDashboardBottomSheet;
        // Captured by value in the rows below, because their openers run in the test function,
        // after this one has returned.
        const user_interface::Scale s = user_interface::Scale::current();
        const QRgb white = user_interface::colors::white;
        const QRgb grey = user_interface::colors::shimmerBase;
        // The typed parameters matter: a test row accepts only the exact type of its column. Here
        // a lambda becomes an OpenSheet and a literal 0 or 10 a double before they are streamed.
        const auto row = [&](const char* name, OpenSheet opener, SheetShape shape, bool measuring,
                             double radius, QRgb colour) {
            QTest::newRow(name) << opener << shape << measuring << radius << colour;
        };
        const auto D = SheetShape::draggable;
        row(
            "task creating", [](QWidget* c) { B::showTaskCreating(c); }, D, true, 0, white);
        row(
            "ticket creating", [](QWidget* c) { B::showTicketCreating(c); }, D, true, 0, white);
        row(
            "customer list", [](QWidget* c) { B::showCustomerList(c); }, D, false, 0, white);
        row(
            "customer creating", [](QWidget* c) { B::showCustomerCreating(c); }, D, true, 0, white);
        row(
            "booking creating", [](QWidget* c) { B::showBookingCreating(c); }, D, true, 0, white);
        row(
            "product list", [](QWidget* c) { B::showProductList(c, {}); }, D, false, 0, white);
        row(
            "cart list", [](QWidget* c) { B::showCartList({}, c, {}); }, D, false, 0, white);
        row(
            "order creating", [](QWidget* c) { B::showOrderCreating(c); }, D, true, 0, white);
        // The measuring flag is compared for draggable sheets alone, so the false here and in the
        // plain card rows is a filler.
        row(
            "product picker", [s](QWidget* c) { B::showProductPicker(c, {}, Product{}, s); },
            SheetShape::pickerCard, false, s.sy(40), white);
        row(
            "tasks of a day",
            [s](QWidget* c) { B::showTaskCalendarList(c, s, {}, QDate(2026, 12, 1)); }, D, true,
            s.sy(40), white);
        row(
            "ticket list", [](QWidget* c) { B::showTicketList(c, {}); }, D, false, 0, white);
        // The plain cards have a fixed radius of 10, while the other cards' radii follow the
        // scale.
        row(
            "task updating", [](QWidget* c) { B::showTaskUpdating(c, core::Task{}); },
            SheetShape::plainCard, false, 10, white);
        row(
            "ticket updating", [](QWidget* c) { B::showTicketUpdating(c, core::Ticket{}); },
            SheetShape::plainCard, false, 10, white);
        row(
            "task list", [](QWidget* c) { B::showTaskList(c, {}); }, D, false, s.sy(20), white);
        // The same opener as the row above, but with the tasks handed in: the sheet then measures
        // its content.
        row(
            "task list of given tasks",
            [](QWidget* c) { B::showTaskList(c, {.tasks = QList<core::Task>{core::Task{}}}); }, D,
            true, s.sy(20), white);
        row(
            "task filter", [](QWidget* c) { B::showDashboardFilter(c, {}, {}); },
            SheetShape::plainCard, false, 10, white);
        row(
            "customer notes", [](QWidget* c) { B::showCustomerNotes(c, {core::NoteSummary{}}); }, D,
            true, s.sy(40), white);
        row(
            "customer history", [](QWidget* c) { B::showCustomerHistory(c, {QString()}); }, D, true,
            s.sy(40), white);
        row(
            "order notes", [s](QWidget* c) { B::showOrderNotes(c, {}, s); }, D, true, s.sy(40),
            white);
        row(
            "task information", [s](QWidget* c) { B::showTaskInformation(c, s, core::Task{}); }, D,
            true, s.sy(10), grey);
    }
    void sheetFrames() {
        QFETCH(OpenSheet, opener);
        QFETCH(SheetShape, shape);
        QFETCH(bool, measuring);
        QFETCH(double, cardRadius);
        QFETCH(QRgb, cardColour);
        HomeWorld world;
        auto* nav = new foundation::Navigator(&world.host);
        // The sheet's screen goes before the holders it reads, also when a check fails.
        const auto closeAll = qScopeGuard([nav] { delete nav; });
        nav->resize(world.host.size());
        auto* page = new QWidget;
        nav->push(new foundation::PageRoute(page, {QStringLiteral("page")}));
        world.host.show();
        opener(page);
        QTRY_COMPARE(nav->depth(), 2);
        auto* route = qobject_cast<foundation::ModalRoute*>(nav->currentRoute());
        QVERIFY(route);
        QWidget* panel = route->panel();
        // For a card frame the panel is the card itself. For a draggable sheet this is replaced
        // below by the sheet's content, and null then means the screen has no card.
        const auto* card = qobject_cast<user_interface::SheetCard*>(panel);
        if (shape == SheetShape::draggable) {
            auto* sheet = qobject_cast<user_interface::MyDraggableScrollableSheet*>(panel);
            QVERIFY(sheet);
            QCOMPARE(sheet->measuresContent(), measuring);
            QTRY_VERIFY(sheet->recordedHeight());  // its content is the scrolling build
            card = qobject_cast<user_interface::SheetCard*>(sheet->content());
        }
        if (cardRadius == 0) {
            QVERIFY2(!card, "the screen lies in the sheet without a card");
        } else {
            QVERIFY(card);
            QCOMPARE(card->topRadius(), cardRadius);
            QCOMPARE(card->colour().rgba(), cardColour);
            if (shape == SheetShape::plainCard) {
                QCOMPARE(card->layout()->contentsMargins(), QMargins(0, 8, 0, 8));
                QVERIFY(!qobject_cast<user_interface::MyDraggableScrollableSheet*>(panel));
            }
        }
        // The sheet is opaque where its content starts: the screen or its card draws a
        // ground of its own over the barrier.
        QWidget* content = panel;
        if (auto* sheet = qobject_cast<user_interface::MyDraggableScrollableSheet*>(panel))
            content = sheet->content();
        // Starts transparent and is rendered without the window background, which Qt would
        // otherwise fill in, so a pixel is opaque only if the content itself painted it.
        QImage drawn(content->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        content->render(&drawn, {}, {}, QWidget::DrawChildren);
        // Sampled in the middle column, two pixels below the corner's height: y is 12 for a radius
        // of 10, and 2 without a card.
        QVERIFY2(qAlpha(drawn.pixel(content->width() / 2, int(cardRadius) + 2)) == 255,
                 "the sheet's content shows the barrier through");
        // A card cuts what its screen draws in its rounded corners.
        if (card && cardRadius > 4) {
            // Pixel (1, 1) lies outside the arc only when the radius is large enough. With 10 its
            // centre is about 12 from the arc's centre, so it is cut away; with 4 it is about 3.5
            // and would be painted, hence the bound.
            QImage corner(card->size(), QImage::Format_ARGB32_Premultiplied);
            corner.fill(Qt::transparent);
            // Rendering is not a const operation in Qt, though the card was looked up as const.
            const_cast<user_interface::SheetCard*>(card)->render(&corner, {}, {},
                                                                 QWidget::DrawChildren);
            QCOMPARE(qAlpha(corner.pixel(1, 1)), 0);
        }
        // Turns null when the panel is destroyed, so the wait below proves that the closed sheet
        // was deleted and not just hidden.
        const QPointer<QWidget> gone = panel;
        nav->pop();
        QTRY_VERIFY(!gone);
    }

    // The openers other modules use reach the dashboard's screens; a frame opens a sheet
    // over the caller.
    void openers() {
        HomeWorld world;
        DashboardScreens::registerAll();
        auto* nav = new foundation::Navigator(&world.host);
        nav->resize(800, 900);
        auto* page = new QWidget;
        nav->push(new foundation::PageRoute(page, {QStringLiteral("page")}));
        world.host.show();
        // Fetched by its core interface, the way a module that does not know the dashboard's own
        // classes would reach it.
        auto& opener = foundation::Locator::instance().get<core::DashboardScreenOpener>();
        opener.openCampaignContacts(page, 7);
        QTRY_COMPARE(nav->depth(), 2);  // the campaign's contact list
        nav->pop();
        QTRY_COMPARE(nav->depth(), 1);
        for (auto frame :
             {MyDashboardBottomSheet::Frame::draggable, MyDashboardBottomSheet::Frame::plainCard,
              MyDashboardBottomSheet::Frame::productPicker}) {
            // The depth is compared at once, without waiting: the route must be on the navigator
            // when open() returns. Finding the label under the panel shows that the built widget
            // landed inside the frame.
            auto* route = MyDashboardBottomSheet::open(
                page, frame, true,
                [](QWidget* parent, bool) {
                    return new QLabel(QStringLiteral("Nội dung"), parent);
                },
                QStringLiteral("sheet"));
            QVERIFY(route);
            QCOMPARE(nav->depth(), 2);
            QVERIFY(route->panel()->findChild<QLabel*>());
            nav->pop();
            QTRY_COMPARE(nav->depth(), 1);
        }
    }
};

// Test data columns need their types known to Qt's meta-type system. The macro specialises a Qt
// template, so it stands outside any namespace.
Q_DECLARE_METATYPE(OpenSheet)
Q_DECLARE_METATYPE(SheetShape)

QTEST_MAIN(TestSharedViews)
#include "tst_shared_views.moc"
