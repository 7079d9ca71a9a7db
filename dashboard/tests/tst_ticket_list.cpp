// The ticket list by preset against the fake backend: tabs and their counts, paging, the
// search keyword, the empty and failed views, what a card's taps open, and the bus.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "core/data/repositories/preloads_repository_impl.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "customer_host.h"
#include "dashboard/data/repositories/ticket_repository_imp.h"
#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"
#include "dashboard/presentation/blocs/ticket_tab/ticket_tab_bloc.h"
#include "dashboard/presentation/screens/ticket/ticket_list.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "dashboard/presentation/widgets/list/tickets.h"
#include "testing/api_world.h"
#include "testing/shots.h"
#include "testing/ticket_routes.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;
using Presets = std::vector<core::Preset>;
Q_DECLARE_METATYPE(Presets)
Q_DECLARE_METATYPE(TicketCardArea)

namespace {

const QString kIndex = QStringLiteral("/apiv2/v2/feedback/index");
const QString kPresets = QStringLiteral("/apiv2/feedback/get-presets");

auth::PermissionsChecker everything() {
    auth::PermissionsChecker c;
    c.viewTicket = c.updateTicket = c.listTask = c.viewCustomer = true;
    return c;
}

struct ListWorld {
    testing::ApiWorld world;
    TicketRepositoryImp repository{core::ApiSource{world.http()}};
    core::PreloadsRepositoryImpl preloadsRepository{
        core::ApiSource{world.http(), [d = world.backend().domain()] { return std::optional(d); }},
        core::PushRegistration{}};
    core::PreloadsBloc preloads{preloadsRepository};
    TicketPresetsBloc presets{repository};
    core::AppBloc app;
    auth::PermissionsChecker can = everything();
    QStringList opened;         // "detail 88001", "update 88001", ...
    TicketCardChanges changes;  // what the screen opened last may tell its card
    QWidget host;

    TicketList* open(TicketList::Params params = {},
                     user_interface::Language language = user_interface::Language::vi) {
        user_interface::pinLanguage(&host, language);
        TicketListActions actions{
            .openDetail =
                [this](QWidget*, const core::Ticket& t, TicketCardChanges c) {
                    note("detail", t.id);
                    changes = std::move(c);
                },
            .showUpdating = [this](QWidget*, const core::Ticket& t) { note("update", t.id); },
            .showTaskList =
                [this](QWidget*, const core::Ticket& t, TicketCardChanges c) {
                    note("tasks", t.id);
                    changes = std::move(c);
                },
            .openCustomer = [this](QWidget*, qint64 id, const QString&) { note("customer", id); },
            .openUser = [this](QWidget*, const core::User& u) { note("user", u.id); },
            .openTask = [this](QWidget*, const core::Task& t) { note("task", t.id); },
            .showTaskUpdating = [this](QWidget*,
                                       const core::Task& t) { note("processTask", t.id); }};
        auto* list = new TicketList({.repository = &repository,
                                     .presets = &presets,
                                     .preloads = &preloads,
                                     .app = &app,
                                     .permissions = [this] { return can; },
                                     .actions = actions},
                                    std::move(params), &host);
        host.resize(480, 900);
        list->resize(host.size());
        host.show();
        return list;
    }
    void note(const char* what, qint64 id) {
        opened << QString::fromLatin1(what) + QLatin1Char(' ') + QString::number(id);
    }
    int pagesAsked(qint64 preset) {
        int n = 0;
        for (const auto& r : world.backend().requestsTo(kIndex))
            if (r.query.queryItemValue(QStringLiteral("id_preset")).toLongLong() == preset) ++n;
        return n;
    }
};

core::Preset preset(qint64 id, const char* name, qint64 count) {
    return {id, QString::fromUtf8(name), count};
}

}  // namespace

class TstTicketList : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Which counts the tabs show and when the fetched presets replace the held ones.
    void presetTabs_data() {
        QTest::addColumn<Presets>("held");
        QTest::addColumn<Presets>("fetched");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("changed");
        const Presets held{preset(3, "Mới", 0), preset(5, "Của tôi", 1)};
        QTest::newRow("same ids: fetched counts, nothing written back")
            << held << Presets{preset(3, "Mới", 2), preset(5, "Của tôi", 0)}
            << QStringList{u"Mới (2)"_qs, u"Của tôi"_qs} << false;
        QTest::newRow("an id differs: written back")
            << held << Presets{preset(3, "Mới", 0), preset(9, "Khác", 0)}
            << QStringList{u"Mới"_qs, u"Của tôi"_qs} << true;
        QTest::newRow("another length (first fetch pending): the held counts")
            << held << Presets{} << QStringList{u"Mới"_qs, u"Của tôi (1)"_qs} << true;
    }
    void presetTabs() {
        QFETCH(Presets, held);
        QFETCH(Presets, fetched);
        QFETCH(QStringList, labels);
        QFETCH(bool, changed);
        const auto counts = presetTabCounts(held, fetched);
        QStringList shown;
        for (std::size_t i = 0; i < held.size(); ++i) shown << presetTabLabel(held[i], counts[i]);
        QCOMPARE(shown, labels);
        QCOMPARE(presetsChanged(fetched, held), changed);
    }

    // A list shown with pages still to come lies still once its page is laid out: its check
    // for the next page does not lay it out again turn after turn.
    void shownListLiesStill() {
        ListWorld w;
        w.preloads.add(core::SetPresetsEvent{{preset(3, "Cũ", 0)}});
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        QVERIFY(!first->bloc().data().isLastPage);
        QTest::qWait(100);
        QSignalSpy ranges(first->view()->verticalScrollBar(), &QScrollBar::rangeChanged);
        QTest::qWait(300);
        QCOMPARE(ranges.count(), 0);
        QCOMPARE(w.pagesAsked(3), 1);
    }

    // The tabs follow the server's presets; each tab's list pages as it scrolls, the next
    // page asked for before the end, nothing after the last one; switching tabs asks nothing.
    void tabsAndPaging() {
        ListWorld w;
        w.preloads.add(core::SetPresetsEvent{{preset(3, "Cũ", 0)}});
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        QTRY_COMPARE(list->tabBar()->tabText(0), u"Phiếu chưa hoàn thành (12)"_qs);
        QVERIFY(list->tabBar()->dotAt(0));
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        QCOMPARE(w.pagesAsked(3), 1);
        // The rows reach the bottom of the panel and scroll under its floating buttons: no
        // blank band stands under them.
        const QWidget* viewport = first->view()->viewport();
        first->grab().save(::testing::shotPath(QStringLiteral("ticket-list-first-page.png")));
        QCOMPARE(viewport->mapTo(first, QPoint(0, viewport->height())).y(), first->height());
        auto* bar = first->view()->verticalScrollBar();
        for (int page = 2; page <= 3; ++page) {
            // Scrolled inside the wait: the range grows as the new rows are laid out.
            QTRY_VERIFY((bar->setValue(bar->maximum()), w.pagesAsked(3) == page));
            QTRY_VERIFY(!first->bloc().loading());
        }
        // The view takes the last page a turn after its holder.
        QTRY_COMPARE(first->model().size(), testing::kTicketsPerPreset);
        QVERIFY(first->bloc().data().isLastPage);
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        QTest::qWait(100);
        QCOMPARE(w.pagesAsked(3), 3);

        list->tabBar()->setCurrentIndex(1);
        QTRY_COMPARE(w.pagesAsked(5), 1);
        list->tabBar()->setCurrentIndex(0);
        QTest::qWait(100);
        QCOMPARE(w.pagesAsked(3), 3);
        QCOMPARE(first, list->tabList(0));
        list->grab().save(::testing::shotPath(QStringLiteral("ticket-list-vi.png")));
    }

    // While a further page is on its way one placeholder card stands under the last card;
    // it goes when the page lands.
    void aPageOnItsWayShowsOneCardShimmer() {
        ListWorld w;
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        QVERIFY(!first->pageShimmer()->isVisible());
        auto& backend = w.world.backend();
        const testing::FakeHandler original = backend.handler("GET", kIndex);
        QVERIFY(original);
        backend.routeHandler("GET", kIndex, [original](const testing::RecordedRequest& r) {
            testing::FakeReply reply = original(r);
            reply.delayMs = 600;
            return reply;
        });
        auto* bar = first->view()->verticalScrollBar();
        QTRY_VERIFY((bar->setValue(bar->maximum()), first->bloc().loading()));
        QTRY_VERIFY(first->pageShimmer()->isVisible());
        QCOMPARE(first->findChildren<QWidget*>(QStringLiteral("TicketPageShimmer")).size(), 1);
        QVERIFY(first->view()->isVisible());
        list->grab().save(::testing::shotPath(QStringLiteral("ticket-list-page-shimmer.png")));
        QTRY_VERIFY_WITH_TIMEOUT(!first->bloc().loading(), 5000);
        // The view takes the page a turn after its holder; the rows that came are a screen
        // and more beyond the end shown, so no further page is asked.
        QTRY_VERIFY(!first->pageShimmer()->isVisible());
        QTRY_COMPARE(first->model().size(), 2 * testing::kTicketPage);
        QTest::qWait(300);
        QCOMPARE(w.pagesAsked(3), 2);
        QCOMPARE(first->model().size(), 2 * testing::kTicketPage);
    }

    // Rows that do not fill the view ask for the next page on their own, up to the last.
    void shortPagesFillTheView() {
        ListWorld w;
        auto* list = w.open();
        w.host.resize(480, 9000);
        list->resize(w.host.size());
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketsPerPreset);
        QVERIFY(first->bloc().data().isLastPage);
        QCOMPARE(w.pagesAsked(3), 3);
    }

    // A failed next page keeps the rows and is not asked again on its own; the agent's
    // scroll asks it again. Reload (and pull to refresh) asks the presets first, then page 1
    // in place of the rows.
    void failedNextPageThenScrollAndRefresh() {
        ListWorld w;
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        w.world.backend().routeJson("GET", kIndex, R"({"success":false})", 500);
        auto* bar = first->view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_COMPARE(w.pagesAsked(3), 2);
        QTRY_VERIFY(first->bloc().is<TicketTabError>());
        QTest::qWait(200);
        QCOMPARE(w.pagesAsked(3), 2);
        QCOMPARE(first->model().size(), testing::kTicketPage);
        QVERIFY(first->view()->isVisible());

        testing::addTicketRoutes(w.world.backend());
        bar->setValue(bar->maximum() - 1);
        QTRY_COMPARE(w.pagesAsked(3), 3);
        QTRY_COMPARE(first->model().size(), 2 * testing::kTicketPage);

        QTRY_VERIFY(!w.presets.is<TicketPresetLoading>());
        w.world.backend().clearRequests();
        first->refresh();
        QTRY_COMPARE(w.pagesAsked(3), 1);
        const auto asked = w.world.backend().requests();
        QCOMPARE(asked.first().path, kPresets);
        QCOMPARE(w.world.backend().requestsTo(kIndex).last().rawQuery,
                 QByteArray("id_preset=3&page=1&keyword="));
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
    }

    // A refresh that fails keeps the rows and says so; one whose answer holds no tickets
    // (no data, an empty list) leaves the tab empty, as a refresh starts again from no rows,
    // and shows the empty view with Reload.
    void failedOrEmptyRefresh_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("failed") << QByteArray(R"({"message":"Lỗi máy chủ"})") << 502 << true;
        QTest::newRow("no data") << QByteArray(R"({"success":false})") << 200 << false;
        QTest::newRow("empty") << QByteArray(R"({"meta":{"totalPage":1},"data":[]})") << 200
                               << false;
    }
    void failedOrEmptyRefresh() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, kept);
        ListWorld w;
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        user_interface::MyToast::create(&w.host);
        w.world.backend().routeJson("GET", kIndex, body, status);
        first->refresh();
        if (kept) {
            QVERIFY(dashboard_tests::toastShows(u"Không tải được dữ liệu, vui lòng thử lại"_qs));
            QTRY_VERIFY(!first->bloc().loading());
            QCOMPARE(first->model().size(), testing::kTicketPage);
            QVERIFY(first->view()->isVisible());
        } else {
            QTRY_VERIFY(first->emptyView()->isVisible());
            QCOMPARE(first->model().size(), 0);
            QVERIFY(first->emptyView()->messageLabel()->text().startsWith(
                u"Không tìm thấy yêu cầu nào"_qs));
        }
        user_interface::MyToast::reset();
    }

    // A task change of a listed ticket (the bus's refreshed ticket) fetches that ticket
    // again for its card and marks the list.
    void refreshedTicketIsFetchedAgain() {
        ListWorld w;
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        core::Ticket carried = first->model().at(1);
        const QString name = carried.info.name;
        carried.info.name = u"Không dùng"_qs;
        w.app.add(core::RefreshTicket{carried});
        QTRY_COMPARE(w.world.backend().requestsTo(u"/apiv2/v2/feedback/info"_qs).size(), 1);
        QCOMPARE(w.world.backend().requestsTo(u"/apiv2/v2/feedback/info"_qs).first().rawQuery,
                 QByteArray("id=") + QByteArray::number(carried.id));
        QTRY_COMPARE(first->model().at(1).history.size(), std::size_t(1));
        QCOMPARE(first->model().at(1).info.name, name);
        QVERIFY(list->needsReload());
    }

    // A card keeps its ticket current: what the detail or the task sheet it opened tells,
    // a task processed or created for it on the bus (it fetches its ticket again). Its task
    // rows open a task for a user with viewTask only; in picker mode they pick the ticket.
    void cardFollowsItsTicketAndTasks() {
        ListWorld w;
        w.can.viewTask = true;
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        list->tabBar()->setCurrentIndex(2);  // preset 8: the data set's tickets with tasks
        Tickets* tab = list->tabList(2);
        QTRY_COMPARE(tab->model().size(), testing::kTicketPage);
        const core::Ticket first = tab->model().at(0);
        QVERIFY(first.tasks.countTotal > 0);
        const QString info = u"/apiv2/v2/feedback/info"_qs;
        const auto fetched = [&](qint64 id) {
            for (const auto& r : w.world.backend().requestsTo(info))
                if (r.rawQuery == QByteArray("id=") + QByteArray::number(id)) return true;
            return false;
        };
        w.world.backend().routeHandler("GET", info, [](const testing::RecordedRequest& r) {
            return testing::FakeReply::json(
                "{\"id\":" + r.query.queryItemValue(u"id"_qs).toUtf8() +
                R"(,"info":{"name":"Từ máy chủ"},"tasks":{"count_total":5,"count_unfinished":5}})");
        });
        const QRect rect = tab->view()->visualRect(tab->model().index(0));
        const auto l = tab->delegate()->layout(rect, int(first.tasks.data.size()));

        // The task sheet reports a task processed: the card fetches its ticket.
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {},
                          QPoint(l.tasks.center().x(), l.tasks.top() + 4));
        QCOMPARE(w.opened.last(), u"tasks "_qs + QString::number(first.id));
        QVERIFY(w.changes.onTaskUpdateSuccess);
        w.changes.onTaskUpdateSuccess();
        QTRY_COMPARE(tab->model().at(0).info.name, u"Từ máy chủ"_qs);
        QCOMPARE(tab->model().at(0).tasks.countTotal, 5);
        QVERIFY(list->needsReload());

        // The detail reports the ticket updated: the card shows it at once.
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, l.title.center());
        QCOMPARE(w.opened.last(), u"detail "_qs + QString::number(first.id));
        core::Ticket updated = tab->model().at(0);
        updated.info.name = u"Đã cập nhật"_qs;
        w.changes.onUpdateSuccess(updated);
        QTRY_COMPARE(tab->model().at(0).info.name, u"Đã cập nhật"_qs);

        // A task of another card processed, a task created for a third: both fetched again.
        const core::Ticket second = tab->model().at(1);
        QVERIFY(!second.tasks.data.empty());
        w.app.add(core::UpdateTaskInfo{second.tasks.data.front()});
        QTRY_VERIFY(fetched(second.id));
        const qint64 third = tab->model().at(2).id;
        core::Task made;
        made.id = 96001;
        w.app.add(core::CreateTask{third, made});
        QTRY_VERIFY(fetched(third));

        // A task row: the task's sheet with viewTask, nothing without it.
        const core::Ticket fourth = tab->model().at(3);
        QVERIFY(!fourth.tasks.data.empty());
        const QRect fourthRect = tab->view()->visualRect(tab->model().index(3));
        const QPoint row = tab->delegate()
                               ->layout(fourthRect, int(fourth.tasks.data.size()))
                               .taskRows.first()
                               .center();
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(w.opened.last(), u"task "_qs + QString::number(fourth.tasks.data.front().id));
        w.can.viewTask = false;
        const int before = w.opened.size();
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, row);
        QTest::qWait(50);
        QCOMPARE(w.opened.size(), before);

        // The row's status chip: the task's processing form with updateTask, else nothing.
        QPoint chip;
        for (int x = fourthRect.left(); x < fourthRect.right() && chip.isNull(); ++x)
            if (tab->delegate()->taskAreaAt(fourthRect, QPoint(x, row.y()), fourth, 0) ==
                TaskCardArea::status)
                chip = QPoint(x + 4, row.y());
        QVERIFY(!chip.isNull());
        w.can.updateTask = false;
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, chip);
        QTest::qWait(50);
        QCOMPARE(w.opened.size(), before);
        w.can.updateTask = true;
        w.can.viewTask = true;
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, chip);
        QCOMPARE(w.opened.last(),
                 u"processTask "_qs + QString::number(fourth.tasks.data.front().id));
        QCOMPARE(w.opened.size(), before + 1);
    }

    // In picker mode a tap on a card's task row picks the card's ticket.
    void pickerTaskRowPicksTheTicket() {
        ListWorld w;
        TicketList::Params params;
        params.onPicked = [&w](const core::Ticket& t) { w.note("picked", t.id); };
        auto* list = w.open(std::move(params));
        QTRY_COMPARE(list->tabCount(), 4);
        list->tabBar()->setCurrentIndex(2);
        Tickets* tab = list->tabList(2);
        QTRY_COMPARE(tab->model().size(), testing::kTicketPage);
        const core::Ticket ticket = tab->model().at(0);
        const QRect rect = tab->view()->visualRect(tab->model().index(0));
        const QPoint row =
            tab->delegate()->layout(rect, int(ticket.tasks.data.size())).taskRows.first().center();
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(w.opened, QStringList{u"picked "_qs + QString::number(ticket.id)});
    }

    // A language switch while the list is open rewords its header and search hint.
    void followsALanguageSwitch() {
        ListWorld w;
        auto* list = w.open({.isFullPage = true});
        user_interface::unpinLanguage(&w.host);
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        const auto back =
            qScopeGuard([] { user_interface::CurrentLanguage::set(user_interface::Language::vi); });
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(list->titleLabel()->text(), u"Ticket List"_qs);
        QCOMPARE(list->searchField()->input()->placeholderText(), u"Input search keywords..."_qs);
    }

    // The English texts of the screen and of an empty tab.
    void englishTexts() {
        ListWorld w;
        w.world.backend().routeJson("GET", kIndex, R"({"meta":{"totalPage":1},"data":[]})");
        auto* list = w.open({.isFullPage = true}, user_interface::Language::en);
        QCOMPARE(list->titleLabel()->text(), u"Ticket List"_qs);
        QCOMPARE(list->searchField()->input()->placeholderText(), u"Input search keywords..."_qs);
        QTRY_COMPARE(list->tabCount(), 4);
        QTRY_VERIFY(list->tabList(0)->emptyView()->isVisible());
        QCOMPARE(list->tabList(0)->emptyView()->messageLabel()->text(),
                 u"No ticket was found in \"Phiếu chưa hoàn thành\""_qs);
        testing::addTicketRoutes(w.world.backend());
        list->tabList(0)->refresh();
        QTRY_VERIFY(list->tabList(0)->view()->isVisible());
        list->grab().save(::testing::shotPath(u"ticket-list-en.png"_qs));
    }

    // One keyword for every tab, trimmed; the same word again reloads nothing.
    void searchKeyword() {
        ListWorld w;
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        QTRY_COMPARE(w.pagesAsked(3), 1);
        auto* input = list->searchField()->input();
        input->setText(u"  giao hàng "_qs);
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_COMPARE(w.pagesAsked(3), 2);
        QCOMPARE(w.world.backend().requestsTo(kIndex).last().rawQuery,
                 QByteArray("id_preset=3&page=1&keyword=giao%20h%C3%A0ng"));
        QCOMPARE(list->keyword(), u"giao hàng"_qs);
        list->tabBar()->setCurrentIndex(2);
        QTRY_COMPARE(w.pagesAsked(8), 1);
        QCOMPARE(w.world.backend().requestsTo(kIndex).last().rawQuery,
                 QByteArray("id_preset=8&page=1&keyword=giao%20h%C3%A0ng"));
        QTest::keyClick(input, Qt::Key_Return);
        QTest::qWait(100);
        QCOMPARE(w.pagesAsked(8), 1);
    }

    // A first page without tickets shows the empty view with the preset's name; a failed
    // one says it failed; Reload asks for page 1 again.
    void emptyOrFailedFirstPage_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty")
            << QByteArray(R"({"meta":{"totalPage":1},"data":[]})") << 200
            << u"Không tìm thấy yêu cầu nào trong mục \"Phiếu chưa hoàn thành\""_qs;
        // An answer without data is an empty page, whatever else it says.
        QTest::newRow("no data")
            << QByteArray(R"({"success":false,"meta":null,"data":null})") << 200
            << u"Không tìm thấy yêu cầu nào trong mục \"Phiếu chưa hoàn thành\""_qs;
        const QString failed = u"Không tải được dữ liệu, vui lòng thử lại"_qs;
        QTest::newRow("wrong types")
            << QByteArray(R"({"meta":"x","data":{"a":1}})") << 200 << failed;
        QTest::newRow("number past range")
            << QByteArray(R"({"meta":{"totalPage":1e40},"data":[{"id":1e40}]})") << 200 << failed;
        QTest::newRow("server error") << QByteArray(R"({"success":false})") << 500 << failed;
    }
    void emptyOrFailedFirstPage() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        ListWorld w;
        w.world.backend().routeJson("GET", kIndex, body, status);
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* first = list->tabList(0);
        QTRY_VERIFY(first->emptyView()->isVisible());
        QCOMPARE(first->emptyView()->messageLabel()->text(), message);
        testing::addTicketRoutes(w.world.backend());
        first->refresh();
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        QTRY_VERIFY(first->view()->isVisible());
    }

    // What a tap on each place of a card opens, by permission; a picker hands the ticket back.
    void cardTaps_data() {
        QTest::addColumn<TicketCardArea>("area");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("opened");
        QTest::newRow("name: detail") << TicketCardArea::title << true << false << u"detail"_qs;
        QTest::newRow("name without viewTicket")
            << TicketCardArea::title << false << false << QString();
        QTest::newRow("content: detail")
            << TicketCardArea::content << true << false << u"detail"_qs;
        QTest::newRow("status: update") << TicketCardArea::status << true << false << u"update"_qs;
        QTest::newRow("status without updateTicket")
            << TicketCardArea::status << false << false << QString();
        QTest::newRow("customer") << TicketCardArea::customer << true << false << u"customer"_qs;
        QTest::newRow("no tasks: nothing") << TicketCardArea::tasks << true << false << QString();
        QTest::newRow("owner, whatever the rights")
            << TicketCardArea::owner << false << false << u"user"_qs;
        QTest::newRow("picker: the status picks")
            << TicketCardArea::status << true << true << u"picked"_qs;
    }
    void cardTaps() {
        QFETCH(TicketCardArea, area);
        QFETCH(bool, allowed);
        QFETCH(bool, picker);
        QFETCH(QString, opened);
        ListWorld w;
        if (!allowed) w.can = {};
        TicketList::Params params;
        if (picker) params.onPicked = [&w](const core::Ticket& t) { w.note("picked", t.id); };
        auto* list = w.open(std::move(params));
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* tab = list->tabList(0);
        QTRY_COMPARE(tab->model().size(), testing::kTicketPage);
        const QModelIndex index = tab->model().index(0);
        const QRect rect = tab->view()->visualRect(index);
        const auto l = tab->delegate()->layout(rect);
        const QRect target = area == TicketCardArea::title      ? l.title
                             : area == TicketCardArea::content  ? l.content
                             : area == TicketCardArea::status   ? l.status
                             : area == TicketCardArea::customer ? l.customer
                             : area == TicketCardArea::tasks    ? l.tasks
                                                                : l.owner;
        QCOMPARE(tab->delegate()->areaAt(rect, target.center()), area);
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, target.center());
        const qint64 id = tab->model().at(0).id;
        const qint64 shownId = area == TicketCardArea::customer ? tab->model().at(0).customer.id
                               : area == TicketCardArea::owner  ? tab->model().at(0).users.solver.id
                                                                : id;
        QCOMPARE(w.opened, opened.isEmpty()
                               ? QStringList{}
                               : QStringList{opened + QLatin1Char(' ') + QString::number(shownId)});
    }

    // Scrolling to the top moves the selected tab's list there over an animation; the
    // other tabs stay where they were.
    void scrollToTopAnimatesTheSelectedTab() {
        ListWorld w;
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        list->tabBar()->setCurrentIndex(1);
        Tickets* second = list->tabList(1);
        QTRY_COMPARE(second->model().size(), testing::kTicketPage);
        QScrollBar* other = second->view()->verticalScrollBar();
        QTRY_VERIFY(other->maximum() > 0);
        other->setValue(other->maximum() / 2);
        const int otherAt = other->value();
        list->tabBar()->setCurrentIndex(0);
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        QScrollBar* bar = first->view()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        // The slide is an animation of the bar's value, alive from the turn that makes it
        // until it has run: looked for after every turn.
        w.app.add(core::TicketScrollToTop{});
        bool animated = false;
        QElapsedTimer waited;
        waited.start();
        while (!animated && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            animated = bar->findChild<QPropertyAnimation*>() != nullptr;
        }
        QVERIFY(animated);
        QTRY_COMPARE(bar->value(), 0);
        QCOMPARE(other->value(), otherAt);
    }

    // An update on the bus reaches the card at once and marks the list; the next tab change
    // reloads every tab once.
    void updateReachesCardThenTabChangeReloads() {
        ListWorld w;
        auto* list = w.open();
        QTRY_COMPARE(list->tabCount(), 4);
        Tickets* first = list->tabList(0);
        QTRY_COMPARE(first->model().size(), testing::kTicketPage);
        core::Ticket updated = first->model().at(2);
        updated.info.name = u"Đã đổi tên"_qs;
        w.app.add(core::UpdateTicketInfo{updated});
        QTRY_COMPARE(first->model().at(2).info.name, u"Đã đổi tên"_qs);
        QTRY_VERIFY(list->needsReload());
        QCOMPARE(w.pagesAsked(3), 1);
        const int reloads = list->reloadCount();
        QTest::mouseClick(list->tabBar(), Qt::LeftButton, {}, list->tabBar()->tabRect(1).center());
        QTRY_COMPARE(list->reloadCount(), reloads + 1);
        QVERIFY(!list->needsReload());
        QTRY_COMPARE(w.pagesAsked(5), 1);
        list->tabBar()->setCurrentIndex(0);
        QTRY_COMPARE(w.pagesAsked(3), 2);
    }
};

QTEST_MAIN(TstTicketList)
#include "tst_ticket_list.moc"
