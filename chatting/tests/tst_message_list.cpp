#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <array>

#include "bubble_fixtures.h"
#include "chatting/presentation/widgets/chat_text_field/my_chat_text_field.h"
#include "chatting/presentation/widgets/items/bubble_delegate.h"
#include "chatting/presentation/widgets/items/bubble_media.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/presentation/widgets/items/message_list_view.h"
#include "chatting/presentation/widgets/popup/delete_only_sheet.h"
#include "foundation/launch/url_launcher.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/screens/multi_image_view.h"
#include "user_interface/presentation/widgets/media/video.h"
#include "user_interface/utils/fonts.h"

using namespace chatting;
using namespace chatting::fixtures;

namespace {

QImage swatch(QColor c, int w = 320, int h = 200) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Every kind of staff message, newest first, as the screen keeps them.
std::vector<core::ChatDetail> staffConversation(const QString& picture) {
    const QDateTime d1(QDate(2026, 12, 20), QTime(9, 0));
    std::vector<core::ChatDetail> list;
    auto add = [&](core::ChatDetail m) { list.insert(list.begin(), m); };
    add(staff(1, 9, d1, 1, "Chào Lan, báo cáo tuần này thế nào? Xem https://pelm.vn/bao-cao @lan"));
    add(staff(2, 9, d1.addSecs(60), 1, "Mình gửi kèm <b>số liệu</b> nhé."));
    auto own = staff(3, 7, d1.addSecs(120), 1, "Ok anh, em gửi ngay 👍");
    own.detailReacts = {{9, "Minh", {"like", "love"}}, {8, "Hà", {"like"}}};
    own.quoted = staff(2, 9, d1.addSecs(60), 1, "Mình gửi kèm số liệu nhé.");
    add(own);
    auto img = staff(4, 7, d1.addSecs(180), -2, "");
    img.href = picture;
    add(img);
    auto file = staff(5, 9, d1.addSecs(240), 4, "bao_cao_tuan.pdf");
    file.fileName = core::FileName{"", "bao_cao_tuan.pdf", "pdf", ""};
    file.size = "1,2 MB";
    file.href = "https://example.com/bao_cao_tuan.pdf";
    add(file);
    auto video = staff(6, 9, d1.addSecs(300), -4, "clip.mp4");
    video.loading = true;
    video.href = "/tmp/clip.mp4";
    add(video);
    auto sys = staff(7, 3, d1.addSecs(400), 1,
                     "<b>Nhắc việc</b>: hạn chót `thứ sáu`\n```json\n{\"task\": 12}\n```");
    sys.user.id = 3;
    sys.user.fullName = "PELM";
    sys.createdAtFormat = "09:06";
    add(sys);
    add(staff(8, 7, now().addDays(-1), 0));
    auto failed = staff(9, 7, now().addSecs(-300), 1, "Tin này gửi lỗi");
    failed.error = true;
    add(failed);
    auto sending = staff(10, 7, now(), 1, "Đang soạn tin...");
    sending.loading = true;
    sending.createdAt.clear();
    add(sending);
    return list;
}

std::vector<core::ConversationDetail> customerConversation() {
    const QDateTime d1 = now().addDays(-1);
    std::vector<core::ConversationDetail> list;
    auto add = [&](core::ConversationDetail m) { list.insert(list.begin(), m); };
    add(customer(1, true, d1, 1, "Shop ơi, áo này còn size M không ạ?"));
    add(customer(2, true, d1.addSecs(30), 1,
                 "<p>Mình muốn <b>đổi màu</b> <a href=\"javascript:alert(1)\">xanh</a></p>"));
    add(customer(3, false, d1.addSecs(90), 1, "Dạ còn ạ, bạn cần màu gì?"));
    add(customer(4, false, d1.addSecs(120), 11, "Khách hàng đã được chuyển cho Lan"));
    auto failed = customer(5, false, d1.addSecs(150), 1, "Tin gửi lỗi");
    failed.sendStatus = "FAILED";
    failed.error = true;
    add(failed);
    add(customer(6, true, d1.addSecs(200), 0));
    return list;
}

}  // namespace

class TestMessageList : public QObject {
    Q_OBJECT
    QString _picture;
    QTemporaryDir _dir;

    MessageListView* _view(QWidget* host, bool vietnamese = true) {
        auto* v = new MessageListView(host);
        v->setScale({[](double x) { return x; }, [](double x) { return x * 0.9; }});
        v->setVietnamese(vietnamese);
        v->messageModel()->setNow(now());
        BubbleStyle st = v->bubbleDelegate()->style();
        st.now = now();
        v->bubbleDelegate()->setStyle(st);
        v->setEmotes({{"like", "👍"}, {"love", "❤️"}, {"haha", "😆"}});
        return v;
    }

    // 400 messages of two senders: short texts, long ones and pictures.
    std::vector<core::ChatDetail> _mixedHistory() const {
        const QDateTime at(QDate(2026, 12, 20), QTime(9, 0));
        const QString longText =
            QStringLiteral("Dạ em kiểm tra đơn hàng DH-1024 rồi ạ, ").repeated(9);
        std::vector<core::ChatDetail> list;
        for (int i = 0; i < 400; ++i) {
            auto m = staff(1000 - i, i % 3 == 0 ? 7 : 9, at.addSecs(-60 * i), 1,
                           i % 4 == 1 ? longText : QStringLiteral("Tin số %1").arg(i));
            if (i % 7 == 3) {
                m.type = -2;
                m.href = _picture;
            }
            list.push_back(m);
        }
        return list;
    }

  private Q_SLOTS:
    void initTestCase() {
        user_interface::registerFonts();
        _picture = _dir.filePath("team.png");
        QImage pic = swatch(QColor(0x4F, 0x86, 0xC6), 640, 400);
        QPainter p(&pic);
        p.setPen(Qt::white);
        p.setFont(user_interface::interFont(48, 700));
        p.drawText(pic.rect(), Qt::AlignCenter, "PELM");
        p.end();
        pic.save(_picture);
    }

    // Sends, live messages and older pages change their own rows only: no reset, the
    // other rows keep their layout keys, and the neighbours regroup.
    void incrementalEdits() {
        MessageListModel model;
        model.setNow(now());
        const QDateTime t = now().addDays(-1);
        model.setChatDetails({staff(3, 9, t.addSecs(120)), staff(2, 9, t.addSecs(60))}, 7);
        const quint64 older = model.layoutKey(0);
        QVERIFY(!model.grouping(1).newerContinuesRun);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        auto temp = staff(-5, 9, t.addSecs(150), 1, "Đang gửi");
        model.insertNewest({temp, staff(4, 9, t.addSecs(140))});
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.message(2).id, 4);
        QCOMPARE(model.message(3).id, -5);
        QVERIFY(model.grouping(1).newerContinuesRun);  // regrouped with its new neighbour
        QCOMPARE(model.layoutKey(0), older);

        model.appendOlder({staff(1, 7, t), staff(0, 7, t.addSecs(-60))});
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.message(0).id, 0);
        QCOMPARE(model.message(1).id, 1);
        QCOMPARE(model.rowOfMessage(2), 2);

        auto stored = temp;
        stored.id = 99;
        stored.content = QStringLiteral("Đã gửi");
        QVERIFY(model.updateMessage(-5, stored));
        QCOMPARE(model.rowOfMessage(99), 5);
        QCOMPARE(model.message(5).content, QStringLiteral("Đã gửi"));
        QVERIFY(!model.updateMessage(12345, stored));

        QVERIFY(model.removeMessage(4));
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.rowOfMessage(99), 4);
        // one of the list handed over, beside rows added before and after it
        QVERIFY(model.removeMessage(2));
        QCOMPARE(model.rowCount(), 4);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(model.message(row).id, (std::array<qint64, 4>{0, 1, 3, 99}[size_t(row)]));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count(), 2);

        // a shared list becomes the model's own at the first change, and stays intact
        auto kept = std::make_shared<const std::vector<core::ChatDetail>>(
            std::vector<core::ChatDetail>{staff(8, 9, t)});
        model.setChatDetails(kept, 7);
        model.insertNewest({staff(9, 9, t.addSecs(30))});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(kept->size(), size_t(1));
        QCOMPARE(model.message(1).id, 9);
    }

    // The rows keep the screen's order (never sorted by time) and the groupings follow.
    void modelKeepsOrder() {
        MessageListModel model;
        model.setNow(now());
        const QDateTime t = now().addDays(-3);
        // the newest first, as the screen keeps them; the middle one's clock ran behind
        model.setChatDetails(
            {staff(3, 9, t.addSecs(120)), staff(2, 9, t.addSecs(-600)), staff(1, 9, t)}, 7);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.message(0).id, 1);
        QCOMPARE(model.message(2).id, 3);
        QVERIFY(model.grouping(1).continuesRunAbove);  // a 10-minute skew does not split the run
        const quint64 before = model.layoutKey(0);
        model.toggleExpanded(0);
        QVERIFY(model.layoutKey(0) != before);
        // upload progress reaches the message being sent under its address
        auto sending = staff(4, 7, t, -2, "");
        sending.href = "/tmp/a.png";
        sending.loading = true;
        model.setChatDetails({sending}, 7);
        model.setUploadProgress("/tmp/a.png", 37.6);
        QCOMPARE(model.uploadProgress(0), std::optional<double>(37.6));
        // a list the screen keeps is read where it lies, never copied; a newer hand-over
        // leaves the older list to its owner
        auto kept = std::make_shared<const std::vector<core::ChatDetail>>(
            std::vector<core::ChatDetail>{staff(6, 9, t.addSecs(60), 1, "Mới"), staff(5, 9, t)});
        model.setChatDetails(kept, 7);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(&model.content(1), &(*kept)[0].content);
        QCOMPARE(model.message(1).content, QString("Mới"));
        QCOMPARE(model.rowOfMessage(5), 0);
        model.setConversationDetails({customer(1, true, t)});
        QCOMPARE(kept.use_count(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.message(0).source, BubbleMessage::Source::social);
    }

    void customerDateToggleTellsTheOlderBubble() {
        MessageListModel model;
        model.setNow(now());
        const QDateTime t = now().addDays(-3);
        auto img = customer(2, true, t.addSecs(60), 2);
        img.href = "https://example.com/a.png";
        model.setConversationDetails({img, customer(1, true, t)});
        QVERIFY(!model.grouping(1).startsTimeGroup);
        QCOMPARE(model.grouping(0).corners[3], 8.0);  // joined to the picture below
        QCOMPARE(model.grouping(1).corners[0], 8.0);
        model.toggleShowDate(1);
        QCOMPARE(model.grouping(1).corners[0], 10.0);  // the toggling bubble stops joining above
        QCOMPARE(model.grouping(0).corners[3], 0.0);   // and the older one below
        QVERIFY(!model.grouping(1).dateChip);          // same day as the one above: no chip
        model.toggleShowDate(1);
        QCOMPARE(model.grouping(0).corners[3], 8.0);
    }

    // Taps are hit-tested on the painted layout; links go through the checked launcher.
    void tapsOnThePaintedLayout() {
        QList<QUrl> opened;
        foundation::UrlLauncher::setOpener([&](const QUrl& u) {
            opened << u;
            return true;
        });
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        view->setUsers({{7, "Lan", "lan", ""}});
        view->messageModel()->setChatDetails(staffConversation(_picture), 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        view->scrollToTop();
        QTest::qWait(50);
        QSignalSpy users(view, &MessageListView::usernameTapped),
            links(view, &MessageListView::linkActivated),
            quotes(view, &MessageListView::quoteTapped),
            resends(view, &MessageListView::resendRequested);
        // find the link and the mention of the first message by walking its row
        const QRect r0 = view->visualRect(view->messageModel()->index(0));
        QSet<int> kinds;
        for (int y = r0.top(); y < r0.bottom(); y += 3)
            for (int x = r0.left(); x < r0.right(); x += 3) {
                const auto hit = view->hitAt({x, y});
                if ((hit.kind == BubbleHit::link || hit.kind == BubbleHit::mention) &&
                    !kinds.contains(int(hit.kind))) {
                    kinds << int(hit.kind);
                    view->tapAt({x, y});
                }
            }
        QCOMPARE(kinds.size(), 2);
        QCOMPARE(opened, QList<QUrl>{QUrl("https://pelm.vn/bao-cao")});
        QCOMPARE(users.count(), 1);
        QCOMPARE(users.first().first().toString(), QString("lan"));
        // the quote of the third message
        const QModelIndex i2 = view->messageModel()->index(2);
        view->scrollTo(i2);
        QTest::qWait(20);
        auto layout = view->bubbleDelegate()->layoutFor(2, view->visualRect(i2).width());
        for (const auto& h : layout->hitRegions())
            if (h.kind == BubbleHit::quote)
                view->tapAt(view->visualRect(i2).topLeft() + h.rect.center().toPoint());
        QCOMPARE(quotes.count(), 1);
        // a failed message resends on a tap anywhere on its bubble
        const int failedRow = view->messageModel()->rowOfMessage(9);
        view->scrollTo(view->messageModel()->index(failedRow));
        QTest::qWait(20);
        const QRect rf = view->visualRect(view->messageModel()->index(failedRow));
        auto lf = view->bubbleDelegate()->layoutFor(failedRow, rf.width());
        view->tapAt(rf.topLeft() + lf->bubbleRect().center().toPoint());
        QCOMPARE(resends.count(), 1);
        foundation::UrlLauncher::setOpener({});
    }

    void customerHtmlLinksNeverRunScript() {
        QList<QUrl> opened;
        foundation::UrlLauncher::setOpener([&](const QUrl& u) {
            opened << u;
            return true;
        });
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        view->messageModel()->setConversationDetails(customerConversation());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QRect r1 = view->visualRect(view->messageModel()->index(1));
        for (int y = r1.top(); y < r1.bottom(); y += 2)
            for (int x = r1.left(); x < r1.right(); x += 2) view->tapAt({x, y});
        QVERIFY(opened.isEmpty());
        foundation::UrlLauncher::setOpener({});
    }

    // The menu's buttons are as wide as their labels in both languages: none is cut.
    void menuLabelsFit_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::newRow("vi") << true;
        QTest::newRow("en") << false;
    }
    void menuLabelsFit() {
        QFETCH(bool, vietnamese);
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host, vietnamese);
        view->setGeometry(host.rect());
        view->messageModel()->setChatDetails({staff(1, 7, now().addSecs(-60), 1, "Chào bạn")}, 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QRect r = view->visualRect(view->messageModel()->index(0));
        auto layout = view->bubbleDelegate()->layoutFor(0, r.width());
        view->longPressAt(r.topLeft() + layout->bubbleRect().center().toPoint());
        QVERIFY(view->openMenu());
        QCoreApplication::processEvents();
        int seen = 0;
        for (auto* b : view->openMenu()->findChildren<QToolButton*>()) {
            if (!b->objectName().startsWith(QLatin1String("action_"))) continue;
            ++seen;
            const int needed = QFontMetrics(b->font()).horizontalAdvance(b->text());
            QVERIFY2(needed <= b->width() - 4, qPrintable(b->text()));
        }
        QVERIFY(seen >= 4);
        host.grab().save(::testing::shotPath(vietnamese ? "pelm-menu-vi.png" : "pelm-menu-en.png"));
    }

    // A long press opens the menu of a staff bubble; its copy entry copies the plain text.
    void longPressMenu() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        view->messageModel()->setChatDetails(
            {staff(1, 9, now().addSecs(-60), 1, "<p>Chào <b>bạn</b></p>")}, 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QRect r = view->visualRect(view->messageModel()->index(0));
        auto layout = view->bubbleDelegate()->layoutFor(0, r.width());
        const QPoint centre = r.topLeft() + layout->bubbleRect().center().toPoint();
        view->longPressAt(centre);
        QVERIFY(view->openMenu());
        QSignalSpy chosen(view, &MessageListView::menuActionChosen);
        view->openMenu()->choose(MessageAction::copy);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Chào bạn"));
        QTRY_VERIFY(!view->openMenu());
        // an emote from the menu reaches the screen with the message
        view->longPressAt(centre);
        QSignalSpy emoji(view, &MessageListView::emojiChosen);
        view->openMenu()->chooseEmote("love");
        QCOMPARE(emoji.count(), 1);
        QCOMPARE(emoji.first().at(1).toString(), QString("love"));
        // the menu waits for the server's answer and takes no second reaction meanwhile
        QTest::qWait(50);
        QVERIFY(view->openMenu() && view->openMenu()->isVisible());
        view->openMenu()->chooseEmote("like");
        QCOMPARE(emoji.count(), 1);
        view->closeMenu();
        QTRY_VERIFY(!view->openMenu());
    }

    void swipeToReply() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        view->messageModel()->setChatDetails({staff(1, 9, now().addSecs(-60))}, 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy replies(view, &MessageListView::replyRequested);
        const QRect r = view->visualRect(view->messageModel()->index(0));
        auto layout = view->bubbleDelegate()->layoutFor(0, r.width());
        // a drag that starts beside the text swipes (one on the text selects it)
        const QPoint start =
            r.topLeft() +
            QPointF(layout->bubbleRect().right() + 30, layout->bubbleRect().center().y()).toPoint();
        view->viewport()->repaint();
        const QImage still = view->viewport()->grab().toImage();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
        for (int dx = 10; dx <= 50; dx += 10)
            QTest::mouseMove(view->viewport(), start + QPoint(dx, 0));
        // while dragged, the bubble follows and the reply arrow shows behind it
        BubbleDelegate* d = view->bubbleDelegate();
        QCOMPARE(d->swipeRow(), 0);
        QVERIFY(d->swipeProgress() > 0.5 && d->swipeProgress() < 1);
        const QRectF arrow = d->swipeArrowRect(r.width()).translated(r.topLeft());
        QVERIFY(!arrow.isEmpty());
        QVERIFY(arrow.left() < r.left() + layout->bubbleRect().left() + 50);
        view->viewport()->repaint();
        const QImage dragged = view->viewport()->grab().toImage();
        dragged.save(::testing::shotPath("pelm-swipe-arrow.png"));
        const QPoint disc = QPoint(int(arrow.left()) + 2, int(arrow.center().y()));
        QVERIFY(dragged.pixelColor(disc) != still.pixelColor(disc));
        for (int dx = 60; dx <= 90; dx += 10)
            QTest::mouseMove(view->viewport(), start + QPoint(dx, 0));
        QCOMPARE(d->swipeProgress(), 1.0);  // never dragged past the maximum
        // dragging the other way (away from the middle) moves nothing
        QTest::mouseMove(view->viewport(), start - QPoint(40, 0));
        QCOMPARE(d->swipeRow(), -1);
        QTest::mouseMove(view->viewport(), start + QPoint(90, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, start + QPoint(90, 0));
        QCOMPARE(replies.count(), 1);
        QCOMPARE(d->swipeRow(), -1);  // back in place after the release
        view->viewport()->repaint();
        QCOMPARE(view->viewport()->grab().toImage(), still);
        // a short drag does not reply
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(view->viewport(), start + QPoint(20, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, start + QPoint(20, 0));
        QCOMPARE(replies.count(), 1);
    }

    // Text in a bubble is chosen by dragging over it or by a double click on a word;
    // Ctrl+C copies the choice, Esc drops it; a press on the text without a drag is a tap.
    void textSelection() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        const QString text = QStringLiteral("Chào Lan, báo cáo tuần này thế nào anh nhỉ");
        view->messageModel()->setChatDetails({staff(1, 9, now().addSecs(-60), 1, text)}, 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QRect r = view->visualRect(view->messageModel()->index(0));
        auto layout = view->bubbleDelegate()->layoutFor(0, r.width());
        const QRectF bubble = layout->bubbleRect();
        // the first and last points of the bubble's middle line that lie on the text
        int first = -1, last = -1;
        const double y = bubble.center().y();
        for (int x = int(bubble.left()); x < int(bubble.right()); ++x)
            if (layout->textPositionAt(QPointF(x, y)).doc >= 0) {
                if (first < 0) first = x;
                last = x;
            }
        QVERIFY(first >= 0 && last > first + 40);
        const QPoint from = r.topLeft() + QPoint(first + 1, int(y));
        const QPoint to = r.topLeft() + QPoint(last, int(y));

        QSignalSpy replies(view, &MessageListView::replyRequested);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        for (int x = from.x(); x <= to.x(); x += 20)
            QTest::mouseMove(view->viewport(), QPoint(x, from.y()));
        QTest::mouseMove(view->viewport(), to);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(replies.count(), 0);  // a drag over the text is no swipe
        const QString chosen = view->selectedText();
        QVERIFY2(chosen.size() > 10 && text.contains(chosen), qPrintable(chosen));
        view->viewport()->repaint();
        view->viewport()->grab().save(::testing::shotPath("pelm-text-selection.png"));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), chosen);
        QTest::keyClick(view, Qt::Key_Escape);
        QCOMPARE(view->selectedText(), QString());

        // a double click takes the word under it
        const QPoint word = r.topLeft() + QPoint(first + 6, int(y));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, word);
        QCOMPARE(view->selectedText(), QStringLiteral("Chào"));
        // a press elsewhere drops it; a click on the text selects nothing
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          r.topLeft() + QPointF(bubble.right() + 30, y).toPoint());
        QCOMPARE(view->selectedText(), QString());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, from);
        QCOMPARE(view->selectedText(), QString());

        // new rows move the rows: the choice is dropped, never shown on another message
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view->viewport(), to);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        QVERIFY(!view->selectedText().isEmpty());
        view->messageModel()->setChatDetails(
            {staff(2, 9, now(), 1, "Tin mới"), staff(1, 9, now().addSecs(-60), 1, text)}, 7);
        QCOMPARE(view->bubbleDelegate()->selectionRow(), -1);
    }

    // A failed own picture offers a delete-only sheet; the deletion asks first.
    void failedOwnPictureDeletesAfterConfirming() {
        foundation::Navigator nav;
        nav.resize(900, 700);
        auto* page = new QWidget;
        auto* view = _view(page);
        view->setGeometry(0, 0, 900, 700);
        auto failed = staff(1, 7, now().addSecs(-60), -2, "");
        failed.href = _picture;
        failed.error = true;
        view->messageModel()->setChatDetails({failed}, 7);
        nav.push(new foundation::PageRoute(page));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QSignalSpy chosen(view, &MessageListView::menuActionChosen);
        const QRect r = view->visualRect(view->messageModel()->index(0));
        auto layout = view->bubbleDelegate()->layoutFor(0, r.width());
        const QPoint centre = r.topLeft() + layout->bubbleRect().center().toPoint();
        for (bool confirm : {false, true}) {
            view->longPressAt(centre);
            QVERIFY(!view->openMenu());
            QTRY_VERIFY(view->deleteSheet() && view->deleteSheet()->isVisible());
            if (!confirm) nav.grab().save(::testing::shotPath("pelm-delete-only.png"));
            auto* entry = view->deleteSheet()->findChild<QAbstractButton*>("deleteEntry");
            QVERIFY(entry);
            QCOMPARE(entry->text(), QString("Xóa"));
            entry->click();
            QTRY_VERIFY(!view->deleteSheet());
            auto* dialog = nav.findChild<DeleteConfirmDialog*>();
            QTRY_VERIFY(dialog && dialog->isVisible());
            QVERIFY(dialog->findChild<QLabel*>()->text() == QString("Xóa tin nhắn này?"));
            QCOMPARE(chosen.count(), 0);
            dialog->findChild<QAbstractButton*>(confirm ? "confirmButton" : "cancelButton")
                ->click();
            QTRY_VERIFY(!nav.findChild<DeleteConfirmDialog*>());
            QCOMPARE(chosen.count(), confirm ? 1 : 0);
        }
        QCOMPARE(chosen.first().first().value<MessageAction>(), MessageAction::deleteMessage);
        QCOMPARE(chosen.first().at(1).value<BubbleMessage>().id, qint64(1));
    }

    // A tap on a video opens the video page over the conversation (and its close returns);
    // a video without an address opens nothing.
    void videoOpensItsPage_data() {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("opens");
        QTest::newRow("network video") << QStringLiteral("https://127.0.0.1:9/clip.mp4") << true;
        QTest::newRow("no address") << QString() << false;
    }
    void videoOpensItsPage() {
        QFETCH(QString, href);
        QFETCH(bool, opens);
        foundation::Navigator nav;
        nav.resize(900, 700);
        auto* page = new QWidget;
        auto* view = _view(page);
        view->videoOptions = {user_interface::MpvPlayer::Output::none, false};
        view->setGeometry(0, 0, 900, 700);
        auto video = staff(1, 9, now().addSecs(-60), 6, "clip.mp4");
        video.href = href;
        view->messageModel()->setChatDetails({video}, 7);
        nav.push(new foundation::PageRoute(page));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        const QRect r = view->visualRect(view->messageModel()->index(0));
        auto layout = view->bubbleDelegate()->layoutFor(0, r.width());
        QPoint at;
        for (const auto& h : layout->hitRegions())
            if (h.kind == BubbleHit::video) at = r.topLeft() + h.rect.center().toPoint();
        QVERIFY(!at.isNull());
        view->tapAt(at);
        if (!opens) {
            QTest::qWait(100);
            QCOMPARE(nav.depth(), 1);
            return;
        }
        QTRY_COMPARE(nav.depth(), 2);
        auto* player = nav.findChild<user_interface::Video*>("messageVideo");
        QVERIFY(player);
        QCOMPARE(player->url(), href);
        Q_EMIT player->closeRequested();
        QTRY_COMPARE(nav.depth(), 1);
    }

    // A tap on a picture opens the gallery of the pictures of the same source on screen,
    // newest first, at the tapped one.
    void pictureOpensGalleryOfTheConversation() {
        foundation::Navigator nav;
        nav.resize(900, 700);
        auto* page = new QWidget;
        auto* view = _view(page);
        view->setGeometry(0, 0, 900, 700);
        std::vector<core::ChatDetail> list;  // newest first
        auto pic = [&](qint64 id, qint64 type, const QString& href) {
            auto m = staff(id, 9, now().addSecs(-600 + id * 60), type, "");
            m.href = href;
            list.insert(list.begin(), m);
        };
        pic(1, 2, "https://cdn.pelm.vn/a.png");
        pic(2, -2, _picture);
        pic(3, 1, "");
        pic(4, 2, "https://cdn.pelm.vn/b.png");
        pic(5, 2, "");  // no address: left out
        view->messageModel()->setChatDetails(list, 7);
        using T = user_interface::ImageViewType;
        auto g = view->galleryFor(view->messageModel()->message(0));
        QCOMPARE(g.images, (QStringList{"https://cdn.pelm.vn/b.png", "https://cdn.pelm.vn/a.png"}));
        QCOMPARE(g.index, 1);
        QCOMPARE(g.type, T::network);
        g = view->galleryFor(view->messageModel()->message(1));
        QCOMPARE(g.images, QStringList{_picture});
        QCOMPARE(g.type, T::file);
        auto stranger = fixtures::bubble(staff(99, 9, now(), 2, ""));
        stranger.href = "https://cdn.pelm.vn/z.png";
        g = view->galleryFor(stranger);
        QCOMPARE(g.images, QStringList{"https://cdn.pelm.vn/z.png"});
        QCOMPARE(g.index, 0);
        // the tap on the local picture pushes the gallery page
        nav.push(new foundation::PageRoute(page));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        const int row = view->messageModel()->rowOfMessage(2);
        view->scrollTo(view->messageModel()->index(row));
        QTRY_VERIFY(view->media()->picture(BubbleLayout::fileKey(_picture)).status ==
                    BubblePicture::Status::ready);
        const QRect r = view->visualRect(view->messageModel()->index(row));
        auto layout = view->bubbleDelegate()->layoutFor(row, r.width());
        QPoint at;
        for (const auto& h : layout->hitRegions())
            if (h.kind == BubbleHit::image) at = r.topLeft() + h.rect.center().toPoint();
        QVERIFY(!at.isNull());
        view->tapAt(at);
        QTRY_COMPARE(nav.depth(), 2);
        auto* gallery = nav.findChild<user_interface::MultiImageView*>("messageGallery");
        QVERIFY(gallery);
        QCOMPARE(gallery->count(), 1);
        Q_EMIT gallery->closeRequested();
        QTRY_COMPARE(nav.depth(), 1);
    }

    // Rows are measured when shown, once per width: 10 000 messages lay out only the
    // screenful, and painting again builds nothing new.
    void layoutsAreCachedPerWidth() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        std::vector<core::ChatDetail> many;
        for (int i = 0; i < 10000; ++i)
            many.push_back(staff(10000 - i, i % 3 == 0 ? 7 : 9, now().addSecs(-60 * i), 1,
                                 QStringLiteral("Tin số %1").arg(i)));
        view->messageModel()->setChatDetails(many, 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        view->scrollToNewest();
        QTest::qWait(100);
        view->viewport()->repaint();
        QTest::qWait(50);
        const int builds = view->bubbleDelegate()->layoutBuilds();
        QVERIFY(builds > 0);
        QVERIFY(builds < 200);
        view->viewport()->repaint();
        QCOMPARE(view->bubbleDelegate()->layoutBuilds(), builds);
    }

    // A settled row is drawn from a kept picture of it: the list looks as the rows painted
    // one by one on the list's ground, every kind of bubble, a picture, a reaction chip and
    // a row still sending among them, scrolled to a place the kept pictures were not made at.
    void keptRowsDrawAsPainted() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        view->messageModel()->setChatDetails(staffConversation(_picture), 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const BubbleResources res = view->media()->resources();
        const QString picture = BubbleLayout::fileKey(_picture);
        QTRY_VERIFY(res.picture(picture).status == BubblePicture::Status::ready);
        const auto painted = [&] {
            QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(view->palette().color(QPalette::Base));
            QPainter p(&image);
            for (int row = 0; row < view->messageModel()->rowCount(); ++row) {
                const QRect r = view->visualRect(view->messageModel()->index(row));
                if (!r.intersects(view->viewport()->rect())) continue;
                const bool hovered =
                    view->indexAt(view->viewport()->mapFromGlobal(QCursor::pos())).row() == row;
                view->bubbleDelegate()
                    ->layoutFor(row, r.width())
                    ->paint(p, r.topLeft(), res, hovered);
            }
            return image;
        };
        for (int value : {0, 37, view->verticalScrollBar()->maximum()}) {
            view->verticalScrollBar()->setValue(value);
            QTest::qWait(30);  // heights corrected on the way are laid out
            view->viewport()->repaint();
            const QImage shown = view->viewport()->grab().toImage().convertToFormat(
                QImage::Format_ARGB32_Premultiplied);
            QVERIFY(view->bubbleDelegate()->keptRowPictures() > 0);
            if (shown != painted()) {
                shown.save(::testing::shotPath(QStringLiteral("h5/shown.png")));
                painted().save(::testing::shotPath(QStringLiteral("h5/painted.png")));
            }
            QCOMPARE(shown, painted());
        }
    }

    // A picture arriving with proportions of its own lays out its row again, and the row
    // takes its new height.
    void arrivedPictureTakesItsHeight() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        const QDateTime at(QDate(2026, 12, 20), QTime(9, 0));
        std::vector<core::ChatDetail> list;
        for (int i = 0; i < 6; ++i) list.push_back(staff(10 - i, 9, at.addSecs(-60 * i), 1, "Dạ"));
        auto img = staff(20, 7, at.addSecs(60), -2, "");
        img.href = _picture;  // 640 x 400: taller than the 16:9 box it is measured in first
        list.insert(list.begin() + 2, img);
        view->messageModel()->setChatDetails(list, 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        int row = 0;
        while (row < view->messageModel()->rowCount() &&
               view->messageModel()->message(row).href != _picture)
            ++row;
        QVERIFY(row < view->messageModel()->rowCount());
        const QModelIndex index = view->messageModel()->index(row);
        QTRY_VERIFY(view->media()->resources().picture(BubbleLayout::fileKey(_picture)).status ==
                    BubblePicture::Status::ready);
        // the list lays the row out again as it paints it, on its own
        QTest::qWait(200);
        const int width = view->viewport()->width();
        const auto layout = view->bubbleDelegate()->layoutFor(row, width);
        // in its own proportions, taller than the 16:9 box it was measured in first
        QVERIFY(layout->bubbleRect().height() > (width / 3.0) * 9 / 16 + 1);
        QCOMPARE(view->visualRect(index).height(), int(layout->height()));
    }

    // Rows take their real heights as they come into view, a scroll step at a time over a
    // long conversation of guessed heights (long and short texts, pictures of their own
    // proportions): what is on screen never moves for it (the first row whose top shows
    // stays where it was), and the rows next to the screen are measured in the same pass,
    // so the next step shows them at their heights at once.
    void rowsTakeTheirHeightsWithoutMovingTheScreen() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        view->messageModel()->setChatDetails(_mixedHistory(), 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QScrollBar* bar = view->verticalScrollBar();
        view->scrollTo(view->messageModel()->index(120), QAbstractItemView::PositionAtTop);
        QTest::qWait(100);
        const auto firstShown = [&] {
            for (int row = 0; row < view->messageModel()->rowCount(); ++row)
                if (view->visualRect(view->messageModel()->index(row)).top() >= 0) return row;
            return -1;
        };
        int corrected = 0;
        for (int step = 0; step < 25; ++step) {
            bar->setValue(bar->value() - 120);
            const int row = firstShown();
            QVERIFY(row > 0);
            const QModelIndex index = view->messageModel()->index(row);
            const int top = view->visualRect(index).top();
            const int heights = view->bubbleDelegate()->layoutBuilds();
            // painted, measured, and the heights taken: the row above laid out at its
            // height in the list (no overlap, no gap)
            const double width = view->viewport()->width();
            const auto settled = [&] {
                if (!view->bubbleDelegate()->measured(row - 1, width)) return false;
                const QRect above = view->visualRect(view->messageModel()->index(row - 1));
                return above.height() ==
                           int(view->bubbleDelegate()->layoutFor(row - 1, width)->height()) &&
                       above.bottom() + 1 == view->visualRect(index).top();
            };
            QTRY_VERIFY(settled());
            QTest::qWait(10);
            if (view->bubbleDelegate()->layoutBuilds() != heights) ++corrected;
            QCOMPARE(view->visualRect(index).top(), top);
        }
        QVERIFY(corrected > 0);  // the steps did meet rows laid out for the first time
    }

    // A row laid out since the list's last layout pass has its new height at its old
    // place: one that turned out shorter leaves a gap under it. With the top of the
    // screen in that gap, taking the heights still keeps the first row shown in place.
    void theFirstRowShownStaysWhenTheTopFallsInAGap() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        view->messageModel()->setChatDetails(_mixedHistory(), 7);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::qWait(50);
        BubbleDelegate* delegate = view->bubbleDelegate();
        const double width = view->viewport()->width();
        const auto rect = [&](int row) {
            return view->visualRect(view->messageModel()->index(row));
        };
        // a row far from the screen, never laid out, that is shorter than its estimate
        int row = -1;
        for (int r = 100; r < 300 && row < 0; ++r) {
            if (delegate->measured(r, width)) continue;
            const int estimate = rect(r).height();
            QScrollBar* bar = view->verticalScrollBar();
            bar->setValue(bar->value() + rect(r + 1).top() - 1);  // the next row 1 px down
            delegate->measure(r, width);
            if (rect(r).height() < estimate) row = r;
        }
        QVERIFY(row >= 0);
        QVERIFY(!view->indexAt(QPoint(0, 0)).isValid());  // the gap
        Q_EMIT delegate->heightsToCorrect();
        QCOMPARE(rect(row + 1).top(), 1);
        QCOMPARE(rect(row).bottom() + 1, 1);
    }

    // A page of thousands of messages opens at its newest end with only the rows the
    // screen needs; the older ones come a batch per turn, in order, each once, with the
    // edits made meanwhile (a live message, an update of a row not shown yet, an older
    // page) in their places; a reader scrolled back keeps the row under their eyes.
    void largePageRevealsInOrderFromTheNewest() {
        QWidget host;
        host.resize(900, 700);
        auto* view = _view(&host);
        view->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const int count = 5000;
        std::vector<core::ChatDetail> page;
        for (int i = 0; i < count; ++i)
            page.push_back(staff(count - i, i % 3 == 0 ? 7 : 9, now().addSecs(-60 * i), 1,
                                 QStringLiteral("Tin số %1").arg(count - i)));
        MessageListModel* model = view->messageModel();
        model->setChatDetails(page, 7);
        view->scrollToNewest();
        QCOMPARE(model->rowCount(), MessageListModel::kFirstRows);
        QCOMPARE(model->hiddenOlder(), count - MessageListModel::kFirstRows);
        QCOMPARE(model->message(model->rowCount() - 1).id, qint64(count));
        QCOMPARE(model->message(0).id, qint64(count - MessageListModel::kFirstRows + 1));
        view->viewport()->repaint();
        auto newestInView = [view, model] {
            const QModelIndex at = view->indexAt(
                QPoint(view->viewport()->width() / 2, view->viewport()->height() - 4));
            return at.isValid() && at.row() == model->rowCount() - 1;
        };
        QVERIFY(newestInView());

        // edits while older rows are still hidden
        model->insertNewest({staff(count + 1, 9, now().addSecs(30), 1, "Tin mới")});
        view->scrollToNewest();                  // as the screen does for a new message
        auto edited = page[size_t(count - 10)];  // the 10th oldest, not shown yet
        edited.content = QStringLiteral("Đã sửa");
        QVERIFY(model->updateMessage(edited.id, edited));
        model->appendOlder({staff(0, 9, now().addSecs(-60 * count), 1, "Tin cũ nhất")});

        QTRY_VERIFY_WITH_TIMEOUT(model->hiddenOlder() == 0, 10000);
        QCOMPARE(model->rowCount(), count + 2);
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->message(row).id, qint64(row));
        QCOMPARE(model->message(10).content, QStringLiteral("Đã sửa"));
        QTRY_VERIFY(newestInView());

        // scrolled back, a new list reveals above without moving what is read
        model->setChatDetails(page, 7);
        view->scrollToNewest();
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const QPoint probe(view->viewport()->width() / 2, view->viewport()->height() / 2);
        const int readRow = view->indexAt(probe).row();
        const qint64 readId = model->message(readRow).id;
        const int readY = view->visualRect(model->index(readRow)).top();
        QTRY_VERIFY_WITH_TIMEOUT(model->hiddenOlder() == 0, 10000);
        // (rows measured on their first paint may nudge it; thousands of rows above
        // would push it off the screen)
        const int nowRow = model->rowOfMessage(readId);
        QVERIFY2(std::abs(view->visualRect(model->index(nowRow)).top() - readY) <
                     view->viewport()->height() / 4,
                 qPrintable(QStringLiteral("row at %1, was at %2")
                                .arg(view->visualRect(model->index(nowRow)).top())
                                .arg(readY)));
    }

    // A new list while the one before is still being revealed: no batch of the old
    // list ever shows among the new rows.
    void resetMidRevealDropsTheLateBatch() {
        MessageListModel model;
        model.setNow(now());
        std::vector<core::ChatDetail> first, second;
        for (int i = 0; i < 3000; ++i) first.push_back(staff(3000 - i, 9, now().addSecs(-60 * i)));
        for (int i = 0; i < 300; ++i)
            second.push_back(staff(20300 - i, 7, now().addSecs(-30 * i), 1, "Nhóm mới"));
        model.setChatDetails(first, 7);
        model.revealOlder();  // one batch of the first list is out
        QCOMPARE(model.rowCount(), MessageListModel::kFirstRows + MessageListModel::kRevealBatch);
        QVERIFY(model.hiddenOlder() > 0);
        model.setChatDetails(second, 7);
        QCOMPARE(model.rowCount(), MessageListModel::kFirstRows);
        QTRY_COMPARE(model.hiddenOlder(), 0);
        QTest::qWait(50);  // nothing of the first list comes after
        QCOMPARE(model.rowCount(), 300);
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.message(row).id, qint64(20001 + row));
    }

    // The gallery: every bubble kind and the composer, in both languages, as PNG.
    // Both conversations as they look, in both languages, saved to a folder of this run:
    // every row on screen measured and laid out under the one before, the staff picture
    // drawn in its bubble, the composer holding its text.
    void gallery_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::newRow("vi") << true;
        QTest::newRow("en") << false;
    }
    void gallery() {
        QFETCH(bool, vietnamese);
        user_interface::CurrentLanguage::set(vietnamese ? user_interface::Language::vi
                                                        : user_interface::Language::en);
        const QDir shots(::testing::shotPath(QStringLiteral("gallery")));
        QVERIFY(QDir().mkpath(shots.path()));
        for (const bool social : {false, true}) {
            QWidget host;
            host.resize(1100, social ? 760 : 1500);
            auto* col = new QVBoxLayout(&host);
            col->setContentsMargins(0, 0, 0, 0);
            auto* view = _view(&host, vietnamese);
            col->addWidget(view, 1);
            MyChatTextField::Params p;
            p.vietnamese = vietnamese;
            p.canSendFiles = !social;
            p.clipboard = QGuiApplication::clipboard();
            auto* composer = new MyChatTextField(p, &host);
            col->addWidget(composer);
            if (social)
                view->messageModel()->setConversationDetails(customerConversation());
            else
                view->messageModel()->setChatDetails(staffConversation(_picture), 7);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            const QString typed = vietnamese ? "Soạn tin nhắn..." : "Type a message...";
            composer->setText(typed);
            view->scrollToTop();
            auto* model = view->messageModel();
            int pictureRow = -1;
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->message(row).href == _picture) pictureRow = row;
            QCOMPARE(pictureRow >= 0, !social);
            if (!social)
                QTRY_VERIFY(
                    view->media()->resources().picture(BubbleLayout::fileKey(_picture)).status ==
                    BubblePicture::Status::ready);
            // every row on screen at its measured height, right under the one before
            const auto settled = [view, model] {
                const double width = view->viewport()->width();
                int shown = 0;
                QRect last;
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QRect r = view->visualRect(model->index(row));
                    if (!r.intersects(view->viewport()->rect())) continue;
                    if (!view->bubbleDelegate()->measured(row, width) ||
                        r.height() != int(view->bubbleDelegate()->layoutFor(row, width)->height()))
                        return false;
                    if (shown > 0 && r.top() != last.bottom() + 1 && r.bottom() + 1 != last.top())
                        return false;
                    last = r;
                    ++shown;
                }
                return shown > 2;
            };
            // (the list takes the heights its rows measured as it paints them)
            QTRY_VERIFY((view->viewport()->repaint(), settled()));
            const QImage shot = host.grab().toImage();
            if (!social) {
                // the picture's own blue, away from its lettering, inside its bubble
                const QRect r = view->visualRect(model->index(pictureRow));
                const QRectF bubble = view->bubbleDelegate()
                                          ->layoutFor(pictureRow, view->viewport()->width())
                                          ->bubbleRect();
                const QPoint at = view->viewport()->mapTo(
                    &host, r.topLeft() + QPointF(bubble.left() + bubble.width() * 0.15,
                                                 bubble.top() + bubble.height() * 0.2)
                                             .toPoint());
                const QColor c = shot.pixelColor(at * shot.devicePixelRatio());
                QVERIFY2(std::abs(c.red() - 0x4F) < 12 && std::abs(c.green() - 0x86) < 12 &&
                             std::abs(c.blue() - 0xC6) < 12,
                         qPrintable(c.name()));
            }
            QCOMPARE(composer->text(), typed);
            const QString path =
                shots.filePath(QStringLiteral("%1_%2.png")
                                   .arg(social ? "customer" : "staff", vietnamese ? "vi" : "en"));
            QVERIFY(shot.save(path));
            QCOMPARE(QImage(path).size(), shot.size());
        }
    }
};

QTEST_MAIN(TestMessageList)
#include "tst_message_list.moc"
