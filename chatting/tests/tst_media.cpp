/*
 * Checks media handling end to end: stills from videos, bounded downloads, pasted image addresses
 * and saving under a free name. One clip made by ffmpeg in initTestCase serves the video tests,
 * and CannedServer plays the network side on the loopback address. Server and test share one
 * thread, so an answer goes out only while the test runs the event loop, through waitFor, a spy's
 * wait or a QTRY macro. The test of the mapped video library has to run before another test makes
 * a still. Tests that install a static opener or chooser clear it at their end.
 */
#include <qcoro/qcorotask.h>

#include <QBuffer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "chatting/presentation/widgets/bottom_sheet/pasted_url_image.h"
#include "chatting/presentation/widgets/items/message_list_view.h"
#include "chatting/presentation/widgets/thumb_video/video_thumbnailer.h"
#include "foundation/async/spawn.h"
#include "foundation/net/http_error.h"
#include "foundation/net/media_client.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/images/image_viewer_opener.h"
#include "user_interface/utils/save_dialog.h"

using namespace chatting;

namespace {

// The status a failed first-bytes fetch carries; -1 when it did not fail.
QCoro::Task<int> failedStatus(std::shared_ptr<foundation::net::MediaClient> client, QUrl url) {
    // Client and address are taken by value, so the coroutine keeps its own copies while
    // suspended, even when the caller passed a temporary. A refused scheme also ends up here, with
    // status 0 instead of an HTTP code.
    try {
        co_await client->getFirst(url, 200000);
    } catch (const foundation::net::HttpError& e) {
        co_return e.status();
    }
    co_return -1;
}

// A small HTTP/1.1 server on 127.0.0.1 that answers each path with a canned status and
// body, ignoring any Range header (as some servers do), and records what it was asked.
class CannedServer : public QObject {
  public:
    // The tests fill this by position, as in {200, "image/png", body, 400}, so the order of the
    // fields matters.
    struct Answer {
        int status = 200;
        QByteArray type = "application/octet-stream";
        QByteArray body;
        int delayMs = 0;  // the server stalls this long before it answers
    };
    QHash<QByteArray, Answer> answers;
    QList<QByteArray> requests;

    CannedServer() {
        // No port is given, so the system picks a free one and several servers can run side by
        // side; url() reads the number back.
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // emptied.
            while (QTcpSocket* s = _server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray head = s->readAll();
                    requests << head;
                    // The request line reads "GET /a.png HTTP/1.1", so the second piece between
                    // spaces is the path. value() gives an empty array where there is no such
                    // piece, and that falls through to the 404 below.
                    const QByteArray path = head.split(' ').value(1);
                    const Answer a = answers.value(path, Answer{404, "text/plain", "not found"});
                    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) +
                                     " X\r\nContent-Type: " + a.type +
                                     "\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + a.body;
                    // The socket is the timer's context: if the client hangs up during the delay
                    // and the socket is deleted, the answer is dropped instead of written to a
                    // dead object. The text is copied because the outer function has returned by
                    // then.
                    QTimer::singleShot(a.delayMs, s, [s, out] {
                        s->write(out);
                        // Qt sends what is still buffered before it closes, so a large body is not
                        // cut off here.
                        s->disconnectFromHost();
                    });
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QByteArray& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(_server.serverPort())
            .arg(QString::fromLatin1(path));
    }

  private:
    QTcpServer _server;
};

// Encodes a one-colour picture in memory. A single colour compresses well, so even a picture with
// a great many pixels makes a small body.
QByteArray pngBytes(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data feeds
// rows to the slot of the same name. Moving the library test below the others would break it.
class TestMedia : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;
    // Path of the shared clip, set in initTestCase. It lies in _dir and is deleted with it.
    QString _video;

  private Q_SLOTS:
    void initTestCase() {
        // a real video, made here: 8 s at 640x360 with its index first
        _video = _dir.filePath("clip.mp4");
        QProcess ffmpeg;
        // With faststart the index precedes the picture data, so a reader holding just the first
        // part of the file can already decode a frame.
        ffmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                "testsrc=duration=8:size=640x360:rate=25", "-c:v", "mpeg4", "-q:v",
                                "3", "-movflags", "+faststart", _video});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        // The clip must be longer than the 200000-byte bound used in firstBytesOfMedia, or nothing
        // would be cut there.
        QVERIFY(QFileInfo(_video).size() > 200000);
    }

    // First, before any still: the video library is not in this process; the
    // first still maps it.
    void theVideoLibraryComesWithTheFirstStill() {
        // The kernel lists the files mapped into the process here, so the check needs Linux; a
        // library loaded at run time shows up once it is opened.
        const auto mapped = [](const char* name) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
        };
        QVERIFY(!mapped("libavformat"));
        VideoThumbnailer::Request r;
        r.source = _video;
        QVERIFY(QCoro::waitFor(VideoThumbnailer::generateAsync(r)).has_value());
        QVERIFY(mapped("libavformat"));
    }

    // Each row pairs a format with the first bytes its files must have. The lengths are spelled
    // out, and the format travels as an int, a type that test columns take without registration.
    void thumbnailOfALocalVideo_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("jpeg") << int(VideoThumbnailer::Format::jpeg) << QByteArray("\xFF\xD8", 2);
        QTest::newRow("png") << int(VideoThumbnailer::Format::png) << QByteArray("\x89PNG", 4);
    }
    void thumbnailOfALocalVideo() {
        QFETCH(int, format);
        QFETCH(QByteArray, magic);
        VideoThumbnailer::Request r;
        r.source = _video;
        r.format = VideoThumbnailer::Format(format);
        r.maxWidth = 200;
        r.timeMs = 1000;
        r.quality = 50;
        const auto bytes = QCoro::waitFor(VideoThumbnailer::generateAsync(r));
        QVERIFY(bytes.has_value());
        QVERIFY(bytes->startsWith(magic));
        QImage img;
        QVERIFY(img.loadFromData(*bytes));
        QCOMPARE(img.width(), 200);
        // 360 * 200 / 640 is 112.5, rounded up to 113.
        QCOMPARE(img.height(), 113);  // 16:9 kept
    }

    // The word "text" is a marker: the test swaps it for the path of a real file full of x
    // characters, created in the temporary folder. The other rows are passed on as they stand.
    void refusedSources_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("not a video") << QStringLiteral("text");
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/a.mp4");
        QTest::newRow("other protocol") << QStringLiteral("concat:/etc/hostname");
        QTest::newRow("file url") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("relative path") << QStringLiteral("clip.mp4");
    }
    void refusedSources() {
        QFETCH(QString, source);
        if (source == "text") {
            source = _dir.filePath("notes.mp4");
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(5000, 'x'));
        }
        VideoThumbnailer::Request r;
        r.source = source;
        // The direct call is used here, not the asynchronous one, so no event loop is involved.
        QVERIFY(!VideoThumbnailer::generate(r).has_value());
    }

    // The first bytes of an address come through the one media client: the body stops at the
    // bound even when the server sends it all, a shorter body comes whole, a failed answer
    // carries its status, and only http(s) is fetched.
    void firstBytesOfMedia() {
        CannedServer server;
        QFile f(_video);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray video = f.readAll();
        QVERIFY(video.size() > 200000);
        server.answers["/v.mp4"] = {200, "video/mp4", video};
        auto client = foundation::net::MediaClient::shared();
        // The third argument asks for a Range header; the later call without it sends none. The
        // server ignores the header and answers 200 with the entire clip, so the cut at 200000 is
        // made by the client.
        const auto got = QCoro::waitFor(client->getFirst(QUrl(server.url("/v.mp4")), 200000, true));
        QCOMPARE(got.status, 200);
        QCOMPARE(got.body, video.left(200000));
        QVERIFY(got.truncated);
        // Range ends are inclusive: 0-199999 is 200000 bytes.
        QVERIFY(server.requests.first().contains("Range: bytes=0-199999"));
        // Header names are case-insensitive, hence the lowering before the search.
        QVERIFY(!server.requests.first().toLower().contains("authorization"));

        // The edge case: a bound equal to the body's length lets it through whole and does not
        // count as truncated.
        const auto whole =
            QCoro::waitFor(client->getFirst(QUrl(server.url("/v.mp4")), video.size()));
        QCOMPARE(whole.body, video);
        QVERIFY(!whole.truncated);
        QVERIFY(!server.requests.last().contains("Range:"));

        QCOMPARE(QCoro::waitFor(failedStatus(client, QUrl(server.url("/none")))), 404);
        QCOMPARE(QCoro::waitFor(failedStatus(client, QUrl("file:///etc/hostname"))), 0);
    }

    // A network video gets a quick picture from its first bytes and a better one from the
    // whole video.
    void videoThumbLoader() {
        CannedServer server;
        QFile f(_video);
        QVERIFY(f.open(QIODevice::ReadOnly));
        server.answers["/v.mp4"] = {200, "video/mp4", f.readAll()};
        VideoThumbLoader loader(server.url("/v.mp4"), 200);
        QSignalSpy pictures(&loader, &VideoThumbLoader::pictureChanged),
            done(&loader, &VideoThumbLoader::done);
        loader.start();
        // Both spies are connected before start(), and done is awaited before the picture is read.
        QVERIFY(done.wait(30000));
        QVERIFY(pictures.count() >= 1);
        QVERIFY(!loader.image().isNull());
        // A tolerance is needed because whole pixels rarely hit the ratio: 200 / 113 is 1.770
        // against 1.778 for 16:9.
        QVERIFY(std::abs(loader.aspectRatio() - 16.0 / 9.0) < 0.05);
        // a missing video: both loads fail quietly
        VideoThumbLoader gone(server.url("/gone.mp4"), 200);
        QSignalSpy goneDone(&gone, &VideoThumbLoader::done);
        gone.start();
        // done comes for a failed address as well, so a caller waiting on it is not left hanging;
        // the picture just stays null.
        QVERIFY(goneDone.wait(30000));
        QVERIFY(gone.image().isNull());
    }

    // A pasted image address is taken only when its body is a picture within the bounds.
    void pastedImageBodies_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("taken");
        QTest::newRow("png") << QByteArray("/a.png") << true;
        QTest::newRow("html error page") << QByteArray("/error.png") << false;
        QTest::newRow("404") << QByteArray("/missing.png") << false;
        QTest::newRow("too many pixels") << QByteArray("/huge.png") << false;
    }
    void pastedImageBodies() {
        QFETCH(QByteArray, path);
        QFETCH(bool, taken);
        CannedServer server;
        server.answers["/a.png"] = {200, "image/png", pngBytes(30, 20)};
        // Status 200 and a .png address, yet the body is a web page: neither the address nor the
        // status is enough to accept it.
        server.answers["/error.png"] = {200, "text/html", "<html><body>Lỗi máy chủ</body></html>"};
        // 9000 x 8000 is 72 million pixels in a valid PNG, so the refusal comes from the picture's
        // dimensions and not from damage.
        server.answers["/huge.png"] = {200, "image/png", pngBytes(9000, 8000)};
        const auto got = QCoro::waitFor(PastedUrlImage::fetchImage(server.url(path)));
        QCOMPARE(got.has_value(), taken);
    }

    // The preview of a pasted address: a shimmer in the frame until the picture is in, a tap
    // on it opens it full screen, and Send and Edit each show their spinner while they
    // download it again.
    void pastedImagePreview() {
        CannedServer server;
        // The 400 ms stall keeps the download open long enough for the shimmer and the spinners to
        // be seen.
        server.answers["/kho.png"] = {200, "image/png", pngBytes(60, 40), 400};
        const QString url = server.url("/kho.png");
        std::optional<user_interface::ImageViewArgs> viewed;
        // The opener is static and writes to a local by reference, so it is cleared at the end of
        // the test.
        user_interface::ImageViewerOpener::setOpener(
            [&viewed](QWidget*, const user_interface::ImageViewArgs& args) { viewed = args; });
        QStringList sent;
        PastedUrlImage sheet(url, user_interface::Scale::current(),
                             [&sent](const QString& file) { sent << file; });
        sheet.resize(420, 560);
        sheet.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // spawn starts the load without waiting for it. The server cannot answer until the event
        // loop runs, so the next checks see the sheet while it is still loading.
        foundation::spawn(sheet.load());
        QVERIFY(sheet.shimmer()->isVisible());
        // Half of the 420 width and 60 down from the top, a point inside the picture frame.
        const QPoint inFrame(210, 60);
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, inFrame);
        QVERIFY(!viewed);  // nothing to open yet
        QTRY_VERIFY_WITH_TIMEOUT(sheet.loaded(), 10000);
        QVERIFY(!sheet.shimmer()->isVisible());
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, inFrame);
        QVERIFY(viewed);
        QCOMPARE(viewed->url, url);
        QCOMPARE(viewed->type, user_interface::ImageViewType::network);
        QVERIFY(viewed->heroTag.isValid());
        QVERIFY(viewed->height && *viewed->height > 0);

        foundation::spawn(sheet.send());
        // Checked with no event loop in between, so the button must enter its loading state before
        // send() first suspends.
        QVERIFY(sheet.sendButton()->params().loading);
        QVERIFY(sheet.sendButton()->spinner());
        // The state belongs to the pressed button; Edit stays free to be started while Send is
        // busy.
        QVERIFY(!sheet.editButton()->params().loading);
        foundation::spawn(sheet.edit());  // beside the send: the two downloads run together
        QVERIFY(sheet.editButton()->params().loading);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.sendButton()->params().loading, 10000);
        QCOMPARE(sent.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.editButton()->params().loading, 10000);
        QVERIFY(!sheet.sendButton()->spinner() && !sheet.editButton()->spinner());
        user_interface::ImageViewerOpener::setOpener({});
    }

    // Saved names keep only the last part of the message's name; a taken name is never
    // overwritten.
    void downloadNames_data() {
        // Type 2 ends in .png and type 6 in .mp4, whatever the name said. The name is cut at its
        // first dot after any leading one: report.final.HEIC gives report.png, and .bashrc gives
        // bashrc.mp4. An empty name falls back to the message id, 42 here.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("name");
        QTest::newRow("heic becomes png") << 2 << "report.final.HEIC"
                                          << "report.png";
        QTest::newRow("path parts dropped") << 2 << "../../etc/passwd"
                                            << "passwd.png";
        QTest::newRow("control characters dropped") << 6 << QString("clip\n\x01.mov") << "clip.mp4";
        QTest::newRow("empty image") << 2 << ""
                                     << "image_42.png";
        QTest::newRow("hidden name") << 6 << ".bashrc"
                                     << "bashrc.mp4";
    }
    void downloadNames() {
        QFETCH(int, type);
        QFETCH(QString, content);
        QFETCH(QString, name);
        BubbleMessage m;
        m.id = 42;
        m.type = type;
        m.content = content;
        QCOMPARE(MessageListView::downloadName(m), name);
    }

    // The chooser points at a file that already exists with known content. The download must land
    // beside it under another name and leave that content alone.
    void downloadNeverOverwrites() {
        CannedServer server;
        server.answers["/a.png"] = {200, "image/png", pngBytes(8, 8)};
        QTemporaryDir target;
        const QString chosen = target.filePath("report.png");
        QFile existing(chosen);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        user_interface::SaveDialog::setChooser(
            [&](QWidget*, const QString&, const QString& suggested) {
                // The taken path is returned just for the suggestion report.png, which ties this
                // test to the name downloadName makes from report.final.HEIC.
                return suggested == "report.png" ? chosen : QString();
            });
        MessageListView view;
        QSignalSpy done(&view, &MessageListView::downloadFinished);
        BubbleMessage m;
        m.id = 1;
        m.type = 2;
        m.href = server.url("/a.png");
        m.content = "report.final.HEIC";
        QCoro::waitFor(view.downloadMedia(m));
        QCOMPARE(done.count(), 1);
        // The signal's first argument is the path written; on failure the second carries the
        // message, as checked further down.
        const QString saved = done.first().first().toString();
        QVERIFY(!saved.isEmpty());
        QVERIFY(saved != chosen);
        QCOMPARE(QFileInfo(saved).absolutePath(), target.path());
        QFile again(chosen);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("mine"));
        // a video without an address fails with the address it tried
        BubbleMessage v;
        v.type = 6;
        v.content = "clip.mp4";
        // No href is set, so the content stands in as the address. The failure is reported through
        // the same signal, which brings the count to 2.
        QCoro::waitFor(view.downloadMedia(v));
        QCOMPARE(done.count(), 2);
        QCOMPARE(done.last().at(1).toString(), QString("Invalid URL: clip.mp4"));
        // The chooser refers to locals of this test, so it is removed before they go.
        user_interface::SaveDialog::setChooser({});
    }
};

// The generated moc code follows because TestMedia, with its Q_OBJECT, is defined in this source
// and not in a header.
QTEST_MAIN(TestMedia)
#include "tst_media.moc"
