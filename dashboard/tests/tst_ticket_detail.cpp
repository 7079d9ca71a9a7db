// The ticket detail against the fake backend: the refresh on open, the history timeline,
// attachments opened only at web addresses, an update winning over a slower refresh, and
// what the rights allow.
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/data/repositories/ticket_repository_imp.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_history_list.h"
#include "dashboard/tests/page_picture.h"
#include "foundation/launch/url_launcher.h"
#include "foundation/nav/route.h"
#include "testing/api_world.h"
#include "testing/shots.h"
#include "testing/ticket_routes.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"

using namespace dashboard;

namespace {

struct DetailWorld {
    testing::ApiWorld world;
    TicketRepositoryImp repository{core::ApiSource{world.http()}};
    core::AppBloc app;
    auth::PermissionsChecker can;
    QStringList opened;
    QWidget host;

    DetailWorld() { can.createTicket = can.createTask = can.updateTicket = true; }

    TicketDetail* open(qint64 id,
                       user_interface::Language language = user_interface::Language::vi) {
        user_interface::pinLanguage(&host, language);
        core::Ticket stale;
        stale.id = id;
        stale.info.name = u"Bản cũ"_qs;
        auto* detail = new TicketDetail({.repository = &repository,
                                         .app = &app,
                                         .permissions = [this] { return can; },
                                         .showUpdating =
                                             [this](QWidget*, const core::Ticket& t) {
                                                 opened << u"update "_qs + QString::number(t.id);
                                             }},
                                        {.ticket = stale}, &host);
        host.resize(480, 900);
        detail->resize(host.size());
        host.show();
        return detail;
    }
};

}  // namespace

class TstTicketDetail : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The page refreshes its ticket once shown; the history lists the steps in order on
    // a numbered timeline whose last step has no line, or says there are none.
    void refreshAndHistory_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("steps");
        QTest::newRow("no step") << testing::kFirstTicketId << 0;
        QTest::newRow("one step") << testing::kFirstTicketId + 1 << 1;
        QTest::newRow("two steps, the second without solution") << testing::kFirstTicketId + 2 << 2;
    }
    void refreshAndHistory() {
        QFETCH(qint64, id);
        QFETCH(int, steps);
        DetailWorld w;
        auto* detail = w.open(id);
        QCOMPARE(detail->titleLabel()->text(), u"Yêu cầu #"_qs + QString::number(id));
        QTRY_VERIFY(detail->ticket().info.name != u"Bản cũ"_qs);
        QCOMPARE(w.world.backend().requestsTo(u"/apiv2/v2/feedback/info"_qs).size(), 1);
        QTRY_VERIFY(detail->history());
        const auto cards = detail->history()->cards();
        QCOMPARE(cards.size(), steps);
        QCOMPARE(detail->history()->isEmptyMessage(), steps == 0);
        for (int i = 0; i < cards.size(); ++i) {
            QCOMPARE(cards[i]->index(), i + 1);
            QCOMPARE(cards[i]->isLast(), i + 1 == steps);
            QCOMPARE(cards[i]->hasSolution(), i == 0);
        }
        detail->tabBar()->setCurrentIndex(2);
        if (!cards.isEmpty()) {
            QTRY_VERIFY(cards.first()->height() > 0);
            QCOMPARE(cards.last()->lineHeight(), 0);
        }
        // An empty related category hides its row.
        QCOMPARE(detail->information()->factLabels().contains(u"Thành phần dịch vụ"_qs),
                 id % 2 == 0);
        detail->grab().save(::testing::shotPath(u"ticket-history-%1.png"_qs.arg(steps)));
    }

    // A long history opens with its first steps and fills in below, in order.
    void longHistoryFillsIn() {
        std::vector<core::TicketHistory> steps(30);
        for (int i = 0; i < 30; ++i) steps[std::size_t(i)].id = i;
        TicketHistoryList list(steps, {}, user_interface::Scale::current());
        QVERIFY(!list.complete());
        QVERIFY(!list.cards().isEmpty());
        QTRY_VERIFY(list.complete());
        const auto cards = list.cards();
        QCOMPARE(cards.size(), 30);
        for (int i = 0; i < 30; ++i) {
            QCOMPARE(cards[i]->index(), i + 1);
            QCOMPARE(cards[i]->isLast(), i == 29);
        }
    }

    // The English texts of the page, over the chat picture.
    void englishTexts() {
        DetailWorld w;
        auto* detail = w.open(testing::kFirstTicketId + 2, user_interface::Language::en);
        QCOMPARE(detail->titleLabel()->text(), u"Request #88003"_qs);
        QCOMPARE(detail->tabBar()->tabText(2), u"History"_qs);
        QTRY_VERIFY(detail->ticket().info.name != u"Bản cũ"_qs);
        QVERIFY(detail->information()->factLabels().contains(u"Process unit"_qs));
        QVERIFY(dashboard_tests::paintsAPicture(detail));
        detail->grab().save(::testing::shotPath(u"ticket-detail-en.png"_qs));
    }

    // A language switch while the page is open rewords its title, tabs and facts.
    void followsALanguageSwitch() {
        DetailWorld w;
        auto* detail = w.open(testing::kFirstTicketId + 2);
        user_interface::unpinLanguage(&w.host);
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        const auto back =
            qScopeGuard([] { user_interface::CurrentLanguage::set(user_interface::Language::vi); });
        QTRY_VERIFY(detail->ticket().info.name != u"Bản cũ"_qs);
        QCOMPARE(detail->titleLabel()->text(), u"Yêu cầu #88003"_qs);
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(detail->titleLabel()->text(), u"Request #88003"_qs);
        QCOMPARE(detail->tabBar()->tabText(2), u"History"_qs);
        QTRY_VERIFY(detail->information()->factLabels().contains(u"Process unit"_qs));
    }

    // A file opens only at an http(s) address; any other is ignored.
    void filesOpenOnlyWebAddresses() {
        DetailWorld w;
        QList<QUrl> launched;
        foundation::UrlLauncher::setOpener([&](const QUrl& url) {
            launched << url;
            return true;
        });
        auto* detail = w.open(testing::kFirstTicketId + 1);
        QTRY_COMPARE(detail->information()->fileRows().size(), 2);
        for (QWidget* row : detail->information()->fileRows())
            QTest::mouseClick(row, Qt::LeftButton);
        foundation::UrlLauncher::setOpener({});
        QCOMPARE(launched, QList<QUrl>{QUrl(u"https://files.pelm.vn/feedback/hoa-don-VAT.pdf"_qs)});
        detail->grab().save(::testing::shotPath(u"ticket-detail-vi.png"_qs));
    }

    // An update of this ticket on the bus is shown at once and turns to the Task tab; a
    // refresh that started before it never puts the older ticket back. Another ticket's
    // update changes nothing.
    void updateWinsOverSlowerRefresh() {
        DetailWorld w;
        const qint64 id = testing::kFirstTicketId + 1;
        w.world.backend().routeHandler(
            "GET", u"/apiv2/v2/feedback/info"_qs, [](const testing::RecordedRequest&) {
                testing::FakeReply r =
                    testing::FakeReply::json(R"({"id": 88002, "info": {"name": "Từ máy chủ"}})");
                r.delayMs = 600;
                return r;
            });
        auto* detail = w.open(id);
        QTRY_COMPARE(w.world.backend().requestsTo(u"/apiv2/v2/feedback/info"_qs).size(), 1);
        core::Ticket other;
        other.id = id + 50;
        other.info.name = u"Phiếu khác"_qs;
        w.app.add(core::UpdateTicketInfo{other});
        core::Ticket updated;
        updated.id = id;
        updated.info.name = u"Đã cập nhật"_qs;
        w.app.add(core::UpdateTicketInfo{updated});
        QTRY_COMPARE(detail->ticket().info.name, u"Đã cập nhật"_qs);
        QCOMPARE(detail->tabBar()->currentIndex(), 1);
        QTest::qWait(1000);
        QCOMPARE(detail->ticket().info.name, u"Đã cập nhật"_qs);
    }

    // A refresh and an update keep the place the agent reads in the Information tab; an
    // update shows the History tab from its top.
    void keepsThePlaceThroughRefreshAndUpdate() {
        DetailWorld w;
        const qint64 id = testing::kFirstTicketId + 2;
        const testing::FakeHandler info =
            w.world.backend().handler("GET", u"/apiv2/v2/feedback/info"_qs);
        w.world.backend().routeHandler("GET", u"/apiv2/v2/feedback/info"_qs,
                                       [info](const testing::RecordedRequest& r) {
                                           testing::FakeReply reply = info(r);
                                           reply.delayMs = 800;
                                           return reply;
                                       });
        auto* detail = w.open(id);
        w.host.resize(480, 420);
        detail->resize(w.host.size());
        QScrollBar* bar = detail->information()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 120);
        bar->setValue(120);
        QTRY_VERIFY(detail->ticket().info.name != u"Bản cũ"_qs);  // the refresh came
        bar = detail->information()->verticalScrollBar();
        QTRY_COMPARE(bar->value(), 120);

        detail->tabBar()->setCurrentIndex(2);
        QScrollBar* history = detail->history()->verticalScrollBar();
        QTRY_VERIFY(history->maximum() > 0);
        history->setValue(history->maximum());
        core::Ticket updated = detail->ticket();
        updated.info.name = u"Đã cập nhật"_qs;
        w.app.add(core::UpdateTicketInfo{updated});
        QTRY_COMPARE(detail->ticket().info.name, u"Đã cập nhật"_qs);
        detail->tabBar()->setCurrentIndex(0);
        QTRY_COMPARE(detail->information()->verticalScrollBar()->value(), 120);
        detail->tabBar()->setCurrentIndex(2);
        QTRY_VERIFY(detail->history()->verticalScrollBar()->maximum() > 0);
        QCOMPARE(detail->history()->verticalScrollBar()->value(), 0);
    }

    // The status opens the update form only with the right to update; the action button
    // shows only with the right to create a ticket.
    // Wherever the Information tab stands (as it opens, or scrolled to its end) and whatever
    // the window's size, the times stand clear of the floating button or the button is out
    // of sight; the button shows its add glyph.
    void timesClearOfTheActionButton_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("800 px") << 800;
        QTest::newRow("1600 px") << 1600;
    }
    void timesClearOfTheActionButton() {
        QFETCH(int, width);
        // The button moves to where it rests at once.
        foundation::setAnimationsEnabled(false);
        const auto restore = qScopeGuard([] { foundation::setAnimationsEnabled(true); });
        DetailWorld w;
        auto* detail = w.open(testing::kFirstTicketId + 6);
        w.host.resize(width, 900);
        detail->resize(w.host.size());
        QTRY_VERIFY(detail->ticket().info.name != u"Bản cũ"_qs);
        auto* button = static_cast<user_interface::UtilsButton*>(detail->actionButton());
        QVERIFY(button && button->mainButton());
        {
            // The plus crosses the disc's centre in white.
            const QImage face = button->mainButton()->grab().toImage();
            const QColor centre = face.pixelColor(face.width() / 2, face.height() / 2);
            QVERIFY2(centre.lightness() > 200, qPrintable(centre.name()));
        }
        QList<QLabel*> times;
        QTRY_VERIFY([&] {
            times.clear();
            for (auto* l : detail->information()->findChildren<QLabel*>())
                if (l->text() == detail->ticket().time.deadline ||
                    l->text() == detail->ticket().time.start)
                    times << l;
            return times.size() == 2;
        }());
        // Each time carries its icon: a clock before the start, a timer before the finish.
        const auto icons = detail->information()->findChildren<QLabel*>(u"timeIcon"_qs);
        QCOMPARE(icons.size(), 2);
        for (auto* icon : icons) QVERIFY(!icon->pixmap().isNull() && icon->isVisible());
        auto* bar = detail->information()->verticalScrollBar();
        // Every height from a short window to a tall one, in steps smaller than a row.
        for (int height = 560; height <= 1200; height += 16) {
            w.host.resize(width, height);
            detail->resize(w.host.size());
            for (const bool atEnd : {false, true}) {
                QCoreApplication::sendPostedEvents();
                bar->setValue(atEnd ? bar->maximum() : 0);
                const QRect disc(button->mainButton()->mapTo(&w.host, QPoint()),
                                 button->mainButton()->size());
                for (QLabel* label : times) {
                    const QRect text(label->mapTo(&w.host, QPoint()), label->size());
                    QVERIFY2(button->offset() > 0 || !disc.intersects(text),
                             qPrintable(u"%1 px high, %2: button %3-%4, times %5-%6"_qs.arg(height)
                                            .arg(atEnd ? u"at the end"_qs : u"as it opens"_qs)
                                            .arg(disc.top())
                                            .arg(disc.bottom())
                                            .arg(text.top())
                                            .arg(text.bottom())));
                }
            }
        }
        w.host.grab().save(::testing::shotPath(u"ticket-detail-%1.png"_qs.arg(width)));
    }

    void rights_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("create");
        QTest::newRow("all") << true << true;
        QTest::newRow("none") << false << false;
    }
    void rights() {
        QFETCH(bool, update);
        QFETCH(bool, create);
        DetailWorld w;
        w.can.updateTicket = update;
        w.can.createTicket = create;
        auto* detail = w.open(testing::kFirstTicketId);
        QCOMPARE(detail->actionButton() != nullptr, create);
        QTRY_VERIFY(detail->ticket().info.name != u"Bản cũ"_qs);
        if (create) {
            // Scrolled to its very end, the tab puts the button out of sight; back up, back.
            auto* button = static_cast<user_interface::UtilsButton*>(detail->actionButton());
            auto* bar = detail->information()->verticalScrollBar();
            QTRY_VERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum());
            QTRY_VERIFY(button->offset() > 0);
            bar->setValue(0);
            QTRY_COMPARE(button->offset(), 0.0);
        }
        QTest::mouseClick(detail->information()->statusChipLabel(), Qt::LeftButton);
        QCOMPARE(w.opened, update ? QStringList{u"update 88001"_qs} : QStringList{});
    }

    // The action button stays over every tab: a click on it on any tab opens it (the tab
    // shown is not laid over it).
    void actionButtonOnEveryTab() {
        DetailWorld w;
        auto* detail = w.open(testing::kFirstTicketId);
        auto* button = static_cast<user_interface::UtilsButton*>(detail->actionButton());
        QVERIFY(button);
        QTRY_VERIFY(detail->ticket().info.name != u"Bản cũ"_qs);
        auto* tabs = detail->findChild<QTabBar*>();
        QVERIFY(tabs);
        for (int index : {1, 2, 0}) {
            tabs->setCurrentIndex(index);
            QWidget* main = button->mainButton();
            QTRY_VERIFY(main->isVisible() && button->offset() == 0.0);
            const QPoint at = main->mapTo(detail, main->rect().center());
            QWidget* hit = detail->childAt(at);
            QVERIFY2(hit == main || main->isAncestorOf(hit), qPrintable(QString::number(index)));
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(detail, at));
            QTRY_VERIFY(button->expanded());
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(detail, at));
            QTRY_VERIFY(!button->expanded());
        }
    }
};

QTEST_MAIN(TstTicketDetail)
#include "tst_ticket_detail.moc"
