/*
 * Exercises the mpv player, the video page around it and the saving of videos, using real playback
 * of a short generated clip and HTTPS replies from a fake backend. Setup makes the clip once
 * inside the app's media folder and copies it outside, so the same bytes serve as an allowed and a
 * refused file. Tests open an address, then wait on signals, toasts or page state, since playback
 * and downloads finish asynchronously. The toast sink, the save chooser, the media source and the
 * interface language are process-wide, so a test that changes one affects those after it. Qt Test
 * runs the slots in declaration order, and the library loading test depends on that.
 */
#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "foundation/image_cache/net_media_source.h"
#include "foundation/nav/navigator.h"
#include "testing/fake_backend.h"
#include "testing/test_ca.h"
#include "testing/tools.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/media/mpv_library.h"
#include "user_interface/presentation/widgets/media/mpv_player.h"
#include "user_interface/presentation/widgets/media/mpv_video_widget.h"
#include "user_interface/presentation/widgets/media/video.h"
#include "user_interface/utils/media_toast.h"
#include "user_interface/utils/save_dialog.h"

using user_interface::MediaToast;
using user_interface::MpvPlayer;
using user_interface::SaveDialog;
using user_interface::Video;

namespace {
// Playback without picture output, for the tests that watch signals and page state. Only the
// OpenGL test asks for rendered frames.
const MpvPlayer::Options headless{MpvPlayer::Output::none, false};

// Answers GET `path` with `body` of type `contentType`.
void serve(testing::FakeBackend& backend, const QString& path, QByteArray body,
           QByteArray contentType) {
    // The handler copies the body and type because it runs when a request arrives, after serve()
    // has returned and its parameters are gone.
    backend.routeHandler("GET", path, [body, contentType](const testing::RecordedRequest&) {
        testing::FakeReply r;
        r.body = body;
        r.contentType = contentType;
        return r;
    });
}
}  // namespace

// Holds the clip and the toast record shared by all tests. _clip and _outside are set in
// initTestCase(), so no test can run without it.
class TstVideo : public QObject {
    Q_OBJECT
    QString _clip;     // made by ffmpeg in the app's own media folder
    QString _outside;  // the same clip somewhere else
    // Takes outside.mp4 and seg.ts, both deliberately outside the app's media folder. The
    // directory is deleted together with the test object.
    QTemporaryDir _scratch;
    // Filled by the sink from initTestCase() as "ok:" or "fail:" plus the text, so one string
    // comparison checks both the outcome and the wording.
    QStringList _toasts;

  private Q_SLOTS:
    // Runs once before the tests. Test mode has to be switched on before ownMediaFolder() is asked
    // for, so that standard locations point away from the user's real data.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        PELM_REQUIRE_TOOL(!QStandardPaths::findExecutable("ffmpeg").isEmpty(),
                          "ffmpeg is not installed (scripts/install-deps)");
        _clip = MpvPlayer::ownMediaFolder() + "/tst-clip.mp4";
        QFile::remove(_clip);
        QProcess ffmpeg;
        // Makes two seconds of a moving test pattern at 10 frames a second, about 20 frames, with
        // a sine tone as sound. The length and frame count carry the limits used later: a duration
        // above 1.5 seconds and more than 3 rendered frames.
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                "testsrc=duration=2:size=160x120:rate=10", "-f", "lavfi", "-i",
                                "sine=frequency=440:duration=2", "-c:v", "mpeg4", "-c:a", "aac",
                                "-shortest", _clip});
        // waitForFinished() is also false when the process could not start or ran past a minute.
        // The exit code is checked separately because ffmpeg can finish and still have failed.
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        _outside = _scratch.filePath("outside.mp4");
        QVERIFY(QFile::copy(_clip, _outside));
        // The sink captures this and stays installed for the whole run, until cleanupTestCase()
        // removes it.
        MediaToast::setSink(
            [this](const QString& t, bool fail) { _toasts << (fail ? "fail:" : "ok:") + t; });
    }
    // libmpv is not in the process until the first player needs it.
    void libmpvLoadsWithTheFirstPlayer() {
        // This holds only while no player has been built in the process, so a test that creates a
        // player must not be placed above this one. It also shows that asking for ownMediaFolder()
        // during setup does not load the library.
        QVERIFY(!user_interface::MpvLibrary::isLoaded());
        MpvPlayer player(headless);
        QVERIFY(player.isValid());
        QVERIFY(user_interface::MpvLibrary::isLoaded());
    }

    // The same trust on a profile whose cache folder does not exist yet (the
    // bundle of the extra CA is written there).
    void playsOverVerifiedHttpsOnAFreshProfile() {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // Standard locations are derived from HOME, so pointing it at an empty directory gives a
        // cache path that does not exist yet. The two checks below confirm that before a player is
        // created.
        qputenv("HOME", home.path().toUtf8());
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QVERIFY(cache.startsWith(home.path()));
        QVERIFY(!QFileInfo::exists(cache));
        testing::FakeBackend backend;
        QFile clip(_clip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        serve(backend, "/media/clip.mp4", clip.readAll(), "video/mp4");
        {
            // The inner block destroys the player while HOME still names the temporary directory.
            // Restoring HOME first would change the paths under a live player.
            MpvPlayer player(headless);
            QSignalSpy loaded(&player, &MpvPlayer::fileLoaded);
            QSignalSpy ended(&player, &MpvPlayer::playbackEnded);
            QVERIFY(player.open(backend.url("/media/clip.mp4")));
            // Waits for either signal, so a failed load ends the wait at once instead of using up
            // the 15 seconds. The next check then tells success from failure.
            QTRY_VERIFY_WITH_TIMEOUT(loaded.size() + ended.size() > 0, 15000);
            QCOMPARE(loaded.size(), 1);
        }
        qputenv("HOME", oldHome);
    }

    // Streams over HTTPS from the fake backend, whose certificate only the
    // test CA vouches for: mpv verifies TLS against the app's trust.
    void playsOverVerifiedHttps() {
        testing::FakeBackend backend;
        QFile clip(_clip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        const QByteArray bytes = clip.readAll();
        serve(backend, "/media/clip.mp4", bytes, "video/mp4");
        MpvPlayer player(headless);
        QSignalSpy loaded(&player, &MpvPlayer::fileLoaded);
        QVERIFY(player.open(backend.url("/media/clip.mp4")));
        QVERIFY(loaded.wait(15000));
        // The recorded request shows that the clip was fetched from the backend and did not come
        // from elsewhere.
        QVERIFY(!backend.requestsTo("/media/clip.mp4").isEmpty());
    }

    void untrustedServerIsRefused() {
        // Declared before the backend, which is given its address, so the certificate authority
        // outlives the server using it.
        const auto foreign = testing::TestCa::makeForeign();
        testing::FakeBackend backend(nullptr, 0, &foreign);
        backend.routeJson("GET", "/media/clip.mp4", "{}");
        MpvPlayer player(headless);
        QSignalSpy loaded(&player, &MpvPlayer::fileLoaded);
        QSignalSpy ended(&player, &MpvPlayer::playbackEnded);
        QVERIFY(player.open(backend.url("/media/clip.mp4")));
        QVERIFY(ended.wait(15000));
        // The first argument of playbackEnded is true when playback ended in failure. Together
        // with no fileLoaded at all, it means the address was refused and not merely played to its
        // end.
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(loaded.size(), 0);
    }

    // A playlist over the network never makes the player open a local file
    // (nor any other address of its own choosing): it is not played at all.
    void networkPlaylistCannotReachLocalFiles() {
        const QString segment = _scratch.filePath("seg.ts");
        QProcess ffmpeg;
        // Repackages the clip as a real, playable transport stream without encoding it again. The
        // playlist therefore names a segment that exists, and a missing file cannot be the reason
        // it fails to play.
        ffmpeg.start("ffmpeg",
                     {"-v", "error", "-y", "-i", _clip, "-c", "copy", "-f", "mpegts", segment});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        testing::FakeBackend backend;
        const QByteArray playlist =
            "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" +
            QUrl::fromLocalFile(segment).toEncoded() + "\n#EXT-X-ENDLIST\n";
        serve(backend, "/hls/list.m3u8", playlist, "application/vnd.apple.mpegurl");
        MpvPlayer player(headless);
        QSignalSpy loaded(&player, &MpvPlayer::fileLoaded);
        QSignalSpy ended(&player, &MpvPlayer::playbackEnded);
        QVERIFY(player.open(backend.url("/hls/list.m3u8")));
        QVERIFY(ended.wait(15000));
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(loaded.size(), 0);
        // The playlist itself must have been requested. Otherwise the failure could come from
        // never reaching the server, which would say nothing about how playlists are handled.
        QVERIFY(!backend.requestsTo("/hls/list.m3u8").isEmpty());
    }

    // Each row pairs the server's status with the one toast expected. A refused download shows the
    // status code at the end of its message.
    void downloadOverHttps_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("saved") << 200 << "ok:Thành công";
        QTest::newRow("forbidden") << 403 << "fail:Thất bại: Exception: Network error: 403";
    }
    // Drives a save from the click on the page to the file on disk. The dialog comes after the
    // download: with status 403 the chooser is never called and the target directory stays empty.
    void downloadOverHttps() {
        QFETCH(int, status);
        QFETCH(QString, toast);
        testing::FakeBackend backend;
        backend.routeHandler("GET", "/v/clip.MOV", [status](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.status = status;
            // The 300000 bytes are filler, and only their number is compared with the saved file.
            r.body = status == 200 ? QByteArray(300000, 'v') : QByteArray("{}");
            r.contentType = "video/quicktime";
            return r;
        });
        // The media source is shared by the process, so it is installed for this test and cleared
        // at its end.
        foundation::MediaSource::setInstance(std::make_shared<foundation::NetMediaSource>());
        QTemporaryDir out;
        QStringList suggested;
        // Answers for the user and records the suggested name. It returns a path without an
        // extension, to show that saving adds one.
        SaveDialog::setChooser([&](QWidget*, const QString&, const QString& name) {
            suggested << name;
            return out.filePath("picked");
        });
        Video page(backend.url("/v/clip.MOV"), headless);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QToolButton*>("downloadButton"), 5000);
        QTest::mouseClick(page.findChild<QToolButton*>("downloadButton"), Qt::LeftButton);
        // Compares the whole list, so a second toast or one with another outcome fails as well.
        // init() emptied the list before this data row.
        QTRY_COMPARE_WITH_TIMEOUT(_toasts, QStringList{toast}, 15000);
        QVERIFY(!page.downloading());
        if (status == 200) {
            // The address ends in clip.MOV, yet the dialog is offered clip.mp4, and the chosen
            // "picked" becomes picked.mp4 on disk.
            QCOMPARE(suggested, QStringList{"clip.mp4"});
            QCOMPARE(QFileInfo(out.filePath("picked.mp4")).size(), 300000);
        } else {
            QVERIFY(suggested.isEmpty());  // nothing to save: no dialog
            QVERIFY(QDir(out.path()).isEmpty());
        }
        // No partial download is left behind.
        QCOMPARE(QDir(MpvPlayer::ownMediaFolder()).entryList({"save-*"}, QDir::Files),
                 QStringList());
        foundation::MediaSource::setInstance({});
    }

    // Deleting the page while its download is pending must leave no trace: no save dialog and no
    // toast, even once the reply is due.
    void closingDuringDownloadIsQuiet() {
        testing::FakeBackend backend;
        backend.routeHandler("GET", "/v/slow.mp4", [](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.body = QByteArray(1000, 'v');
            // The delay leaves time to delete the page between the request and its reply. The 600
            // ms wait after the deletion is twice as long, so a late reply would still be noticed.
            r.delayMs = 300;
            return r;
        });
        foundation::MediaSource::setInstance(std::make_shared<foundation::NetMediaSource>());
        bool asked = false;
        SaveDialog::setChooser([&](QWidget*, const QString&, const QString&) {
            asked = true;
            return QString();
        });
        // Created on the heap because the test itself has to destroy the page in the middle of the
        // download.
        auto* page = new Video(backend.url("/v/slow.mp4"), headless);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QToolButton*>("downloadButton"), 5000);
        QTest::mouseClick(page->findChild<QToolButton*>("downloadButton"), Qt::LeftButton);
        // Wait for the save's own request (the player fetches the address too).
        auto saveRequests = [&] {
            int n = 0;
            // Counts requests whose user agent names neither Lavf nor mpv, which are the marks of
            // the player's own fetches. A request without a user agent counts as a save.
            for (const auto& r : backend.requestsTo("/v/slow.mp4"))
                if (!r.header("user-agent").value_or("").contains("Lavf") &&
                    !r.header("user-agent").value_or("").contains("mpv"))
                    ++n;
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(saveRequests(), 1, 5000);
        delete page;
        QTest::qWait(600);
        QVERIFY(!asked);
        QCOMPARE(_toasts, QStringList());
        foundation::MediaSource::setInstance({});
    }

    // Runs once after the last test. The clip lies in the app's media folder and not in _scratch,
    // so it has to be removed by hand.
    void cleanupTestCase() {
        QFile::remove(_clip);
        MediaToast::setSink({});
        SaveDialog::setChooser({});
    }
    // Qt Test calls this by name before every test and data row, wherever it is declared, so
    // toasts never carry over from one to the next.
    void init() { _toasts.clear(); }

    // Only http and https with a host pass, whatever the case of the scheme. The httpx row catches
    // a check that merely compares the first letters, and lavfi, av, edl, memory and ytdl are
    // schemes mpv would otherwise interpret itself.
    void allowlist_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://media.example.vn/v/clip.mp4?x=1" << true;
        QTest::newRow("http") << "http://media.example.vn/v/clip.mov" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://media.example.vn/a.mp4" << true;
        QTest::newRow("no host") << "https:///a.mp4" << false;
        QTest::newRow("local path") << "/local/path/a.mp4" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("ftp") << "ftp://h/a.mp4" << false;
        QTest::newRow("rtmp") << "rtmp://h/live" << false;
        QTest::newRow("lavfi") << "lavfi://testsrc" << false;
        QTest::newRow("av") << "av://lavfi:testsrc" << false;
        QTest::newRow("edl") << "edl://%10%/etc/hosts" << false;
        QTest::newRow("memory") << "memory://hello" << false;
        QTest::newRow("ytdl") << "ytdl://abc" << false;
        QTest::newRow("httpx is not http") << "httpx://h/a.mp4" << false;
        QTest::newRow("system file") << "file:///etc/hosts" << false;
        QTest::newRow("file with a host") << "file://evil/share/a.mp4" << false;
    }
    void allowlist() {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(MpvPlayer::isAllowed(address), allowed);
        // The refusal repeats the address unchanged, so the empty row gives "Invalid URL: " with
        // nothing after it.
        if (!allowed) QCOMPARE(MpvPlayer::refusal(address), "Invalid URL: " + address);
    }

    // File addresses are allowed by where the file really lies, not by how its path is written. A
    // path inside the folder that names no existing file is refused too.
    void ownFilesOnly() {
        QVERIFY(MpvPlayer::isAllowed(QUrl::fromLocalFile(_clip).toString()));
        QVERIFY(!MpvPlayer::isAllowed(QUrl::fromLocalFile(_outside).toString()));
        // A way out of the folder through a link or "..": refused.
        const QString link = MpvPlayer::ownMediaFolder() + "/tst-link.mp4";
        // QFile::link() fails when the name is already taken, so a link left by an interrupted run
        // is removed first. Removing a link leaves its target alone.
        QFile::remove(link);
        QVERIFY(QFile::link(_outside, link));
        QVERIFY(!MpvPlayer::isAllowed(QUrl::fromLocalFile(link).toString()));
        QFile::remove(link);
        QVERIFY(!MpvPlayer::isAllowed("file://" + MpvPlayer::ownMediaFolder() + "/../outside.mp4"));
        QVERIFY(!MpvPlayer::isAllowed(
            QUrl::fromLocalFile(MpvPlayer::ownMediaFolder() + "/missing.mp4").toString()));
    }

    void playsLocalClip() {
        MpvPlayer player(headless);
        QVERIFY(player.isValid());
        QSignalSpy loaded(&player, &MpvPlayer::fileLoaded);
        QVERIFY(player.open(QUrl::fromLocalFile(_clip).toString()));
        QVERIFY(loaded.wait(15000));
        // The duration may arrive after the file counts as loaded, so it is polled. The limit lies
        // below the nominal 2 seconds because container and codec rounding can shift the exact
        // value.
        QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 1.5, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0.1, 10000);  // it plays
    }

    // Draws frames through the render API where OpenGL exists (under Xvfb:
    // QT_QPA_PLATFORM=xcb xvfb-run ...); the offscreen platform has none.
    void rendersFramesWithOpenGL() {
        if (!user_interface::MpvVideoWidget::isSupported()) QSKIP("no OpenGL on this platform");
        MpvPlayer player({MpvPlayer::Output::render, false});
        // Declared after the player and so destroyed before it. libmpv requires a render context
        // to be freed before the player core it belongs to.
        user_interface::MpvVideoWidget view(&player);
        view.resize(320, 240);
        view.show();
        QTest::qWait(200);
        // isSupported() can hold and the context still not be created, which is known only after
        // the view has been shown and events have run. The test is skipped then, not failed.
        if (!view.context() || !view.context()->isValid() || !view.hasRenderContext())
            QSKIP("no OpenGL on this platform");
        QSignalSpy frames(&view, &user_interface::MpvVideoWidget::frameRendered);
        QVERIFY(player.open(QUrl::fromLocalFile(_clip).toString()));
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() > 3, 15000);
        const QImage shot = view.grabFramebuffer();
        QVERIFY(!shot.isNull());
        // The test pattern is colourful: the picture is not all black.
        bool colour = false;
        // Samples the middle row at every eighth pixel and stops at the first one brighter than 40
        // of 255, so dark parts of the pattern do no harm.
        for (int x = 0; x < shot.width() && !colour; x += 8)
            colour = qGray(shot.pixel(x, shot.height() / 2)) > 40;
        QVERIFY(colour);
    }

    // open() answers false at once for a refused address. The wait lets any queued player event
    // arrive before the spies are checked, as an immediate check would pass too easily.
    void refusedAddressNeverReachesPlayer() {
        MpvPlayer player(headless);
        QSignalSpy loaded(&player, &MpvPlayer::fileLoaded);
        QSignalSpy ended(&player, &MpvPlayer::playbackEnded);
        QVERIFY(!player.open("lavfi://testsrc"));
        QVERIFY(!player.open(QUrl::fromLocalFile(_outside).toString()));
        QVERIFY(!player.open("av://lavfi:sine"));
        QTest::qWait(300);
        QCOMPARE(loaded.size(), 0);
        QCOMPARE(ended.size(), 0);  // nothing was ever loaded
    }

    // A refused address gives a page without a player, but its message and close button still
    // work.
    void pageShowsRefusal() {
        Video page("/local/path/clip.mp4", headless);
        page.resize(400, 300);
        page.show();
        QCOMPARE(page.failureText(), QString("Thất bại: Invalid URL: /local/path/clip.mp4"));
        // The same page answers in the new language, so the message follows the current language
        // and is not fixed when the failure happens. Vietnamese is set back because other tests
        // compare Vietnamese texts.
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(page.failureText(), QString("Failure: Invalid URL: /local/path/clip.mp4"));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        QTest::qWait(20);
        QVERIFY(!page.player());
        QSignalSpy closed(&page, &Video::closeRequested);
        auto* close = page.findChild<QToolButton*>("closeButton");
        QVERIFY(close && close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
    }

    // A video the server does not have, or that is not a video, shows why
    // instead of a black page, in the interface language.
    void pageShowsPlaybackFailure_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << 404;
        QTest::newRow("not a video") << 200;
    }
    void pageShowsPlaybackFailure() {
        QFETCH(int, status);
        testing::FakeBackend backend;
        backend.routeJson("GET", "/v/gone.mp4", "{\"not\": \"a video\"}", status);
        Video page(backend.url("/v/gone.mp4"), headless);
        page.resize(400, 300);
        page.show();
        // The reason after the prefix depends on the player, so only the prefix is compared, and
        // the next line requires that some reason follows.
        QTRY_VERIFY_WITH_TIMEOUT(page.failureText().startsWith("Thất bại: "), 15000);
        QVERIFY(page.failureText().size() > QString("Thất bại: ").size());
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QVERIFY(page.failureText().startsWith("Failure: "));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        // Closing and saving stay available.
        auto* download = page.findChild<QToolButton*>("downloadButton");
        QVERIFY(download->isVisibleTo(&page));
        QVERIFY(
            download->parentWidget()->findChild<QToolButton*>("closeButton")->isVisibleTo(&page));
    }

    // Pushed on a navigator, the close button pops the page.
    void closePopsThePage() {
        // A plain page is pushed first so that closing has something to return to: depth goes from
        // 2 to 1. The refused address keeps playback out of this test.
        foundation::Navigator nav;
        nav.resize(400, 300);
        nav.push(new foundation::PageRoute(new QWidget));
        nav.show();
        nav.push(new foundation::PageRoute(new Video("/local/path/clip.mp4", headless)));
        QTRY_COMPARE(nav.depth(), 2);
        auto* close = nav.currentRoute()->view()->findChild<QToolButton*>("closeButton");
        QVERIFY(close);
        QTRY_VERIFY(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_COMPARE(nav.depth(), 1);
    }

    // Saves the clip while it is playing, onto a name that is already taken, and then cancels a
    // second save.
    void pagePlaysAndSavesWithoutOverwriting() {
        Video page(QUrl::fromLocalFile(_clip).toString(), headless);
        page.resize(400, 300);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.player() && page.player()->isLoaded(), 15000);
        QCOMPARE(page.failureText(), QString());

        QTemporaryDir out;
        QFile existing(out.filePath("tst-clip.mp4"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
        existing.close();
        SaveDialog::setChooser([&](QWidget*, const QString& title, const QString& name) {
            // QCOMPARE returns without a value when it fails, which a function returning QString
            // does not allow, so the checks sit in a nested lambda that returns nothing.
            [&] {
                QCOMPARE(title, QString("Save Video"));
                QCOMPARE(name, QString("tst-clip.mp4"));
            }();
            return out.filePath("tst-clip.mp4");
        });
        auto* download = page.findChild<QToolButton*>("downloadButton");
        QVERIFY(download);
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(_toasts, QStringList{"ok:Thành công"}, 10000);
        QVERIFY(!page.downloading());
        const QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        // Sorted by name, '.' comes before '_', so index 0 is the existing tst-clip.mp4 and index
        // 1 the new file. The new name has an underscore and 13 digits put before the extension.
        QVERIFY(QRegularExpression("^tst-clip_\\d{13}\\.mp4$").match(files.at(1)).hasMatch());
        QFile kept(out.filePath("tst-clip.mp4"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        QCOMPARE(QFileInfo(out.filePath(files.at(1))).size(), QFileInfo(_clip).size());
        QVERIFY(QFile::exists(_clip));  // the playing file stays

        _toasts.clear();
        // An empty path stands for a cancelled dialog. It is reported with an "ok:" toast, and the
        // directory still holds just the two files.
        SaveDialog::setChooser([](QWidget*, const QString&, const QString&) { return QString(); });
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(_toasts, QStringList{"ok:Hủy"}, 10000);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstVideo)
#include "tst_video.moc"
