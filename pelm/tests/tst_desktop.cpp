// The desktop side of the shell: launch at login, the sip scheme entry, the
// window's close rule, the tray, one instance per user, desktop notifications
// and call deep links.
#include <QCloseEvent>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/services/notifications/native_notification_service.h"
#include "foundation/store/preferences.h"
#include "pelm/presentation/auto_start_helper/auto_start_helper.h"
#include "pelm/presentation/deep_links/call_deep_links.h"
#include "pelm/presentation/tray/app_tray.h"
#include "pelm/presentation/window/main_window.h"
#include "pelm/services/scheme_handler_entry.h"
#include "pelm/services/single_instance.h"
#include "testing/await.h"
#include "testing/tools.h"
#include "user_interface/presentation/localization/language.h"

using namespace pelm;

namespace {

// A file that cannot be opened reads as an empty string, so the failure shows in the caller's
// comparison and not here.
QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// A notification server on a private session bus, recording what it was sent.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    // Public so that a test can drop "body-markup" between two messages and watch the sender
    // adapt.
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("body-markup")};
    QList<QVariantList> calls;

  public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }
    // Qt D-Bus turns the return value and the non-const reference parameters into the reply's four
    // output values, in that order.
    QString GetServerInformation(QString& vendor, QString& version, QString& protocolVersion) {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        protocolVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }
    // Keeps three of the arguments; the tests read them by position: 0 is the application name, 1
    // the summary, 2 the body.
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout) {
        Q_UNUSED(replaces)
        Q_UNUSED(icon)
        Q_UNUSED(actions)
        Q_UNUSED(hints)
        Q_UNUSED(timeout)
        calls.append({app, summary, body});
        // Ids start at 1, since the list has grown before it is counted; the notification protocol
        // does not allow 0 as an id.
        return uint(calls.size());
    }
};

}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the test it is named after. Environment variables, preferences and the
// chosen language belong to the process, so tests that depend on stored preferences point
// PELM_DATA_DIR at a folder of their own first.
class TstDesktop : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void launchAgentPropertyList();
    void autostartEntryQuotesExec_data();
    void autostartEntryQuotesExec();
    void autostartRewrittenAndFolderMade();
    void autostartUnwritableIsReportedNotThrown();
    void schemeEntryOffersSip();
    void closeHidesWithTrayMinimisesWithout();
    void trayMenuAndActions();
    void trayReadsVietnameseAndTellsOnce();
    void windowKeepsItsSizeAndPlace();
    void closeWithoutATrayIconMinimises();
    void laterLaunchHandsItsLinksToTheRunningOne();
    void strangerBytesAreIgnored();
    void socketOutsideAPrivateFolderIsItsUsersOnly();
    void osascriptGetsTitleAndBodyAsArguments();
    void linuxNotificationGoesOverDBusAsPlainText();
    void sipLinkNumbers_data();
    void sipLinkNumbers();
    void deepLinkAsksBeforeCalling();
};

// Compares the property list as a whole, so a change of key, order or indentation shows. The path
// holds characters that XML reserves: "R&D <new>" must come out as "R&amp;D &lt;new&gt;", or the
// list would not parse.
void TstDesktop::launchAgentPropertyList() {
    const QString text =
        AutoStartHelper::plistText(QStringLiteral("vn.pelm.desktop"),
                                   QStringLiteral("/Apps/R&D <new>/PELM.app/Contents/MacOS/PELM"));
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\"\n"
        " \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "  <key>Label</key>\n"
        "  <string>vn.pelm.desktop</string>\n"
        "  <key>ProgramArguments</key>\n"
        "  <array>\n"
        "    <string>/Apps/R&amp;D &lt;new&gt;/PELM.app/Contents/MacOS/PELM</string>\n"
        "  </array>\n"
        "  <key>RunAtLoad</key>\n"
        "  <true/>\n"
        "</dict>\n"
        "</plist>\n");
    QCOMPARE(text, expected);

    // The temporary home starts empty, so the write also has to create Library/LaunchAgents.
    QTemporaryDir home;
    QVERIFY(AutoStartHelper::writeLaunchAgent(home.path(), QStringLiteral("vn.pelm.desktop"),
                                              QStringLiteral("/a/b")));
    QVERIFY(readAll(home.path() + QStringLiteral("/Library/LaunchAgents/vn.pelm.desktop.plist"))
                .contains(QStringLiteral("<string>/a/b</string>")));
}

// Two layers of escaping meet in the Exec line. Inside the quoted argument a quote, backtick,
// dollar or backslash gets a backslash before it; then the desktop file's string rules double each
// backslash. The expected values are raw strings, so they show the characters exactly as they
// stand in the file.
void TstDesktop::autostartEntryQuotesExec_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/opt/pelm/bin/pelm"
                           << R"(Exec="/opt/pelm/bin/pelm")";
    QTest::newRow("space") << "/home/an/My Apps/pelm"
                           << R"(Exec="/home/an/My Apps/pelm")";
    // The quote first becomes \" and then, with its backslash doubled, \\"; the dollar and the
    // backtick go the same way.
    QTest::newRow("quote and dollar") << R"(/x/"$HOME`/p)"
                                      << R"(Exec="/x/\\"\\$HOME\\`/p")";
    // One backslash ends as four: doubled for the quoted argument, then doubled again for the
    // string value.
    QTest::newRow("backslash") << R"(/x\y)"
                               << R"(Exec="/x\\\\y")";
    // A percent sign starts a field code in Exec, so a literal one is written twice.
    QTest::newRow("percent") << "/x/100%/p"
                             << R"(Exec="/x/100%%/p")";
    // The path holds a real line break; the entry must hold a backslash and the letter n in its
    // place.
    QTest::newRow("line break") << "/x\n/p"
                                << R"(Exec="/x\n/p")";
}

void TstDesktop::autostartEntryQuotesExec() {
    QFETCH(QString, path);
    QFETCH(QString, exec);
    const QStringList lines = AutoStartHelper::autostartEntryText(path).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    // On failure the whole entry is printed on one line, its lines joined by bars.
    QVERIFY2(lines.contains(exec), qPrintable(lines.join(QLatin1Char('|'))));
    // One value per line: nothing of the path spills onto a line of its own.
    QCOMPARE(lines.filter(QStringLiteral("Exec=")).size(), 1);
    // Counts the pieces after splitting at line breaks, so a key added to the entry needs this
    // number changed too.
    QCOMPARE(lines.size(), 7);
}

void TstDesktop::autostartRewrittenAndFolderMade() {
    QTemporaryDir config;
    const QString dir = config.path() + QStringLiteral("/deep/er");  // missing parents
    // Written twice with different program paths: the second write must replace the first, as
    // after the program has been moved.
    QVERIFY(AutoStartHelper::writeAutostartEntry(dir, QStringLiteral("vn.pelm.desktop"),
                                                 QStringLiteral("/old/place/pelm")));
    QVERIFY(AutoStartHelper::writeAutostartEntry(dir, QStringLiteral("vn.pelm.desktop"),
                                                 QStringLiteral("/new/place/pelm")));
    const QString path = dir + QStringLiteral("/autostart/vn.pelm.desktop.desktop");
    const QString text = readAll(path);
    QCOMPARE(text, AutoStartHelper::autostartEntryText(QStringLiteral("/new/place/pelm")));
    QVERIFY(!text.contains(QStringLiteral("/old/place")));

    // The same entry again leaves the file as it is; an entry changed by hand, even to
    // one of the same length, is written whole again.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    // Sets the modification time three days back. If the time is still old after a write, the file
    // was left alone; if it has moved, the file was written. Opening for reading and writing gives
    // the handle setFileTime needs without emptying the file.
    const auto stamp = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(old, QFileDevice::FileModificationTime);
    };
    QVERIFY(stamp());
    QVERIFY(AutoStartHelper::writeAutostartEntry(dir, QStringLiteral("vn.pelm.desktop"),
                                                 QStringLiteral("/new/place/pelm")));
    QCOMPARE(QFileInfo(path).lastModified(), old);
    QString edited = text;
    // "/new/" and "/odd/" are both five characters long, so comparing file sizes alone would miss
    // this edit.
    edited.replace(QStringLiteral("/new/"), QStringLiteral("/odd/"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(edited.toUtf8());
    }
    // The edit by hand has just moved the time to now, so it is set back again before the write
    // under test.
    QVERIFY(stamp());
    QVERIFY(AutoStartHelper::writeAutostartEntry(dir, QStringLiteral("vn.pelm.desktop"),
                                                 QStringLiteral("/new/place/pelm")));
    QCOMPARE(readAll(path), text);
    QVERIFY(QFileInfo(path).lastModified() != old);
}

// A regular file standing where a directory is needed makes creation fail even for root, which a
// folder with its permissions taken away would not. The second call uses that same file as the
// home folder, so nothing can be made beneath it.
void TstDesktop::autostartUnwritableIsReportedNotThrown() {
    QTemporaryDir config;
    // A file where the folder should be.
    QFile blocker(config.path() + QStringLiteral("/autostart"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!AutoStartHelper::writeAutostartEntry(config.path(), QStringLiteral("vn.pelm.desktop"),
                                                  QStringLiteral("/p")));
    QVERIFY(!AutoStartHelper::writeLaunchAgent(config.path() + QStringLiteral("/autostart"),
                                               QStringLiteral("vn.pelm.desktop"),
                                               QStringLiteral("/p")));
}

void TstDesktop::schemeEntryOffersSip() {
    QTemporaryDir data;
    QVERIFY(SchemeHandlerEntry::write(data.path(), QStringLiteral("vn.pelm.desktop"),
                                      QStringLiteral("/opt/my pelm/pelm")));
    const QStringList lines =
        readAll(data.path() + QStringLiteral("/applications/vn.pelm.desktop.desktop"))
            .split(QLatin1Char('\n'));
    // The trailing semicolon belongs to the format: MimeType is a list, and its values end with
    // one.
    QVERIFY(lines.contains(QStringLiteral("MimeType=x-scheme-handler/sip;")));
    // The %u is the field code the desktop replaces with the link. It stands outside the quotes
    // and has a single percent sign, unlike a percent sign that is part of the path.
    QVERIFY(lines.contains(QStringLiteral(R"(Exec="/opt/my pelm/pelm" %u)")));
}

void TstDesktop::closeHidesWithTrayMinimisesWithout() {
    MainWindow window;
    bool tray = true;
    // Captures the flag by reference, so changing `tray` further down changes the answer the
    // window gets at its next close.
    window.setTrayAvailable([&] { return tray; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(!window.close());  // the close is refused: the process and window stay
    QVERIFY(!window.isVisible());

    window.bringToFront();
    QVERIFY(window.isVisible());

    // From here the window is told there is no tray to come back from, so the close must minimise
    // it instead of hiding it.
    tray = false;
    QVERIFY(!window.close());
    // Qt counts a minimised window as visible, so this tells it apart from a hidden one; the
    // minimised state itself may arrive later from the window system and is therefore polled.
    QVERIFY(window.isVisible());
    QTRY_VERIFY(window.isMinimized());
}

// The tray's own icon decides: while it does not show (no tray on this
// display), a close must leave something on screen.
void TstDesktop::closeWithoutATrayIconMinimises() {
    // Unlike the test before it, this one never calls setTrayAvailable itself.
    MainWindow window;
    AppTray tray(&window);
    tray.install();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A precondition of the test: on a display that does show the icon it stops here, before the
    // close is tried.
    QVERIFY(!tray.icon()->isVisible());
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QTRY_VERIFY(window.isMinimized());
}

void TstDesktop::trayMenuAndActions() {
    MainWindow window;
    window.setTrayAvailable([] { return true; });
    AppTray tray(&window);
    int exits = 0;
    // Replaces the real exit with a counter, so that triggering the action does not end the test
    // process.
    tray.setExit([&] { ++exits; });
    tray.install();

    const QList<QAction*> actions = tray.menu()->actions();
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0]->text(), QStringLiteral("Hiển thị cửa sổ"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Ẩn cửa sổ"));
    QVERIFY(actions[2]->isSeparator());
    QVERIFY(!actions[2]->isEnabled());
    QCOMPARE(actions[3]->text(), QStringLiteral("Thoát"));
    QCOMPARE(tray.icon()->contextMenu(), tray.menu());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Actions are fetched by key and not by label, so this part does not depend on the menu's
    // wording.
    tray.action(QStringLiteral("hide"))->trigger();
    QVERIFY(!window.isVisible());
    // A click on the icon brings the window back.
    Q_EMIT tray.icon()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(window.isVisible());

    // A minimised window is still visible to Qt, so the show action is judged by isMinimized
    // first.
    window.showMinimized();
    tray.action(QStringLiteral("show"))->trigger();
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());

    QCOMPARE(exits, 0);
    tray.action(QStringLiteral("exit"))->trigger();
    QCOMPARE(exits, 1);
    // An unknown key must do nothing: the exit count stays at 1 and the window stays where it is.
    tray.onTrayMenuItemClick(QStringLiteral("other"));
    QCOMPARE(exits, 1);
    QVERIFY(window.isVisible());
}

// The menu reads Vietnamese in both languages; the picture is a coloured one that shows on
// dark and light panels; the first close that puts the window into the tray says so, and
// only that one.
void TstDesktop::trayReadsVietnameseAndTellsOnce() {
    // The folder is set before the preferences are reset, and the stored notice mark is removed
    // before the tray exists, so the first close below really counts as the first.
    QTemporaryDir data;
    qputenv("PELM_DATA_DIR", data.path().toUtf8());
    foundation::Preferences::resetForTests();
    foundation::Preferences::instance().remove(QString::fromLatin1(AppTray::kNoticeShownKey));
    MainWindow window;
    AppTray tray(&window);
    tray.install();
    // Set after install, so this is the last answer the window was given when it closes.
    window.setTrayAvailable([] { return true; });
    // The menu's labels read Vietnamese in both languages.
    for (const auto language : {user_interface::Language::en, user_interface::Language::vi}) {
        user_interface::CurrentLanguage::set(language);
        QStringList labels;
        for (QAction* a : tray.menu()->actions()) labels << a->text();
        QCOMPARE(labels,
                 (QStringList{QStringLiteral("Hiển thị cửa sổ"), QStringLiteral("Ẩn cửa sổ"),
                              QString(), QStringLiteral("Thoát")}));
    }

    // The returned picture may differ in size from the 22 x 22 asked for, so the checks below
    // measure the picture itself.
    const QImage picture = AppTray::trayIcon().pixmap(22, 22).toImage();
    QVERIFY(!picture.isNull());
    // Counts the pixels that stand out once the picture is painted on a panel colour. A
    // transparent pixel leaves the grey panel as it was: lightness difference 0, saturation 0, not
    // counted. White on the dark panel differs by 255 - 32 = 223 and counts; a strongly coloured
    // pixel counts through its saturation even when its lightness is close to the panel's.
    const auto litOn = [&](QColor panel) {
        // pixels that differ clearly from the panel they are drawn on
        QImage onPanel(picture.size(), QImage::Format_ARGB32);
        onPanel.fill(panel);
        // The temporary painter is destroyed at the end of this statement, so the drawing is
        // finished before pixels are read.
        QPainter(&onPanel).drawImage(0, 0, picture);
        int seen = 0;
        for (int y = 0; y < onPanel.height(); ++y)
            for (int x = 0; x < onPanel.width(); ++x) {
                const QColor c = onPanel.pixelColor(x, y);
                if (std::abs(c.lightness() - panel.lightness()) > 60 || c.saturation() > 120)
                    ++seen;
            }
        return seen;
    };
    // A third of the area is the threshold: at 22 x 22 that is 484 / 3 = 161, so at least 162
    // pixels must stand out on each panel.
    const int area = picture.width() * picture.height();
    QVERIFY(litOn(QColor(0x20, 0x20, 0x20)) > area / 3);  // dark panel
    QVERIFY(litOn(QColor(0xF0, 0xF0, 0xF0)) > area / 3);  // light panel

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.close());
    // The answer concerns the latest close: true after the first one, false again after the
    // second.
    QVERIFY(tray.noticeShown());
    window.bringToFront();
    QVERIFY(!window.close());
    QVERIFY(!tray.noticeShown());  // once
}

// The window opens where it was left, at the size it had, and always on a screen.
void TstDesktop::windowKeepsItsSizeAndPlace() {
    QTemporaryDir data;
    qputenv("PELM_DATA_DIR", data.path().toUtf8());
    foundation::Preferences::resetForTests();
    const QString key = QString::fromLatin1(MainWindow::kGeometryKey);
    foundation::Preferences::instance().remove(key);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Placed relative to the free area's corner, so a panel at the top or left of the screen does
    // not upset the comparison.
    const QRect left(screen.topLeft() + QPoint(40, 30), QSize(900, 720));
    {
        MainWindow window;
        QVERIFY(!window.restoreSavedGeometry());  // nothing kept yet
        window.setGeometry(left);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Resized once more while shown, so the sizes differ: the next window must come back at
        // 920 x 740, not at the 900 x 720 first set.
        window.resize(920, 740);
        // The geometry may be stored some time after the resize, so the key is polled for rather
        // than read once.
        QTRY_VERIFY(foundation::Preferences::instance().contains(key));
        window.setTrayAvailable([] { return true; });
        window.close();
    }
    {
        MainWindow window;
        QVERIFY(window.restoreSavedGeometry());
        QCOMPARE(window.size(), QSize(920, 740));
        QCOMPARE(window.geometry().topLeft(), left.topLeft());
    }
    {
        // a place kept on a screen that is gone comes back onto this one
        QWidget stray;
        // Lies wholly off the screen: with a free area 1920 wide starting at 0, right() is 1919
        // and x becomes 6919. A plain widget supplies the saved form, and encoding it as base64
        // text makes it fit the string preference.
        stray.setGeometry(QRect(screen.right() + 5000, screen.bottom() + 5000, 600, 700));
        foundation::Preferences::instance().setString(
            key, QString::fromLatin1(stray.saveGeometry().toBase64()));
        MainWindow window;
        QVERIFY(window.restoreSavedGeometry());
        // Overlap with the screen is enough here; the exact place is left open.
        QVERIFY(screen.intersects(window.geometry()));
    }
}

void TstDesktop::laterLaunchHandsItsLinksToTheRunningOne() {
    QTemporaryDir dir;
    // A temporary folder is created for its owner alone, so listen finds it private and asks for
    // no special socket options.
    const QString name = dir.path() + QStringLiteral("/instance");
    // Held by pointer so the running instance can be ended halfway through the test.
    auto running = std::make_unique<SingleInstance>(name);
    QVERIFY(running->listen());
    QSignalSpy activated(running.get(), &SingleInstance::activated);

    // A later launch runs in another process, as it does for real.
    QProcess later;
    // The test program starts itself again; main recognises "-send" and acts as the later launch
    // instead of running tests.
    const QString self = QCoreApplication::applicationFilePath();
    later.setProgram(self);
    later.setArguments({QStringLiteral("-send"), name, QStringLiteral("sip:0901234567")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child reads the socket name from this variable; the same name among the arguments is
    // only skipped over.
    env.insert(QStringLiteral("PELM_TEST_SEND_TO"), name);
    later.setProcessEnvironment(env);
    later.start();
    QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, 10000);
    QCOMPARE(activated.at(0).at(0).toStringList(), QStringList{QStringLiteral("sip:0901234567")});
    QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, 10000);
    // Zero means sendToRunning returned true; the child ends with 3 when it could not hand its
    // arguments over.
    QCOMPARE(later.exitCode(), 0);

    // Nobody listens after the first one ends: a new launch runs on its own.
    running.reset();
    SingleInstance alone(name);
    // With no listener the connection fails, and false tells a launch to carry on by itself.
    QVERIFY(!alone.sendToRunning({}, 300));
    QVERIFY(alone.listen());  // over the socket file left behind
}

void TstDesktop::strangerBytesAreIgnored() {
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/instance");
    SingleInstance running(name);
    QVERIFY(running.listen());
    QSignalSpy activated(&running, &SingleInstance::activated);
    QLocalSocket socket;
    socket.connectToServer(name);
    QVERIFY(socket.waitForConnected(1000));
    // The text up to the first line break is not the handshake line, so the listener aborts the
    // connection. The line break matters: without one the listener would keep waiting for more
    // bytes.
    socket.write("GET / HTTP/1.1\r\n\r\n");
    QVERIFY(socket.waitForBytesWritten(1000));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(activated.size(), 0);
}

void TstDesktop::socketOutsideAPrivateFolderIsItsUsersOnly() {
    QTemporaryDir dir;
    // Gives group and others read and enter rights (0755), so the folder no longer counts as
    // private and listen has to restrict the socket itself.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    const QString name = dir.path() + QStringLiteral("/instance");
    SingleInstance running(name);
    QVERIFY(running.listen());
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Checked first because a missing file would report no permissions at all and pass the next
    // comparison for the wrong reason.
    QVERIFY(QFileInfo::exists(name));
    QCOMPARE(QFileInfo(name).permissions() & others, QFileDevice::Permissions());
    SingleInstance later(name);
    // Both ends live in this thread, so the listener cannot read while this call blocks. The
    // system still accepts the connection and buffers the bytes; the wait for the disconnect runs
    // out after 1000 ms without changing the result, which is true once the message is written.
    QVERIFY(later.sendToRunning({}, 1000));
}

void TstDesktop::osascriptGetsTitleAndBodyAsArguments() {
    // Holds quotes, a backslash, a line break and text that looks like script, which would change
    // the script's meaning if it were pasted in.
    const QString body = QStringLiteral("He said \"hi\" \\ then\nleft'); do shell script \"rm\"");
    const QStringList args =
        core::NativeNotificationService::osascriptArguments(QStringLiteral("An \"B\""), body);
    // The four are "-e", the script, the title and the body; osascript passes what follows the
    // script to it as plain arguments.
    QCOMPARE(args.size(), 4);
    QCOMPARE(args[0], QStringLiteral("-e"));
    // The script is fixed: nothing of the message is part of it.
    QVERIFY(!args[1].contains(QStringLiteral("hi")));
    QVERIFY(args[1].contains(QStringLiteral("display notification")));
    QCOMPARE(args[2], QStringLiteral("An \"B\""));
    // Compared unchanged: as a separate argument the body needs no escaping.
    QCOMPARE(args[3], body);
}

void TstDesktop::linuxNotificationGoesOverDBusAsPlainText() {
    QProcess bus;
    // A bus of the test's own, so the desktop's notifications are left alone. With --nofork the
    // daemon stays a child that can be killed at the end, and --print-address writes the address
    // that is read below.
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"),
               QStringLiteral("--print-address")});
    PELM_REQUIRE_TOOL(bus.waitForStarted(5000), "dbus-daemon is not installed");
    QVERIFY(bus.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    QVERIFY(!address.isEmpty());

    // The fake server answers from this thread's event loop, so a sender that blocked the thread
    // while waiting for the reply would never get one.
    FakeNotifications server;
    // A connection with its own name stays apart from the default session bus and can be closed by
    // that name at the end.
    QDBusConnection serverBus =
        QDBusConnection::connectToBus(address, QStringLiteral("fake-server"));
    QVERIFY(serverBus.isConnected());
    QVERIFY(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                     QDBusConnection::ExportAllSlots));
    const QString service = QStringLiteral("org.pelm.test.Notifications");
    QVERIFY(serverBus.registerService(service));

    // Set before initialize, so that a session connection opened from there on leads to the
    // private bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    core::NativeNotificationService::setDBusService(service);

    QVERIFY(testing::await(core::NativeNotificationService::initialize()).ok());
    const QString body = QStringLiteral("<b>5 < 6</b> & \"quotes\"\nline two");
    QVERIFY(testing::await(core::NativeNotificationService::showMacOS(QStringLiteral("Lan"), body))
                .ok());
    QTRY_COMPARE(server.calls.size(), 1);
    QCOMPARE(server.calls[0][0].toString(), QStringLiteral("PELM"));
    QCOMPARE(server.calls[0][1].toString(), QStringLiteral("Lan"));
    // This server claims markup support and would read tags in the body, so the text must arrive
    // escaped: "<b>" as "&lt;b&gt;" and "&" as "&amp;".
    QCOMPARE(server.calls[0][2].toString(), body.toHtmlEscaped());

    // A server without markup gets the body as it is.
    server.capabilities = {QStringLiteral("body")};
    QVERIFY(testing::await(core::NativeNotificationService::showMacOS(QStringLiteral("Lan"), body))
                .ok());
    QTRY_COMPARE(server.calls.size(), 2);
    QCOMPARE(server.calls[1][2].toString(), body);

    // No server: nothing is shown and nothing fails.
    core::NativeNotificationService::setDBusService(QStringLiteral("org.pelm.test.Nobody"));
    QVERIFY(testing::await(core::NativeNotificationService::showMacOS(QStringLiteral("x"),
                                                                      QStringLiteral("y")))
                .ok());
    // The service name is shared by the whole process, so the standard one is put back for
    // whatever runs next.
    core::NativeNotificationService::setDBusService(
        QStringLiteral("org.freedesktop.Notifications"));

    QDBusConnection::disconnectFromBus(QStringLiteral("fake-server"));
    bus.kill();
    bus.waitForFinished(3000);
}

// Rows pair a link with the number that may be dialled from it. Accepted numbers here consist of
// digits, plus, star and hash; the refused rows each break one rule of form, so a failing row name
// points to the rule.
void TstDesktop::sipLinkNumbers_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("number");  // empty: refused
    QTest::newRow("digits") << "sip:0901234567"
                            << "0901234567";
    QTest::newRow("short") << "sip:123"
                           << "123";
    QTest::newRow("plus star hash") << "sip:+84*12#"
                                    << "+84*12#";
    // Percent codes are decoded before the check: %2B becomes a plus, which is allowed.
    QTest::newRow("encoded plus") << "sip:%2B84901"
                                  << "+84901";
    QTest::newRow("encoded hash") << "sip:12%23"
                                  << "12#";
    // Here decoding yields an "@", which is refused just like the one written openly further down.
    QTest::newRow("encoded at") << "sip:12%40x"
                                << "";
    QTest::newRow("tel scheme") << "tel:123"
                                << "";
    // The scheme is matched in lower case only.
    QTest::newRow("upper scheme") << "SIP:123"
                                  << "";
    QTest::newRow("empty path") << "sip:"
                                << "";
    QTest::newRow("user at host") << "sip:123@evil.example"
                                  << "";
    QTest::newRow("authority") << "sip://123"
                               << "";
    QTest::newRow("letters") << "sip:alice"
                             << "";
    QTest::newRow("separators") << "sip:090 123"
                                << "";
    QTest::newRow("query") << "sip:123?x=1"
                           << "";
    QTest::newRow("params") << "sip:123;transport=tcp"
                            << "";
    // Forty digits are well formed, so only their number can be the reason for refusal.
    QTest::newRow("too long") << QStringLiteral("sip:") + QString(40, QLatin1Char('1')) << "";
}

void TstDesktop::sipLinkNumbers() {
    QFETCH(QString, link);
    QFETCH(QString, number);
    // A refused link gives no value at all, which is why the empty expectation is tested with
    // !got; a wrongly accepted number is printed in the failure message.
    const auto got = CallDeepLinks::dialableNumber(link);
    if (number.isEmpty())
        QVERIFY2(!got, qPrintable(got.value_or(QString())));
    else
        QCOMPARE(got.value_or(QString()), number);
}

namespace {

// One question put to the agent: the number shown and whether a call was going on at that time.
struct Asked {
    QString number;
    bool inCall = false;
};

// Stands in for the dialog: records the question and gives the prepared reply. The number is taken
// by value because a coroutine can outlive the arguments of its caller.
QCoro::Task<bool> answer(std::vector<Asked>* asked, bool yes, QString number, bool inCall) {
    asked->push_back({number, inCall});
    co_return yes;
}

}  // namespace

void TstDesktop::deepLinkAsksBeforeCalling() {
    QWidget context;
    std::vector<Asked> asked;
    QStringList dialed;
    bool yes = false;
    bool live = false;
    // The three callbacks ask the agent, place the call and tell whether a call is live. They read
    // `yes` and `live` by reference, so the steps below steer them by changing those variables.
    CallDeepLinks links(
        [&](QWidget*, QString number, bool inCall) { return answer(&asked, yes, number, inCall); },
        [&](QWidget*, const QString& number) {
            dialed << number;
            return true;
        },
        [&](QWidget*) { return live; });

    // Refused by the agent: no call.
    QVERIFY(testing::await(links.handle(&context, QStringLiteral("sip:0901234567"))).ok());
    // The question was put although the reply was no; the refusal only keeps the number from being
    // dialled.
    QCOMPARE(asked.size(), size_t(1));
    QCOMPARE(asked[0].number, QStringLiteral("0901234567"));
    QVERIFY(dialed.isEmpty());

    // Accepted: the call is placed; during a call the agent is asked as well.
    yes = true;
    live = true;
    QVERIFY(testing::await(links.handle(&context, QStringLiteral("sip:0901234567"))).ok());
    QCOMPARE(asked.size(), size_t(2));
    QVERIFY(asked[1].inCall);
    // One entry after two links: the first was refused, so only the second reached the dialler.
    QCOMPARE(dialed, QStringList{QStringLiteral("0901234567")});

    // Not a dialable number, or another scheme: nobody is asked, nothing dialed.
    QVERIFY(testing::await(links.handle(&context, QStringLiteral("sip:1;x=$(reboot)"))).ok());
    QVERIFY(testing::await(links.handle(&context, QStringLiteral("tel:123"))).ok());
    // Both counts are unchanged from the step before, so neither link got as far as a question or
    // a call.
    QCOMPARE(asked.size(), size_t(2));
    QCOMPARE(dialed.size(), 1);
}

// A later launch in its own process (laterLaunchHandsItsLinksToTheRunningOne).
static int sendMode(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString name = qEnvironmentVariable("PELM_TEST_SEND_TO");
    SingleInstance instance(name);
    // The arguments are the program, "-send", the socket name and then the links, so dropping
    // three leaves the links: here "sip:0901234567".
    return instance.sendToRunning(QCoreApplication::arguments().mid(3), 5000) ? 0 : 3;
}

int main(int argc, char** argv) {
    // Decided before an application object exists: sendMode makes its own, and Qt Test would not
    // know the "-send" option.
    if (argc > 1 && qstrcmp(argv[1], "-send") == 0) return sendMode(argc, argv);
    QApplication app(argc, argv);
    TstDesktop test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
