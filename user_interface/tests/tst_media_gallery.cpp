// Renders the media views to PNG in both languages, to look at by eye, next
// to the kit gallery's: $PELM_GALLERY_DIR, or "pelm-gallery" in the temporary
// folder; the files are media_<view>_<vi|en>.png.
#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "foundation/image_cache/image_cache.h"
#include "foundation/image_cache/net_media_source.h"
#include "screen_checks.h"
#include "testing/fake_backend.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/screens/image_view.h"
#include "user_interface/presentation/screens/multi_image_view.h"
#include "user_interface/presentation/widgets/html/my_html_widget.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/presentation/widgets/images/my_network_image.h"
#include "user_interface/presentation/widgets/images/zoomable_picture.h"
#include "user_interface/presentation/widgets/media/my_audio_player.h"
#include "user_interface/presentation/widgets/media/video.h"
#include "user_interface/presentation/widgets/qr/qr_code_scanner.h"
#include "user_interface/utils/fonts.h"

using namespace user_interface;

namespace {
// Builds a test picture in memory and returns it as PNG bytes, ready to be a reply body. The
// gradient runs from a in the top left corner to b in the bottom right; passing the same colour
// twice, as the badge does, gives a flat tile. Both radii of the ellipse come from the width, so
// it stays a circle: 640x400 gives a radius of 140.8 around (320, 168).
QByteArray photo(QColor a, QColor b, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    p.setBrush(QColor(255, 255, 255, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(size.width() * 0.5, size.height() * 0.42), size.width() * 0.22,
                  size.width() * 0.22);
    // Ends the drawing before the pixels are encoded, instead of leaving the painter active on the
    // image until the function returns.
    p.end();
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}
// The size function handed to the views. It returns its argument, so the sizes given below are
// plain pixels.
const auto sy = [](double v) { return v; };
}  // namespace

class TstMediaGallery : public QObject {
    Q_OBJECT
    testing::FakeBackend* _backend = nullptr;
    // A temporary folder for the picture cache, so a run starts with no pictures kept from an
    // earlier one.
    QTemporaryDir _cacheDir;
    QDir _out;
    QString _clip;  // a short clip made by ffmpeg in the app's own media folder, if ffmpeg is there

    // Registers a fixed answer for a GET of path and returns the full address to give to a view.
    // The handler runs later, when the request arrives, so it holds its own copies of body and
    // status. The content type is image/png for error answers too.
    QString serve(const QString& path, QByteArray body, int status = 200) {
        _backend->routeHandler("GET", path, [=](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.status = status;
            r.body = body;
            r.contentType = "image/png";
            return r;
        });
        return _backend->url(path);
    }

    // Shows the sheet, lets the event loop run for 150 ms, checks it for screen faults and only
    // then writes the PNG, so a sheet with faults writes no picture. A failed check returns from
    // here and not from the caller: gallery carries on with the next sheet, though the row is
    // reported as failed.
    void save(QWidget* w, const QString& name, Language lang) {
        w->show();
        QTest::qWait(150);
        const QString file = _out.filePath(QString("media_%1_%2.png").arg(name, localeName(lang)));
        const QString faults = screen_checks::screenFaults(w, lang);
        QVERIFY2(faults.isEmpty(), qPrintable(name + ": " + faults));
        QVERIFY(w->grab().save(file));
    }

    // A frame in one language holding the views of one sheet.
    QWidget* frame(Language lang, QSize size, QColor background = Qt::white) {
        // The frame has no parent, so the caller owns it; the sheets below hold it in a
        // unique_ptr, which also destroys the views placed inside. The language is pinned before
        // any view is added.
        auto* f = new QWidget;
        pinLanguage(f, lang);
        f->resize(size);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        // Window is the palette role that the automatic background fill paints with.
        p.setColor(QPalette::Window, background);
        f->setPalette(p);
        return f;
    }

  private Q_SLOTS:
    void initTestCase() {
        // Comes first, so that standard folders looked up afterwards are the test ones and not the
        // user's own.
        QStandardPaths::setTestModeEnabled(true);
        registerFonts();
        if (!QStandardPaths::findExecutable("ffmpeg").isEmpty()) {
            // Named for this process: runs of this test in other checkouts share the folder,
            // and one's clean-up must not take another's clip away while it plays.
            const QString clip =
                MpvPlayer::ownMediaFolder() +
                QString("/gallery-clip-%1.mp4").arg(QCoreApplication::applicationPid());
            QProcess ffmpeg;
            // Makes three seconds of a test pattern at 10 frames a second, 30 frames in all. The
            // -y option lets it overwrite a leftover file, since process numbers can come round
            // again.
            ffmpeg.start("ffmpeg",
                         {"-v", "error", "-y", "-f", "lavfi", "-i",
                          "testsrc=duration=3:size=160x120:rate=10", "-c:v", "mpeg4", clip});
            // The path is kept only after a clean exit within a minute. Otherwise _clip stays
            // empty, and the sheet with the playing video is left out without failing the test.
            if (ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) _clip = clip;
        }
        // The default folder applies only when the variable is not set at all.
        _out = QDir(qEnvironmentVariable("PELM_GALLERY_DIR", ::testing::shotPath("pelm-gallery")));
        _out.mkpath(".");
        qInfo("gallery: %s", qPrintable(_out.path()));
        _backend = new testing::FakeBackend(this);
        // One source is shared by the global media source and the cache, so it has to exist before
        // both.
        auto source = std::make_shared<foundation::NetMediaSource>();
        foundation::MediaSource::setInstance(source);
        foundation::ImageCache::setInstance(
            new foundation::ImageCache(_cacheDir.path(), source, this));
    }

    // The cache is a child of this test object while the instances are global, so they are cleared
    // here, before the object and its children are destroyed.
    void cleanupTestCase() {
        if (!_clip.isEmpty()) QFile::remove(_clip);
        foundation::ImageCache::setInstance(nullptr);
        foundation::MediaSource::setInstance({});
    }

    // One row for each language. The language travels as an int and is cast back in gallery.
    void gallery_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("vi") << int(Language::vi);
        QTest::newRow("en") << int(Language::en);
    }

    // Every sheet has its own scope, so its frame and views are gone before the next one is built.
    // The waits for a video below are different from the checks in save: a timeout there returns
    // from this function and skips the remaining sheets of that language.
    void gallery() {
        QFETCH(int, language);
        const auto lang = Language(language);
        const QString lan = serve(
            "/g/lan.png", photo(QColor(0xFF, 0x8A, 0x4B), QColor(0xC8, 0x44, 0x25), {120, 120}));
        const QString sea = serve(
            "/g/sea.png", photo(QColor(0x2E, 0x86, 0xC1), QColor(0x1B, 0x4F, 0x72), {640, 400}));
        const QString badge = serve(
            "/g/zalo.png", photo(QColor(0x00, 0x68, 0xFF), QColor(0x00, 0x68, 0xFF), {40, 40}));
        const QString missing = serve("/g/missing.jpg", "{}", 404);

        // Avatars, pictures and the placeholder card.
        {
            std::unique_ptr<QWidget> f(frame(lang, {420, 260}));
            auto* col = new QVBoxLayout(f.get());
            auto* row = new QHBoxLayout;
            // The avatars cover a loaded picture with a badge, a name without a picture, an
            // address that answers 404, and neither name nor address at a smaller size.
            row->addWidget(
                new MyNetworkAvatar({sy, lan, {}, badge, {}, "Lan", {}, {}, {}, true, {}}));
            row->addWidget(new MyNetworkAvatar(
                {sy, "", {}, "", {}, "hòa", {}, {}, 48.0, false, QColor(0xFF, 0x8A, 0x4B)}));
            row->addWidget(
                new MyNetworkAvatar({sy, missing, {}, "", {}, "", {}, {}, 48.0, false, {}}));
            row->addWidget(new MyNetworkAvatar({sy, "", {}, "", {}, "", {}, {}, 34.0, false, {}}));
            row->addStretch();
            col->addLayout(row);
            auto* row2 = new QHBoxLayout;
            row2->addWidget(new MyNetworkImage({sy, sea, "", {}, true, 120.0, 180.0, 12.0}));
            row2->addWidget(new MyNetworkImage({sy, missing, "", {}, false, 120.0, 100.0, 12.0}));
            auto* shimmer = new ShimmerImageCard(sy);
            shimmer->setFixedSize(100, 100);
            row2->addWidget(shimmer);
            row2->addStretch();
            col->addLayout(row2);
            // Gives the downloads time to arrive. Nothing checks that they did, so a slow run
            // would show the pictures still loading.
            QTest::qWait(300);
            save(f.get(), "images", lang);
        }
        // The single viewer and the pager.
        {
            std::unique_ptr<QWidget> f(frame(lang, {360, 560}, Qt::black));
            auto* v = new ImageView({sea, {}, ImageViewType::network, {}, {}, {}, {}}, sy, f.get());
            v->setGeometry(f->rect());
            QTest::qWait(300);
            save(f.get(), "image_view", lang);
        }
        {
            std::unique_ptr<QWidget> f(frame(lang, {360, 560}, Qt::black));
            // Opens at index 1, the 640x400 picture, with neighbours on both sides.
            auto* v =
                new MultiImageView({lan, sea, missing}, ImageViewType::network, 1, sy, f.get());
            v->setGeometry(f->rect());
            f->show();
            QTest::qWait(300);
            // Zooms only after the frame has been shown and the picture has had time to load. The
            // point is the middle of the 360x560 frame.
            v->page(1)->zoomBy(1.6, {180, 280});
            save(f.get(), "multi_image_view", lang);
        }
        // The video page: refused address, and a page over a playing (headless) player.
        {
            std::unique_ptr<QWidget> f(frame(lang, {360, 300}, Qt::black));
            auto* l = new QVBoxLayout(f.get());
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(
                new Video("/local/path/clip.mp4", {MpvPlayer::Output::none, false}, f.get()));
            save(f.get(), "video_refused", lang);
        }
        {
            std::unique_ptr<QWidget> f(frame(lang, {360, 300}, Qt::black));
            auto* l = new QVBoxLayout(f.get());
            l->setContentsMargins(0, 0, 0, 0);
            // The address is well formed but answers 404, so the failure arrives later, and the
            // sheet is saved only once the page has a text for it.
            auto* page = new Video(serve("/g/gone.mp4", "{}", 404),
                                   {MpvPlayer::Output::none, false}, f.get());
            l->addWidget(page);
            QTRY_VERIFY_WITH_TIMEOUT(!page->failureText().isEmpty(), 15000);
            save(f.get(), "video_failed", lang);
        }
        if (!_clip.isEmpty()) {
            std::unique_ptr<QWidget> f(frame(lang, {360, 300}, Qt::black));
            auto* l = new QVBoxLayout(f.get());
            l->setContentsMargins(0, 0, 0, 0);
            auto* page = new Video(QUrl::fromLocalFile(_clip).toString(),
                                   {MpvPlayer::Output::none, false}, f.get());
            l->addWidget(page);
            // Waits until playback has passed half a second, so the page is caught while playing.
            // The player pointer is tested first because it may still be null.
            QTRY_VERIFY_WITH_TIMEOUT(page->player() && page->player()->position() > 0.5, 15000);
            save(f.get(), "video", lang);
        }
        // The audio player of a call-log entry.
        {
            std::unique_ptr<QWidget> f(frame(lang, {360, 120}));
            auto* l = new QVBoxLayout(f.get());
            l->addWidget(new MyAudioPlayer(sy, sy, "https://media.example.vn/rec.mp3",
                                           {1700000000, 95}, [] {}));
            save(f.get(), "audio_player", lang);
        }
        // The QR scanner (no camera here).
        {
            std::unique_ptr<QWidget> f(frame(lang, {360, 640}, Qt::black));
            auto* l = new QVBoxLayout(f.get());
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(new QrCodeScanner([](const QString&) {}, [] {}, f.get()));
            save(f.get(), "qr_scanner", lang);
        }
        // The HTML view.
        {
            std::unique_ptr<QWidget> f(frame(lang, {360, 520}));
            auto* l = new QVBoxLayout(f.get());
            // Mixes ordinary markup with content the view has to refuse: a javascript link, a
            // script and a picture from a local file. Both addresses go into a single arg call,
            // which replaces the markers in one pass, so a percent sequence inside the first
            // address is not mistaken for a marker.
            l->addWidget(new MyHtmlWidget(
                QString("<h3>Phiếu #1024</h3><p>Khách hàng <b>Nguyễn Văn A</b> báo lỗi. Xem "
                        "<a href=\"https://pelm.vn/ticket/1024\">chi tiết</a> hoặc "
                        "<a href=\"javascript:alert(1)\">liên kết bị chặn</a>.</p>"
                        "<ul><li>Ưu tiên: cao</li><li>Hạn: 22/12/2026</li></ul>"
                        "<script>alert(1)</script><img src=\"%1\"><img src=\"%2\"><img "
                        "src=\"file:///etc/hosts\">")
                    .arg(sea, missing),
                sy));
            l->addStretch();
            QTest::qWait(400);
            save(f.get(), "html_view", lang);
        }
    }
};

QTEST_MAIN(TstMediaGallery)
#include "tst_media_gallery.moc"
