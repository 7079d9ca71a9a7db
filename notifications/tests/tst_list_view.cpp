// The notification list's rows and cards in a real list view: heights that follow
// the width, the text and the text size, the progress row, further pages and changed rows that
// leave the reader's place alone, the cards' own read marks, taps and links.
#include <QDir>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "foundation/launch/url_launcher.h"
#include "notifications/presentation/widgets/notification_card.h"
#include "notifications/presentation/widgets/notification_list_view.h"
#include "notifications/presentation/widgets/notification_rows.h"
#include "testing/shots.h"
#include "user_interface/utils/relative_builder.h"

using notifications::NotificationCard;
using notifications::NotificationRows;

namespace {

const QString kLong = QStringLiteral(
    "Yêu cầu <b>Đặt lịch bảo hành máy lọc nước</b> của khách Nguyễn Văn An đã được giao "
    "cho bạn. Hạn xử lý: 17:00 ngày 16/12. Khách dặn gọi trước khi đến, nhà trong hẻm "
    "số 42 đường Lê Văn Sỹ, phường 13, quận 3.");
const QString kShort = QStringLiteral("Khách hàng <b>Vũ Hoàng Minh</b> vừa nhắn tin.");

core::Notification notice(qint64 id, const QString& content = kShort) {
    core::Notification n;
    n.id = id;
    n.object = QStringLiteral("Thông báo số %1").arg(id);
    n.type = QStringLiteral("FEEDBACK");
    n.content = content;
    n.createdAt = 1798358400 - id * 60;
    n.idObject = 88000 + id;
    return n;
}

std::vector<core::Notification> notices(int from, int count) {
    std::vector<core::Notification> rows;
    for (int i = from; i < from + count; ++i) rows.push_back(notice(i, i % 2 ? kLong : kShort));
    return rows;
}

struct View {
    notifications::NotificationListView view;
    NotificationRows& model = *view.rows();
    NotificationCard& card = *view.card();
    explicit View(int width = 480) {
        view.resize(width, 600);
        view.show();
    }
    // The height the view laid the row out with (to the next row's top).
    int height(int row) const {
        return view.visualRect(model.index(row + 1)).top() -
               view.visualRect(model.index(row)).top();
    }
    QScrollBar* bar() const { return view.verticalScrollBar(); }
};

}  // namespace

class TestListView : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A card is as tall as its text at the width it is shown in, measured again when
    // the list is narrowed or widened and when the text of a row changes in place.
    void heightsFollowTheWidthAndTheText() {
        View v(720);
        v.model.follow({notice(1, kLong), notice(2, kShort), notice(3, kShort)}, false);
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        QTRY_VERIFY(v.height(0) > 0);
        const int wide = v.height(0);
        const int shortRow = v.height(1);
        QVERIFY(wide > shortRow);
        QVERIFY(v.view.grab().save(::testing::shotPath("pelm-notification-rows-wide.png")));

        v.view.resize(300, 600);
        QTRY_VERIFY(v.height(0) > wide);
        const int narrow = v.height(0);
        QTest::qWait(200);
        QVERIFY(v.view.grab().save(::testing::shotPath("pelm-notification-rows-narrow.png")));
        v.view.resize(720, 600);
        QTRY_COMPARE(v.height(0), wide);
        v.view.resize(300, 600);
        QTRY_COMPARE(v.height(0), narrow);

        // The server shortened the text: the row shrinks where it stands.
        v.model.follow({notice(1, kShort), notice(2, kShort), notice(3, kShort)}, false);
        QTRY_COMPARE(v.height(0), v.height(1));
        QCOMPARE(v.model.items().front().content, kShort);

        // A larger text size makes the cards taller, and back.
        const int usual = v.height(1);
        user_interface::FontSizeValue::set(20);
        QTRY_VERIFY(v.height(1) > usual);
        user_interface::FontSizeValue::set(user_interface::FontSizeValue::defaultSize);
        QTRY_COMPARE(v.height(1), usual);
    }

    // The progress row follows the rows while further pages exist; a further page, a
    // changed read mark and the end of the list go in without listing the rows anew,
    // so the view stays where the agent reads.
    void furtherPagesKeepTheView() {
        View v;
        QVERIFY(v.model.follow(notices(0, 10), true));
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        QCOMPARE(v.model.rowCount(), 11);
        QVERIFY(v.model.isFooter(10));
        QVERIFY(!v.model.index(10).data().isValid());
        QTRY_COMPARE(v.view.visualRect(v.model.index(10)).height(), 48);
        QTRY_VERIFY(v.bar()->maximum() > 0);
        v.bar()->setValue(v.bar()->maximum() / 2);
        const int place = v.bar()->value();
        const QModelIndex top = v.view.indexAt(QPoint(4, 4));
        QSignalSpy resets(&v.model, &QAbstractItemModel::modelReset);

        QVERIFY(!v.model.follow(notices(0, 15), true));  // the next page
        QCOMPARE(v.model.rowCount(), 16);
        QVERIFY(v.model.isFooter(15));
        auto read = notices(0, 15);
        read[3].read = 1;                       // marked read by an opened conversation
        QVERIFY(!v.model.follow(read, false));  // and the list's end
        QCOMPARE(v.model.rowCount(), 15);
        QVERIFY(!v.model.hasFooter());
        QCOMPARE(v.model.items().at(3).read, qint64(1));
        QTest::qWait(50);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(v.bar()->value(), place);
        QCOMPARE(v.view.indexAt(QPoint(4, 4)), top);
        // At the end, the last card clears the lower edge by the list's end space.
        QVERIFY(v.view.endSpace() > 0);
        QTRY_VERIFY(
            (v.bar()->setValue(v.bar()->maximum()),
             v.view.viewport()->height() - 1 - v.view.visualRect(v.model.index(14)).bottom() ==
                 v.view.endSpace()));
        v.view.grab().save(::testing::shotPath(QStringLiteral("pelm-notification-list-end.png")));

        // Other rows are a new list.
        QVERIFY(v.model.follow(notices(100, 3), false));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(v.model.rowCount(), 3);
    }

    // A card's own read mark stands until the list brings its notification changed
    // (or no more), whatever the server says of the others.
    void readCopies_data() {
        QTest::addColumn<QString>("next");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("same rows again") << "same" << qint64(1);
        QTest::newRow("the server has it read") << "read" << qint64(1);
        QTest::newRow("its title changed") << "changed" << qint64(0);
        QTest::newRow("gone and back") << "gone" << qint64(0);
    }
    void readCopies() {
        QFETCH(QString, next);
        QFETCH(qint64, shown);
        NotificationRows model;
        auto rows = notices(0, 4);
        model.follow(rows, true);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setShownRead(rows[2], 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toModelIndex().row(), 2);
        QCOMPARE(model.shown(2).read, qint64(1));
        QCOMPARE(model.items().at(2).read, qint64(0));  // the holder's row is untouched
        if (next == "read") rows[2].read = 1;
        if (next == "changed") rows[2].object = QStringLiteral("Yêu cầu #88002 đã cập nhật");
        if (next == "gone") {
            auto without = rows;
            without.erase(without.begin() + 2);
            model.follow(without, true);
        }
        model.follow(rows, true);
        QCOMPARE(model.rowOf(2), 2);
        QCOMPARE(model.shown(2).read, shown);
        QCOMPARE(model.shown(1).read, qint64(0));
        // A failed read request turns the row unread again.
        model.setShownRead(rows[2], 0);
        QCOMPARE(model.shown(2).read, qint64(0));
    }

    // A tap on a card reports its row; a tap on a link in its text opens the link
    // (through the checked launcher) and is no tap; the progress row takes taps.
    void tapsAndLinks() {
        View v;
        auto rows = notices(0, 2);
        rows[0].content = QStringLiteral(
            "<a href=\"https://pelm.vn/uu-dai\">Xem ưu đãi</a> dành cho khách thân thiết");
        v.model.follow(rows, true);
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        QList<QUrl> opened;
        foundation::UrlLauncher::setOpener([&](const QUrl& u) {
            opened << u;
            return true;
        });
        QSignalSpy taps(&v.card, &NotificationCard::tapped);
        QTRY_VERIFY(v.height(0) > 0);
        const QRect first = v.view.visualRect(v.model.index(0));
        QPoint link;
        for (int y = first.top(); y < first.bottom() && link.isNull(); y += 2)
            for (int x = first.left(); x < first.center().x() && link.isNull(); x += 2)
                if (!v.card.linkAt(v.model.index(0), first, QPoint(x, y)).isEmpty())
                    link = QPoint(x, y);
        QVERIFY(!link.isNull());
        QTest::mouseClick(v.view.viewport(), Qt::LeftButton, {}, link);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://pelm.vn/uu-dai"))});
        QCOMPARE(taps.count(), 0);

        QTest::mouseClick(v.view.viewport(), Qt::LeftButton, {},
                          QPoint(first.center().x(), first.bottom() - 4));
        QCOMPARE(taps.count(), 1);
        QCOMPARE(taps.first().first().toModelIndex().row(), 0);
        const QRect footer = v.view.visualRect(v.model.index(2));
        QTest::mouseClick(v.view.viewport(), Qt::LeftButton, {}, footer.center());
        QCOMPARE(taps.count(), 1);
        QCOMPARE(opened.size(), 1);
        foundation::UrlLauncher::setOpener({});
    }
};

QTEST_MAIN(TestListView)
#include "tst_list_view.moc"
