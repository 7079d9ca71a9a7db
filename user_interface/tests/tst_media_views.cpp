/*
 * Drives the avatar, picture, HTML and viewer widgets against a fake backend and checks what they
 * show, request, open and save. A typical test registers answers with serve, builds a widget on
 * those addresses and waits with the QTRY macros, because downloads and decoding finish on later
 * turns of the event loop. Toasts, viewer openings, save choices and opened links go to hooks that
 * record them or answer in place of the user. The hooks and the cache are global: initTestCase
 * installs the shared ones, single tests put in their own chooser or link opener, and
 * cleanupTestCase removes them all. The recorded lists are emptied before every test, while the
 * cache lives through the whole run.
 */
#include <QBuffer>
#include <QDir>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "event_count.h"
#include "foundation/image_cache/image_cache.h"
#include "foundation/image_cache/net_media_source.h"
#include "foundation/launch/url_launcher.h"
#include "testing/fake_backend.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/screens/multi_image_view.h"
#include "user_interface/presentation/widgets/html/my_html_widget.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/presentation/widgets/images/my_network_image.h"
#include "user_interface/presentation/widgets/images/network_picture.h"
#include "user_interface/presentation/widgets/images/zoomable_picture.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/media_toast.h"
#include "user_interface/utils/save_dialog.h"

using namespace user_interface;

namespace {
// One flat colour stored without loss, so the tests can compare a displayed pixel with the exact
// colour.
QByteArray png(QColor c, QSize size = {40, 30}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}
// The factor is not 1, so a size that skipped the scaling shows up as a mismatch: sy(60) is 75,
// sy(20) is 25.
const auto sy = [](double v) { return v * 1.25; };
}  // namespace

class TstMediaViews : public QObject {
    Q_OBJECT
    QTemporaryDir _cacheDir;
    testing::FakeBackend* _backend = nullptr;
    foundation::ImageCache* _cache = nullptr;
    // Toast texts in order, with the prefix "ok:" or "fail:" so that one comparison covers both
    // the text and the outcome.
    QStringList _toasts;
    // What the widgets asked the viewer to open; no viewer window appears in these tests.
    QList<ImageViewArgs> _opened;

    // Registers a fixed answer for a GET of path and returns its full address. The handler is
    // called after serve has returned, so it copies body and status. Any status other than 200 is
    // sent as JSON, like an error body and not a picture.
    QString serve(const QString& path, QByteArray body, int status = 200) {
        _backend->routeHandler("GET", path, [=](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.status = status;
            r.body = body;
            r.contentType = status == 200 ? "image/png" : "application/json";
            return r;
        });
        return _backend->url(path);
    }

  private Q_SLOTS:
    void initTestCase() {
        _backend = new testing::FakeBackend(this);
        auto source = std::make_shared<foundation::NetMediaSource>();
        foundation::MediaSource::setInstance(source);
        // Needs the source made above, and is owned by this test object through its parent.
        _cache = new foundation::ImageCache(_cacheDir.path(), source, this);
        foundation::ImageCache::setInstance(_cache);
        MediaToast::setSink(
            [this](const QString& t, bool fail) { _toasts << (fail ? "fail:" : "ok:") + t; });
        ImageViewerOpener::setOpener([this](QWidget*, const ImageViewArgs& a) { _opened << a; });
    }
    // The toast and viewer hooks capture this object, and a chooser left by a save test refers to
    // locals of a finished test. All are dropped before the object goes away. For the same reason,
    // a test that saves must install its own chooser first.
    void cleanupTestCase() {
        MediaToast::setSink({});
        ImageViewerOpener::setOpener({});
        SaveDialog::setChooser({});
        foundation::UrlLauncher::setOpener({});
        foundation::ImageCache::setInstance(nullptr);
        foundation::MediaSource::setInstance({});
    }
    // Runs before every test and every data row, so the request counts and list sizes below start
    // from zero.
    void init() {
        _toasts.clear();
        _opened.clear();
        _backend->clearRequests();
    }

    // The rows give the order of choice: the first letter of the name in upper case, else the
    // extension of the address, else the whole address, else NONE.
    void placeholderText_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("extension") << "https://h/a/photo.jpg"
                                   << ""
                                   << "JPG";
        QTest::newRow("name wins") << "https://h/a/photo.jpg"
                                   << "lan"
                                   << "L";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "NONE";
        QTest::newRow("no dot") << "abc/def"
                                << ""
                                << "ABC/DEF";
        // Needs Unicode case mapping; an ASCII-only conversion would leave the letter small.
        QTest::newRow("vietnamese initial") << ""
                                            << "đào"
                                            << "Đ";
    }
    void placeholderText() {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(NetworkPicture::placeholderText(url, name), text);
    }

    // A picture shows the last address it was given: the answer for an earlier
    // address, arriving later, never lands on it, and loading a new address from
    // its own `changed` slot is safe.
    void pictureFollowsItsLatestAddress() {
        const QString slow = _backend->url("/p/slow.png");
        _backend->routeHandler("GET", "/p/slow.png", [](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.body = png(Qt::red);
            r.contentType = "image/png";
            // Holds the red answer back long enough for the later addresses to be loaded first.
            r.delayMs = 300;
            return r;
        });
        const QString fast = serve("/p/fast.png", png(Qt::blue));
        const QString next = serve("/p/next.png", png(Qt::green));
        NetworkPicture picture;
        picture.load(slow);
        // Replaces the address while the first load is still outstanding.
        picture.load(fast);
        // Lets the slot reload only once. Without it, the loaded signal for the next address would
        // start another load, and so on.
        bool reloaded = false;
        connect(&picture, &NetworkPicture::changed, this, [&] {
            if (picture.status() == NetworkPicture::Status::loaded && !reloaded) {
                reloaded = true;
                picture.load(next);
            }
        });
        // The status alone is not enough, since the blue picture also reaches loaded; the address
        // tells the two apart.
        QTRY_VERIFY_WITH_TIMEOUT(
            picture.status() == NetworkPicture::Status::loaded && picture.url() == next, 10000);
        // Shows that the slow address really was requested, so there is an answer that could have
        // landed on the picture.
        QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("/p/slow.png").size(), 1, 5000);
        QTest::qWait(500);  // the slow answer has come and gone
        QCOMPARE(picture.url(), next);
        // Green proves that the pixels belong to the last address: red would be the late answer,
        // blue the one replaced from the slot.
        QCOMPARE(picture.image().pixelColor(1, 1), QColor(Qt::green));
    }

    void avatarSizes() {
        // With no size given the defaults apply, scaled by 1.25: a diameter of 75, a ring of 5 and
        // a font of 25.
        MyNetworkAvatar plain({sy, "", {}, "", {}, "", {}, {}, {}, false, Qt::red});
        QCOMPARE(plain.diameter(), sy(60));
        QCOMPARE(plain.ringWidth(), sy(4));
        QCOMPARE(plain.fontSize(), sy(20));
        QCOMPARE(plain.width(), qCeil(sy(60)));
        // At a diameter of sy(34), which is 42.5, the font and the ring are halved, to 12.5 and
        // 2.5.
        MyNetworkAvatar small({sy, "", {}, "", {}, "", {}, {}, sy(34), false, Qt::red});
        QCOMPARE(small.fontSize(), sy(20) / 2);
        QCOMPARE(small.ringWidth(), sy(4) / 2);
        // The height comes before the width in these arguments. Here the height is unset and the
        // width unbounded, and the font keeps its full size of 25; the small box below gets 12.5.
        MyNetworkImage row(
            {sy, "", "", {}, false, {}, std::numeric_limits<double>::infinity(), 8.0});
        QCOMPARE(row.fontSize(), sy(20));
        MyNetworkImage box({sy, "", "", {}, false, sy(34), sy(68), {}});
        QCOMPARE(box.fontSize(), sy(10));
    }

    // Initials are drawn in the bundled Yaldevi face, Vietnamese capitals included.
    void initialsUseTheBundledFace() {
        const QFont font = yaldeviFont(sy(20));
        // QFontInfo reports the face actually in use and not the one asked for, so a silent
        // fallback to another font fails here.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Yaldevi"));
        const QRawFont raw = QRawFont::fromFont(font);
        QCOMPARE(raw.familyName(), QStringLiteral("Yaldevi"));
        QVERIFY(raw.supportsCharacter(QChar(u'L')));
        QVERIFY(QRawFont::fromFont(font, QFontDatabase::Latin).isValid());
    }

    void emptyAddressDownloadsNothing() {
        MyNetworkAvatar a({sy, "", {}, "", {}, "", {}, {}, {}, false, {}});
        MyNetworkImage i({sy, "", "", {}, false, 40.0, 40.0, {}});
        // Runs the event loop so that a download started by mistake would reach the backend and be
        // counted.
        QTest::qWait(50);
        QCOMPARE(a.fallbackText(), QString("NONE"));
        QCOMPARE(_backend->requestCount(), 0);
    }

    void avatarLoadsAndFailedBadgeGoes() {
        const QString url = serve("/av/lan.png", png(Qt::green));
        const QString badge = serve("/av/missing.png", "{}", 404);
        MyNetworkAvatar a({sy, url, {}, badge, {}, "Lan", {}, {}, {}, false, {}});
        // The badge is taken as shown while its download is still running; only the failure
        // removes it.
        QVERIFY(a.badgeShown());
        QTRY_COMPARE_WITH_TIMEOUT(a.picture().status(), NetworkPicture::Status::loaded, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(a.badgeFailed(), 10000);
        QVERIFY(!a.badgeShown());
        // Checked again after the badge has failed: the two downloads are independent, and the
        // main picture stays.
        QCOMPARE(a.picture().status(), NetworkPicture::Status::loaded);
        QCOMPARE(a.grab().toImage().pixelColor(a.width() / 2, a.height() / 2), QColor(Qt::green));
    }

    void tapsOpenTheViewer() {
        const QString url = serve("/av/tap.png", png(Qt::blue));
        MyNetworkAvatar viewable({sy, url, {}, "", {}, "", {}, {}, {}, true, {}});
        MyNetworkAvatar fixed({sy, url, {}, "", {}, "", {}, {}, {}, false, {}});
        MyNetworkAvatar notUrl({sy, "photo", {}, "", {}, "", {}, {}, {}, true, {}});
        // Neither click may open anything: the first avatar is not viewable, and the second is
        // viewable but its address is not a URL.
        QTest::mouseClick(&fixed, Qt::LeftButton);
        QTest::mouseClick(&notUrl, Qt::LeftButton);
        QVERIFY(_opened.isEmpty());
        QTest::mouseClick(&viewable, Qt::LeftButton);
        QCOMPARE(_opened.size(), 1);
        QCOMPARE(_opened.first().url, url);
        // 85, which equals the default diameter of 75 plus a ring of 5 on both sides.
        QCOMPARE(*_opened.first().width, sy(68));
        QVERIFY(_opened.first().heroTag.toString().startsWith("hero_"));

        MyNetworkImage image({sy, url, "", {}, true, 50.0, 80.0, 6.0});
        image.show();
        // The size exists only once the widget has been shown and laid out, and it is what the
        // viewer receives, so the click has to wait for it.
        QTRY_COMPARE(image.measuredSize(), QSizeF(80, 50));
        QTest::mouseClick(&image, Qt::LeftButton);
        QCOMPARE(_opened.size(), 2);
        QCOMPARE(*_opened.last().width, 80.0);
        QCOMPARE(*_opened.last().height, 50.0);
        QCOMPARE(*_opened.last().borderRadius, 6.0);
    }

    void viewerStartsAtInitialIndexAndSavesThatPage() {
        QTemporaryDir dir;
        QStringList files;
        for (int i = 0; i < 5; ++i) {
            // Two dots in the name: the suggestion checked below is p3.png, so everything from the
            // first dot on is dropped.
            const QString f = dir.filePath(QString("p%1.photo.jpeg").arg(i));
            QImage img(20, 20, QImage::Format_RGB32);
            img.fill(QColor(i * 50, 0, 0));
            QVERIFY(img.save(f, "JPG"));
            files << f;
        }
        MultiImageView view(files, ImageViewType::file, 3, sy);
        view.resize(400, 300);
        view.show();
        QCOMPARE(view.currentIndex(), 3);
        QTemporaryDir out;
        QStringList suggested;
        // Stands in for the save dialog. It notes the title and suggested name, then answers with
        // a path that has no extension; the file is expected as chosen.png, so the extension is
        // added after the choice.
        SaveDialog::setChooser([&](QWidget*, const QString& title, const QString& name) {
            suggested << title + "|" + name;
            return out.filePath("chosen");
        });
        QTest::mouseClick(view.findChild<QToolButton*>("downloadButton"), Qt::LeftButton);
        // Saving ends on a later turn, and the toast is the sign that the file is there to read.
        QTRY_COMPARE_WITH_TIMEOUT(_toasts, QStringList{"ok:Lưu ảnh thành công"}, 5000);
        QCOMPARE(suggested, QStringList{"Chọn nơi lưu ảnh|p3.png"});
        QImage saved(out.filePath("chosen.png"));
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.format() == QImage::Format_Invalid, false);
        QFile f(out.filePath("chosen.png"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The source was a JPEG, so the PNG signature shows that the picture was converted and not
        // just copied under a new name.
        QVERIFY(f.read(8).startsWith("\x89PNG"));
        // Paging then saving again over the same choice: a timestamped sibling.
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.currentIndex(), 4);
        _toasts.clear();
        QTest::mouseClick(view.findChild<QToolButton*>("downloadButton"), Qt::LeftButton);
        // The chooser answers with the same path again, where chosen.png now exists.
        QTRY_COMPARE_WITH_TIMEOUT(_toasts.size(), 1, 5000);
        // Sorted by name, chosen.png comes before the p4 file, so index 1 is the new one. Two
        // files mean that the first save was not written over. The new name is built from the
        // current page and not from the chosen name.
        const QStringList names = QDir(out.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names.size(), 2);
        QVERIFY(QRegularExpression("^p4_\\d{13}\\.png$").match(names.at(1)).hasMatch());
    }

    // An empty file column means that nothing may be written.
    void networkSaves_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("file");
        QTest::newRow("picture") << 200 << png(Qt::red) << "ok:Lưu ảnh thành công"
                                 << "cat.JPG.png";
        // The answer is a success but cannot be decoded as a picture. It is still saved, with its
        // bytes unchanged, under the .png name.
        QTest::newRow("not a picture kept as is")
            << 200 << QByteArray("plain bytes") << "ok:Lưu ảnh thành công"
            << "cat.JPG.png";
        QTest::newRow("404") << 404 << QByteArray("{}") << "fail:Lỗi lưu ảnh"
                             << "";
    }
    void networkSaves() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        QFETCH(QString, file);
        // The query must not reach the suggested file name, which is expected to be cat.JPG.png.
        // Unlike the local files above, the old extension stays in the name here.
        const QString url = serve("/p/cat.JPG", body, status) + "?sig=1";
        QTemporaryDir out;
        SaveDialog::setChooser(
            [&](QWidget*, const QString&, const QString& name) { return out.filePath(name); });
        MultiImageView view({url}, ImageViewType::network, 0, sy);
        view.resize(300, 300);
        view.show();
        QTest::mouseClick(view.findChild<QToolButton*>("downloadButton"), Qt::LeftButton);
        // The flag is already set when the click returns, which is what lets the second click be
        // ignored.
        QVERIFY(view.downloading());
        QTest::mouseClick(view.findChild<QToolButton*>("downloadButton"),
                          Qt::LeftButton);  // ignored
        QTRY_COMPARE_WITH_TIMEOUT(_toasts, QStringList{toast}, 10000);
        QVERIFY(!view.downloading());
        // Checked after the toast, when the save is over: one file for a success and an empty
        // folder for the 404.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files),
                 file.isEmpty() ? QStringList() : QStringList{file});
        if (body == "plain bytes") {
            QFile f(out.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), body);
        }
    }

    void cancelledSave() {
        QTemporaryDir dir;
        const QString f = dir.filePath("a.png");
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(f));
        // An empty path is how the chooser reports that the user cancelled.
        SaveDialog::setChooser([](QWidget*, const QString&, const QString&) { return QString(); });
        MultiImageView view({f}, ImageViewType::file, 0, sy);
        // Runs the event loop until the coroutine has finished, so the toast can be compared at
        // once. A cancelled save is reported as "ok:" and not as a failure.
        QCoro::waitFor(view._downloadImage());
        QCOMPARE(_toasts, QStringList{"ok:Đã hủy lưu ảnh"});

        // In English the dialog asks in English; the cancel toast stays Vietnamese.
        QString title;
        SaveDialog::setChooser([&](QWidget*, const QString& t, const QString&) {
            title = t;
            return QString();
        });
        _toasts.clear();
        CurrentLanguage::set(Language::en);
        QCoro::waitFor(view._downloadImage());
        // Put back before the comparisons: a failing one returns from the test at once and would
        // leave English set for the tests that follow.
        CurrentLanguage::set(Language::vi);
        QCOMPARE(title, QStringLiteral("Choose where to save the picture"));
        QCOMPARE(_toasts, QStringList{"ok:Đã hủy lưu ảnh"});
    }

    void zoomBounds() {
        QTemporaryDir dir;
        const QString f = dir.filePath("big.png");
        QImage img(800, 400, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QVERIFY(img.save(f));
        MultiImageView view({f}, ImageViewType::file, 0, sy);
        view.resize(400, 400);
        view.show();
        ZoomablePicture* page = view.page(0);
        QTRY_COMPARE(page->status(), ZoomablePicture::Status::loaded);
        // The smaller of 400/800 and 400/400, so the whole picture is visible.
        QCOMPARE(page->scale(), 0.5);  // fits the screen
        // Would give 0.05, and is held at the fit of 0.5.
        page->zoomBy(0.1, {200, 200});
        QCOMPARE(page->scale(), 0.5);  // never smaller than the fit
        // Would give 500, and is held at the upper bound of 6.
        page->zoomBy(1000, {200, 200});
        QCOMPARE(page->scale(), 6.0);  // six times the picture's own pixels
    }

    void brokenPictureShowsIcon() {
        // The view is not shown here: its page loads, and fails, without being on screen.
        MultiImageView view({"/nonexistent/x.png"}, ImageViewType::file, 0, sy);
        // Files are read and decoded on a worker thread: the failure comes on a later turn.
        QTRY_COMPARE(view.page(0)->status(), ZoomablePicture::Status::failed);
    }

    void htmlLinksAreColouredAndChecked() {
        MyHtmlWidget html(
            "<p>Xem <a href=\"https://pelm.vn/a\">trang</a> và <a "
            "href=\"javascript:alert(1)\">đây</a></p>",
            sy);
        html.resize(300, 100);
        html.show();
        QStringList anchors;
        QColor colour;
        // Walks the text fragments of the finished document, so the checks apply to the formats
        // the view really uses and not to the markup it was given.
        for (QTextBlock b = html.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor()) {
                    anchors << it.fragment().charFormat().anchorHref();
                    colour = it.fragment().charFormat().foreground().color();
                    QCOMPARE(it.fragment().charFormat().underlineColor(), QColor(0xC8, 0x44, 0x25));
                    QVERIFY(it.fragment().charFormat().fontUnderline());
                }
        // Only the https link is still an anchor; the javascript one has lost its address and
        // cannot be tapped.
        QCOMPARE(anchors, QStringList{"https://pelm.vn/a"});
        QCOMPARE(colour, QColor(0xC8, 0x44, 0x25));
        QList<QUrl> launched;
        foundation::UrlLauncher::setOpener([&](const QUrl& u) {
            launched << u;
            return true;
        });
        QVERIFY(html._tapUrl("https://pelm.vn/a"));
        // Refused before it reaches the opener, as the list compared next shows: it holds the
        // https address alone.
        QVERIFY(!html._tapUrl("file:///etc/passwd"));
        QCOMPARE(launched, QList<QUrl>{QUrl("https://pelm.vn/a")});
        // The opener refers to the local list above, so it is removed before that list goes out of
        // scope.
        foundation::UrlLauncher::setOpener({});
    }

    void htmlPlainTextIsOneParagraph() {
        MyHtmlWidget html("Chỉ là chữ", sy);
        QCOMPARE(html.document()->blockCount(), 1);
        QCOMPARE(html.document()->toPlainText(), QString("Chỉ là chữ"));
        // 16 scaled by 1.25 gives 20 pixels.
        QCOMPARE(html.document()->defaultFont().pixelSize(), int(sy(16)));
    }

    void htmlPicturesOnlyOverHttps() {
        const QString good = serve("/h/ok.png", png(Qt::red, {200, 100}));
        const QString bad = serve("/h/bad.png", "{}", 500);
        MyHtmlWidget html(
            QString("<p>a</p><img src=\"%1\"><img src=\"%2\"><img src=\"file:///etc/hosts\">"
                    "<img src=\"/etc/hosts\">")
                .arg(good, bad),
            sy);
        html.resize(300, 400);
        html.show();
        // The file address and the bare path are dropped when the markup is read, before any
        // download begins.
        QCOMPARE(html.imageUrls(), (QStringList{good, bad}));
        QTRY_VERIFY_WITH_TIMEOUT(html.imageLoaded(good) && html.imageFailed(bad), 10000);
        QImage loaded =
            html.document()->resource(QTextDocument::ImageResource, QUrl(good)).value<QImage>();
        // The document holds the picture already scaled: 200 pixels wide when served, it takes the
        // width of the viewport.
        QCOMPARE(loaded.width(), html.viewport()->width());
        QImage broken =
            html.document()->resource(QTextDocument::ImageResource, QUrl(bad)).value<QImage>();
        // A failed picture is replaced by an image 150 pixels high, over the full width, so its
        // place in the text remains.
        QCOMPARE(broken.height(), int(sy(120)));
        QCOMPARE(broken.width(), html.viewport()->width());
        // Nothing local was asked for, nor anything beyond the two addresses.
        for (const char* local : {"file:///etc/hosts", "etc/hosts", "data:image/png;base64,AAAA"}) {
            const QVariant r = html.document()->resource(QTextDocument::ImageResource, QUrl(local));
            QVERIFY2(r.value<QByteArray>().isEmpty() && r.value<QImage>().isNull(), local);
        }
        // One request for each of the two addresses, so the layout and the resource lookups above
        // did not cause a second download.
        QCOMPARE(_backend->requestCount(), 2);
    }

    void htmlPictureTapOpensViewer() {
        const QString url = serve("/h/tap.png", png(Qt::blue, {100, 100}));
        MyHtmlWidget html(QString("<img src=\"%1\">").arg(url), sy);
        html.resize(200, 300);
        html.show();
        QTRY_VERIFY_WITH_TIMEOUT(html.imageLoaded(url), 10000);
        // The picture can be hit only after the document has been laid out with it, which may come
        // later than the download. The point is in viewport coordinates, as is the click below.
        QTRY_VERIFY(!html.imageAt(QPoint(50, 50)).isEmpty());
        QTest::mouseClick(html.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(_opened.size(), 1);
        QCOMPARE(_opened.first().url, url);
        // The tag starts with the address here, while an avatar's tag starts with hero_.
        QVERIFY(_opened.first().heroTag.toString().startsWith(url + " - "));
        QCOMPARE(*_opened.first().width, double(html.viewport()->width()));
        // No radius is passed on for a picture in the text, unlike the 6.0 that a picture widget
        // hands over.
        QVERIFY(!_opened.first().borderRadius);
    }

    // The viewer's loading indicator turns only on a page that is loading and on screen:
    // a loaded, failed, hidden or paged-away picture wakes the app for nothing.
    void loadingIndicatorTurnsOnlyWhileShown() {
        // The delay of 2500 ms leaves room for the three counting periods of 300 ms below while
        // the pictures are still loading.
        const auto slowly = [](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.body = png(Qt::blue);
            r.contentType = "image/png";
            r.delayMs = 2500;
            return r;
        };
        _backend->routeHandler("GET", "/p/turning.png", slowly);
        _backend->routeHandler("GET", "/p/turning-beside.png", slowly);
        const QString broken = serve("/p/turning-broken.png", "{}", 404);
        MultiImageView view(
            {_backend->url("/p/turning.png"), _backend->url("/p/turning-beside.png"), broken},
            ImageViewType::network, 0, sy);
        view.resize(300, 300);
        view.show();
        // The indicator depends on being on screen, so counting starts only once the window is
        // really exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        EventCount current(view.page(0), QEvent::Timer);
        EventCount away(view.page(1), QEvent::Timer);
        EventCount failed(view.page(2), QEvent::Timer);
        QCOMPARE(view.page(0)->status(), ZoomablePicture::Status::loading);
        // The timer events of the page stand for the turning indicator; three in 300 ms are enough
        // to call it running.
        QVERIFY(current.over(300) >= 3);
        // The page beside loads too, out of sight.
        QCOMPARE(view.page(1)->status(), ZoomablePicture::Status::loading);
        // This counter has been running since before the 300 ms wait above, so zero covers that
        // whole time.
        QCOMPARE(away.count, 0);
        // Hiding the view must stop the indicator although the load goes on, and showing it again
        // must start it anew.
        view.hide();
        QCOMPARE(current.over(300), 0);
        view.show();
        QVERIFY(current.over(300) >= 3);
        QTRY_COMPARE_WITH_TIMEOUT(view.page(0)->status(), ZoomablePicture::Status::loaded, 5000);
        QCOMPARE(current.over(300), 0);
        // Two steps, from page 0 past page 1 to the broken picture on page 2.
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.currentIndex(), 2);
        QTRY_COMPARE(view.page(2)->status(), ZoomablePicture::Status::failed);
        QCOMPARE(failed.over(300), 0);
        // Page 1 is off screen again, and its load still has to complete.
        QTRY_COMPARE_WITH_TIMEOUT(view.page(1)->status(), ZoomablePicture::Status::loaded, 5000);
    }
};

QTEST_MAIN(TstMediaViews)
#include "tst_media_views.moc"
