// The shared paged list: rows kept by key across pages and live updates, and
// the tickets that keep one page load at a time and drop stale answers.
#include <QBuffer>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <tuple>

#include "foundation/image_cache/image_cache.h"
#include "foundation/image_cache/net_media_source.h"
#include "testing/fake_backend.h"
#include "testing/shots.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/lists/chunked_list_model.h"
#include "user_interface/presentation/widgets/lists/list_state_view.h"
#include "user_interface/presentation/widgets/lists/page_tickets.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/lists/reading_place.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

using user_interface::PageTickets;
using user_interface::PullToRefresh;

namespace {

// One turn of the wheel or one step of a trackpad on `area`'s list.
struct Turn {
    int dy = 0;
    Qt::ScrollPhase phase = Qt::NoScrollPhase;
};

void turn(QAbstractScrollArea* area, Turn t) {
    QWidget* port = area->viewport();
    const QPointF at(port->width() / 2.0, port->height() / 2.0);
    QWheelEvent wheel(at, port->mapToGlobal(at), QPoint(0, t.dy), QPoint(0, t.dy), Qt::NoButton,
                      Qt::NoModifier, t.phase, false);
    QApplication::sendEvent(port, &wheel);
}

// A list of `rows` numbered rows in a shown window.
std::unique_ptr<QListView> listOf(int rows) {
    auto view = std::make_unique<QListView>();
    QStringList texts;
    for (int i = 0; i < rows; ++i) texts << QStringLiteral("Khách hàng %1").arg(i + 1);
    auto* model = new QStringListModel(texts, view.get());
    view->setModel(model);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->resize(320, 400);
    view->show();
    return view;
}

}  // namespace

Q_DECLARE_METATYPE(Turn)

namespace {

struct Row {
    qint64 id = 0;
    QString text;
    bool operator==(const Row&) const = default;
};

using Rows = user_interface::PagedListModel<Row>;

Rows makeModel() {
    return Rows([](const Row& r) { return r.id; },
                [](const Row& r, int role) -> QVariant {
                    return role == Qt::DisplayRole ? QVariant(r.text) : QVariant();
                });
}

// Rows with an avatar: records what each paint of a row got from the image cache.
class AvatarRows : public user_interface::RecordRowDelegate<Row> {
  public:
    AvatarRows(QString url, QObject* parent)
        : RecordRowDelegate({}, parent), _url(std::move(url)) {}
    mutable QList<int> paintedWithPicture;  // rows painted with the picture at hand
    mutable int paints = 0;

  protected:
    int _rowHeight() const override { return _y(40); }
    void _paintRecord(QPainter* p, const QRect& rect, const Row& row,
                      const QModelIndex& index) const override {
        ++paints;
        const QImage picture = _picture(_url, index);
        if (!picture.isNull()) {
            paintedWithPicture << index.row();
            p->drawImage(rect.topLeft(), picture);
        }
        _paintLine(p, rect, row.text, user_interface::interFont(14), Qt::black);
    }

  private:
    QString _url;
};

QByteArray png() {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

QList<qint64> ids(const Rows& model) {
    QList<qint64> out;
    for (const Row& r : model.items()) out << r.id;
    return out;
}

}  // namespace

class TstPagedList : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void pagesKeepOneRowPerRecord() {
        auto model = makeModel();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.setItems({{1, "Hà"}, {2, "Đức"}, {3, "Yến"}});
        // The list moved on the server: the next page repeats record 3.
        QCOMPARE(model.append({{3, "Yến"}, {4, "Khôi"}, {4, "Khôi"}, {5, "Huy"}}), 2);
        QCOMPARE(ids(model), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 3);
        QCOMPARE(inserted.first().at(2).toInt(), 4);
        QCOMPARE(model.rowOf(1), 0);  // each row found where it stands after a further page
        QCOMPARE(model.rowOf(5), 4);
        // Newer records on top, in their order; one already listed is skipped.
        QCOMPARE(model.prepend({{7, "Trang"}, {6, "Lan"}, {1, "Hà"}}), 2);
        QCOMPARE(ids(model), (QList<qint64>{7, 6, 1, 2, 3, 4, 5}));
        QCOMPARE(model.rowOf(4), 5);
        QCOMPARE(model.append({{2, "Đức"}}), 0);  // nothing new: no signal
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("Trang"));
    }

    void liveUpdatesReplaceAndRemoveByKey() {
        auto model = makeModel();
        model.setItems({{10, "a"}, {11, "b"}, {12, "c"}});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.replace({11, "b, sửa"}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(model.at(1).text, QStringLiteral("b, sửa"));
        QVERIFY(!model.replace({99, "x"}));  // not listed: not added either
        QCOMPARE(model.size(), 3);

        QVERIFY(model.remove(10));
        QVERIFY(!model.remove(10));
        QCOMPARE(ids(model), (QList<qint64>{11, 12}));
        QCOMPARE(model.rowOf(12), 1);  // rows found again after a removal
        QVERIFY(model.replace({12, "c2"}));
        QCOMPARE(model.at(1).text, QStringLiteral("c2"));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.rowOf(11), -1);
    }

    // A model over a holder's shared rows: a further page inserts its own rows only (the
    // view keeps its place), the same rows change nothing, any other list shows anew; the
    // row delegate reads its records as from a PagedListModel.
    void sharedRowsFollowTheirHolder() {
        using Shared = user_interface::ChunkedListModel<Row>;
        Shared model([](const Row& r, int role) -> QVariant {
            return role == Qt::DisplayRole ? QVariant(r.text) : QVariant();
        });
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        foundation::ChunkedList<Row> rows(std::vector<Row>{{1, "Hà"}, {2, "Đức"}});
        QVERIFY(!model.follow(rows));  // the first rows show anew
        QCOMPARE(reset.size(), 1);
        foundation::ChunkedList<Row> paged = rows;
        paged.append(std::vector<Row>{{3, "Yến"}, {4, "Khôi"}});
        QVERIFY(model.follow(paged));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(inserted.first().at(2).toInt(), 3);
        QVERIFY(model.rows().sharesWith(paged));  // the holder's rows, not a copy
        QVERIFY(model.follow(paged));
        QVERIFY(model.follow(foundation::ChunkedList<Row>(paged.toList())));  // equal rows
        QCOMPARE(inserted.size() + reset.size(), 2);
        foundation::ChunkedList<Row> refreshed(std::vector<Row>{{9, "Lan"}, {2, "Đức"}});
        QVERIFY(!model.follow(refreshed));
        QCOMPARE(reset.size(), 2);
        QCOMPARE(model.size(), 2);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("Lan"));
        QVERIFY(!model.follow({}));
        QCOMPARE(model.rowCount(), 0);

        QListView view;
        model.setRows(paged);
        auto* rowsPainted = new AvatarRows(QString(), &view);
        view.setItemDelegate(rowsPainted);
        view.setModel(&model);
        view.resize(320, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(rowsPainted->paints >= 4);  // each row painted from its record
    }

    // The kept text layouts draw what the painter draws, pixel for pixel.
    void keptTextDrawsAsThePainter_data() {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        const int vcenter = Qt::AlignLeft | Qt::AlignVCenter;
        const int wrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
        const QString address = QStringLiteral("45 Trần Hưng Đạo, Phường Cửa Nam, Quận Hoàn Kiếm");
        QTest::newRow("one line") << QRect(10, 10, 300, 24) << vcenter
                                  << QStringLiteral("Nguyễn Thị Thu Hà");
        QTest::newRow("right") << QRect(10, 10, 300, 24) << int(Qt::AlignRight | Qt::AlignVCenter)
                               << QStringLiteral("•••");
        QTest::newRow("centred") << QRect(10, 10, 120, 30) << int(Qt::AlignCenter)
                                 << QStringLiteral("#88001");
        QTest::newRow("mark from the emoji face")
            << QRect(10, 10, 22, 24) << vcenter << QStringLiteral("\u260E");
        QTest::newRow("wrapped") << QRect(10, 10, 200, 100) << wrap << address;
        QTest::newRow("wrapped, clipped") << QRect(10, 10, 200, 30) << wrap << address;
        QTest::newRow("too long, clipped") << QRect(10, 10, 100, 24) << vcenter << address;
        QTest::newRow("own line breaks: the painter's")
            << QRect(10, 10, 300, 60) << wrap << QStringLiteral("Gọi sau\n18h");
    }
    void keptTextDrawsAsThePainter() {
        QFETCH(QRect, box);
        QFETCH(int, flags);
        QFETCH(QString, text);
        const QFont font = user_interface::interFont(14);
        const auto draw = [&](bool kept) {
            QImage image(340, 130, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::black);
            kept ? user_interface::drawCachedText(p, box, flags, text)
                 : p.drawText(box, flags, text);
            return image;
        };
        const QImage painted = draw(false);
        QCOMPARE(draw(true), painted);
        QCOMPARE(draw(true), painted);  // from the kept layout
        QCOMPARE(user_interface::cachedTextBounds(font, box, flags, text),
                 QFontMetrics(font).boundingRect(box, flags, text));
        QCOMPARE(user_interface::cachedElidedText(font, text, 90),
                 QFontMetrics(font).elidedText(text, Qt::ElideRight, 90));
    }

    // Boxes from kept corners: opaque, translucent and tall (filled in bands), too small for
    // their corners.
    void keptBoxesDrawAsThePainter() {
        for (const auto& [rect, radius, alpha] : {std::tuple{QRect(12, 8, 300, 110), 32.0, 255},
                                                  std::tuple{QRect(10, 7, 304, 314), 34.0, 10},
                                                  std::tuple{QRect(12, 8, 300, 53), 26.5, 255}}) {
            const QColor colour(0, 0, 0, alpha);
            QImage direct(340, 330, QImage::Format_ARGB32_Premultiplied),
                kept(direct.size(), direct.format());
            direct.fill(Qt::lightGray);
            kept.fill(Qt::lightGray);
            {
                QPainter p(&direct);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
                p.drawRoundedRect(rect, radius, radius);
            }
            {
                QPainter p(&kept);
                user_interface::paintRoundedBox(p, rect, radius, colour);
            }
            QCOMPARE(kept, direct);
        }
        // a rounded path filled (a picture's placeholder ground) draws the same
        for (const auto& [rect, radius] :
             {std::pair{QRect(12, 12, 120, 120), 32.0}, std::pair{QRect(11, 11, 108, 108), 28.8}}) {
            QImage direct(160, 160, QImage::Format_ARGB32_Premultiplied),
                kept(direct.size(), direct.format());
            direct.fill(Qt::white);
            kept.fill(Qt::white);
            const QColor faint(0, 0, 0, 20);
            {
                QPainter p(&direct);
                p.setRenderHint(QPainter::Antialiasing);
                QPainterPath path;
                path.addRoundedRect(rect, radius, radius);
                p.fillPath(path, faint);
            }
            {
                QPainter p(&kept);
                p.setRenderHint(QPainter::Antialiasing);
                user_interface::paintRoundedBox(p, rect, radius, faint);
            }
            QCOMPARE(kept, direct);
        }
    }

    // A tall see-through picture drawn in bands draws as one drawPixmap, at both pixel ratios.
    void bandsDrawAsOnePicture() {
        for (const qreal dpr : {1.0, 2.0}) {
            QPixmap card(QSize(200, 331) * dpr);
            card.setDevicePixelRatio(dpr);
            card.fill(Qt::transparent);
            {
                QPainter p(&card);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 31));
                p.drawRoundedRect(QRectF(2, 4, 190, 320), 30, 30);
                p.setBrush(Qt::white);
                p.drawRoundedRect(QRectF(2, 2, 190, 320), 30, 30);
                p.setPen(Qt::black);
                p.drawText(QRect(20, 40, 160, 200), Qt::TextWordWrap, "Sữa rửa mặt trà xanh");
            }
            QImage direct(QSize(260, 400) * dpr, QImage::Format_ARGB32_Premultiplied),
                banded(direct.size(), direct.format());
            direct.setDevicePixelRatio(dpr);
            banded.setDevicePixelRatio(dpr);
            direct.fill(QColor(0xF2, 0xF2, 0xF2));
            banded.fill(QColor(0xF2, 0xF2, 0xF2));
            {
                QPainter p(&direct);
                p.drawPixmap(QPoint(17, 23), card);
            }
            {
                QPainter p(&banded);
                user_interface::drawPixmapInBands(p, QPoint(17, 23), card);
            }
            QCOMPARE(banded, direct);
        }
    }

    // A bar whose groove is kept draws as its style draws it: at each end and in the middle,
    // with the handle pressed, on a short and a tall bar, across and down, disabled.
    void keptGrooveDrawsAsTheStyle_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("top") << Qt::Vertical << QSize(14, 800) << 0 << false << true;
        QTest::newRow("middle") << Qt::Vertical << QSize(14, 800) << 5000 << false << true;
        QTest::newRow("end pressed") << Qt::Vertical << QSize(14, 800) << 10000 << true << true;
        QTest::newRow("short") << Qt::Vertical << QSize(16, 90) << 300 << false << true;
        QTest::newRow("across") << Qt::Horizontal << QSize(600, 14) << 2500 << false << true;
        QTest::newRow("disabled") << Qt::Vertical << QSize(14, 500) << 40 << false << false;
    }
    void keptGrooveDrawsAsTheStyle() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QSize, size);
        QFETCH(int, value);
        QFETCH(bool, pressed);
        QFETCH(bool, enabled);
        const auto drawn = [&](bool keep) {
            QScrollBar bar(orientation);
            if (keep) {
                user_interface::keepScrollBarGroove(&bar);
                if (bar.style() == QApplication::style())
                    QTest::qFail("not kept", __FILE__, __LINE__);
            }
            bar.setRange(0, 10000);
            bar.setPageStep(800);
            bar.setValue(value);
            bar.setSliderDown(pressed);
            bar.setEnabled(enabled);
            bar.resize(size);
            // twice: the first draws the kept picture, the second draws from it
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            for (int i = 0; i < 2; ++i) {
                image.fill(Qt::white);
                bar.render(&image);
            }
            return image;
        };
        const QImage plain = drawn(false);
        QCOMPARE(drawn(true), plain);
    }

    // A record changed in place, or shown in another language, repaints with its new text.
    void aRowChangedInPlaceRepaintsItsNewText() {
        auto model = makeModel();
        model.setItems({{1, "Chờ xử lý"}, {2, "Hoàn thành"}});
        QListView view;
        view.setModel(&model);
        view.setItemDelegate(new AvatarRows(QString(), &view));
        view.resize(300, 100);
        view.show();
        const auto frame = [&](QListView& v) {
            QImage image(v.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            v.viewport()->render(&image);
            return image;
        };
        const QImage before = frame(view);
        QVERIFY(model.replace({1, "Pending"}));
        const QImage after = frame(view);
        QVERIFY(after != before);

        auto fresh = makeModel();
        fresh.setItems({{1, "Pending"}, {2, "Hoàn thành"}});
        QListView other;
        other.setModel(&fresh);
        other.setItemDelegate(new AvatarRows(QString(), &other));
        other.resize(300, 100);
        other.show();
        QCOMPARE(after, frame(other));
    }

    // A row whose picture is not at hand is drawn again once it arrives.
    void rowsRepaintWhenTheirPictureArrives() {
        testing::FakeBackend backend;
        backend.routeHandler("GET", "/avatar/7.png", [](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.body = png();
            r.contentType = "image/png";
            return r;
        });
        QTemporaryDir dir;
        foundation::ImageCache cache(dir.path(), std::make_shared<foundation::NetMediaSource>());
        foundation::ImageCache::setInstance(&cache);
        auto model = makeModel();
        model.setItems({{1, "Hà"}, {2, "Đức"}});
        QListView view;
        auto* rows = new AvatarRows(backend.url("/avatar/7.png"), &view);
        view.setItemDelegate(rows);
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(rows->paints >= 2);
        QTRY_VERIFY_WITH_TIMEOUT(
            rows->paintedWithPicture.contains(0) && rows->paintedWithPicture.contains(1), 10000);
        QCOMPARE(backend.requestsTo("/avatar/7.png").size(), 1);  // asked once for both rows
        foundation::ImageCache::setInstance(nullptr);
    }

    // A row put first, or taken out, above the row being read leaves that row where
    // it is on screen; at the top of the list the new first row shows.
    void liveRowsNeverMoveTheRowBeingRead_data() {
        QTest::addColumn<int>("scrolledTo");  // the first row in sight
        QTest::addColumn<QString>("change");  // "first" (row 70 put first), "remove" (row 3)
        QTest::newRow("reading, a row below put first") << 40 << "first";
        QTest::newRow("reading, a row above removed") << 40 << "remove";
        QTest::newRow("at the top, a row put first") << 0 << "first";
    }
    void liveRowsNeverMoveTheRowBeingRead() {
        QFETCH(int, scrolledTo);
        QFETCH(QString, change);
        auto rows = makeModel();
        QList<Row> items;
        for (int i = 0; i < 100; ++i) items << Row{i, QStringLiteral("Hàng %1").arg(i)};
        rows.setItems(items);
        QListView view;
        view.setUniformItemSizes(true);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setModel(&rows);
        new user_interface::ReadingPlace(&view);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.scrollTo(rows.index(scrolledTo), QAbstractItemView::PositionAtTop);
        if (scrolledTo > 0) QTRY_VERIFY(view.verticalScrollBar()->value() > 0);
        QCoreApplication::processEvents();
        const qint64 before = rows.at(view.indexAt(QPoint(1, 1)).row()).id;
        QCOMPARE(before, qint64(scrolledTo));
        if (change == u"first")
            QVERIFY(rows.moveToFront(Row{70, QStringLiteral("Tin mới")}));
        else
            QVERIFY(rows.remove(3));
        QCoreApplication::processEvents();
        const qint64 after = rows.at(view.indexAt(QPoint(1, 1)).row()).id;
        QCOMPARE(after, scrolledTo == 0 ? qint64(70) : before);
        if (change == u"first") {
            QCOMPARE(rows.at(0).text, QStringLiteral("Tin mới"));
            QCOMPARE(rows.at(1).id, qint64(0));  // the others keep their order
            QCOMPARE(rows.size(), 100);
        }
    }

    void ticketsKeepOneLoadAndDropStaleAnswers() {
        PageTickets tickets;  // pages counted from 1
        const auto first = tickets.next();
        QVERIFY(first);
        QCOMPARE(first->page, 1);
        QVERIFY(!tickets.next());  // one load at a time
        QVERIFY(tickets.take(*first, false));
        QVERIFY(!tickets.take(*first, false));  // the same answer twice: taken once

        // A new search while page 2 loads: its answer is dropped, page 1 is asked again.
        const auto second = tickets.next();
        QCOMPARE(second->page, 2);
        tickets.reset();
        const auto again = tickets.next();
        QCOMPARE(again->page, 1);
        QVERIFY(!tickets.take(*second, false));
        QVERIFY(tickets.loading());
        QVERIFY(tickets.take(*again, false));

        // A failed load may be asked again; the last page ends the list.
        const auto failing = tickets.next();
        tickets.fail(*failing);
        const auto retry = tickets.next();
        QCOMPARE(retry->page, 2);
        QVERIFY(!tickets.take(*failing, true));  // the failed one's late answer: dropped
        QVERIFY(tickets.take(*retry, true));
        QVERIFY(tickets.atEnd());
        QVERIFY(!tickets.next());
        tickets.reset();
        QCOMPARE(tickets.next()->page, 1);

        PageTickets fromZero(0);  // lists counted from 0
        QCOMPARE(fromZero.next()->page, 0);
    }

    // The list's stand-ins: a list's own loading view takes the dots' place; the
    // same message again keeps its view (and its button calls the newest
    // action); a message without an action has no button.
    void listStateView() {
        using user_interface::ListStateView;
        ListStateView view(new QListView);
        view.resize(300, 400);
        view.show();
        QCOMPARE(view.shown(), ListStateView::Shown::list);
        auto* shimmer = new QWidget;
        view.setLoadingView(shimmer);
        view.showLoading();
        QCOMPARE(view.currentWidget(), shimmer);
        QCOMPARE(view.currentIndex(), 1);
        QStringList tapped;
        view.showMessage(QStringLiteral("Không có cuộc gọi nào"), QStringLiteral("Tải lại"),
                         [&] { tapped << QStringLiteral("first"); });
        QCOMPARE(view.shown(), ListStateView::Shown::message);
        QCOMPARE(view.currentIndex(), 2);
        QPointer<QLabel> label = view.messageLabel();
        view.showMessage(QStringLiteral("Không có cuộc gọi nào"), QStringLiteral("Tải lại"),
                         [&] { tapped << QStringLiteral("second"); });
        QCOMPARE(view.messageLabel(), label.data());
        QVERIFY(view.retryButton());
        QTest::mouseClick(view.retryButton(), Qt::LeftButton);
        QCOMPARE(tapped, QStringList{QStringLiteral("second")});
        view.showMessage(QStringLiteral("Không tìm thấy liên hệ nào"));
        QVERIFY(!label);
        QCOMPARE(view.messageLabel()->text(), QStringLiteral("Không tìm thấy liên hệ nào"));
        QVERIFY(!view.retryButton());
        view.showList();
        QCOMPARE(view.shown(), ListStateView::Shown::list);

        // The row of dots under the list while a next page is out.
        QVERIFY(!view.loadingMore());
        view.setLoadingMore(true);
        QVERIFY(view.loadingMore());
        QTRY_VERIFY(view.loadingMoreRow()->isVisible());
        QVERIFY(view.loadingMoreRow()->geometry().top() >= view.list()->geometry().bottom());
        view.setLoadingMore(false);
        QVERIFY(!view.loadingMoreRow()->isVisible());
    }

    // The wheel or trackpad pulled past the top reloads once it is let go past the
    // mark; a short pull, a pull taken back, a list not at its top or a trackpad's
    // glide reload nothing.
    void pullToRefresh_data() {
        QTest::addColumn<QList<Turn>>("turns");
        QTest::addColumn<bool>("scrolledDown");
        QTest::addColumn<int>("refreshes");
        const auto up = [](int dy) { return Turn{dy, Qt::NoScrollPhase}; };
        QTest::newRow("three notches at the top")
            << QList<Turn>{up(120), up(120), up(120)} << false << 1;
        QTest::newRow("pulled far past the mark")
            << QList<Turn>{up(120), up(120), up(120), up(120), up(120), up(120), up(120)} << false
            << 1;
        QTest::newRow("one notch") << QList<Turn>{up(120)} << false << 0;
        QTest::newRow("taken back below the mark")
            << QList<Turn>{up(120), up(120), up(120), up(-240)} << false << 0;
        QTest::newRow("turned down at the top") << QList<Turn>{up(-120), up(-120)} << false << 0;
        QTest::newRow("list not at its top")
            << QList<Turn>{up(120), up(120), up(120), up(120)} << true << 0;
        QTest::newRow("trackpad, fingers lifted past the mark")
            << QList<Turn>{{0, Qt::ScrollBegin},
                           {200, Qt::ScrollUpdate},
                           {200, Qt::ScrollUpdate},
                           {0, Qt::ScrollEnd}}
            << false << 1;
        QTest::newRow("trackpad, short pull then a glide") << QList<Turn>{{0, Qt::ScrollBegin},
                                                                          {100, Qt::ScrollUpdate},
                                                                          {400, Qt::ScrollMomentum},
                                                                          {400, Qt::ScrollMomentum},
                                                                          {0, Qt::ScrollEnd}}
                                                           << false << 0;
    }
    void pullToRefresh() {
        QFETCH(QList<Turn>, turns);
        QFETCH(bool, scrolledDown);
        QFETCH(int, refreshes);
        auto view = listOf(200);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        int reloads = 0;
        auto* pull = PullToRefresh::attach(view.get(), [&] { ++reloads; });
        if (scrolledDown)
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
        const int scrolled = view->verticalScrollBar()->value();
        for (const Turn& t : turns) turn(view.get(), t);
        if (!scrolledDown && turns.first().dy >= 0)  // a pull never scrolls the list
            QCOMPARE(view->verticalScrollBar()->value(), scrolled);
        if (refreshes > 0) QTRY_COMPARE(reloads, refreshes);
        QTest::qWait(PullToRefresh::kReleaseMs * 2);
        QCOMPARE(reloads, refreshes);
        QTRY_VERIFY(!pull->indicator()->isVisible());
        QCOMPARE(pull->progress(), 0.0);
    }

    // The over-pull shows its ring over the list's top edge, at rest below it past
    // the mark; F5 reloads the list shown.
    void pullIndicatorAndF5() {
        auto view = listOf(30);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        int reloads = 0;
        auto* pull = PullToRefresh::attach(view.get(), [&] { ++reloads; });
        turn(view.get(), {120});
        QVERIFY(pull->indicator()->isVisible());
        QVERIFY(!pull->armed());
        const int shortTop = pull->indicator()->geometry().top();
        turn(view.get(), {120});
        turn(view.get(), {120});
        QVERIFY(pull->armed());
        QVERIFY(pull->indicator()->geometry().top() > shortTop);
        QVERIFY(pull->indicator()->geometry().top() > 0);
        const QString shot = ::testing::shotPath(QStringLiteral("pelm_pull_to_refresh.png"));
        QVERIFY(view->grab().save(shot));
        qInfo("over-pull: %s", qPrintable(shot));
        QTRY_COMPARE(reloads, 1);

        QTest::keyClick(view.get(), Qt::Key_F5);
        QCOMPARE(reloads, 2);
        view->hide();
        QTest::keyClick(view.get(), Qt::Key_F5);  // not shown: not heard
        QCOMPARE(reloads, 2);
    }

    // A reload that takes a while keeps the ring turning at its resting place, for a pull
    // and for F5, until the list says it ended; then it springs back and goes.
    void ringTurnsUntilTheReloadEnds() {
        auto view = listOf(30);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        int reloads = 0;
        PullToRefresh* pull = nullptr;
        pull = PullToRefresh::attach(view.get(), [&] {
            ++reloads;
            pull->setRefreshing(true);
        });
        for (int i = 0; i < 3; ++i) turn(view.get(), {120});
        QTRY_COMPARE(reloads, 1);
        QTest::qWait(PullToRefresh::kReleaseMs * 2);
        QVERIFY(pull->isRefreshing());
        QVERIFY(pull->indicator()->isVisible());
        QVERIFY(pull->indicator()->geometry().top() > 0);
        // The list scrolls while it reloads; nothing more is pulled.
        turn(view.get(), {120});
        turn(view.get(), {120});
        turn(view.get(), {120});
        QTest::qWait(PullToRefresh::kReleaseMs * 2);
        QCOMPARE(reloads, 1);
        const QString shot = ::testing::shotPath(QStringLiteral("pelm_pull_refreshing.png"));
        QVERIFY(view->grab().save(shot));
        qInfo("refreshing: %s", qPrintable(shot));
        pull->setRefreshing(false);
        QTRY_VERIFY(!pull->indicator()->isVisible());

        // F5: a state delivered late from before the reload keeps the ring; the first one
        // after the reload's busy state stops it.
        QTest::keyClick(view.get(), Qt::Key_F5);
        QCOMPARE(reloads, 2);
        QVERIFY(pull->indicator()->isVisible());
        pull->followBusy(false);
        QVERIFY(pull->isRefreshing());
        pull->followBusy(true);
        QVERIFY(pull->isRefreshing());
        pull->followBusy(false);
        QVERIFY(!pull->isRefreshing());
        QTRY_VERIFY(!pull->indicator()->isVisible());
    }
};

QTEST_MAIN(TstPagedList)
#include "tst_paged_list.moc"
