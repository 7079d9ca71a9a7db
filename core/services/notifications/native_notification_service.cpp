/*
 * Shows a desktop notification by running a script on macOS and by calling the notification server
 * over D-Bus on other platforms, the choice being made at compile time. On D-Bus, each
 * notification first asks the server for its capabilities, and the answer decides whether the body
 * is escaped before it is sent. Nothing is kept between notifications except the service name, so
 * showing one does not depend on the start-up probe having run.
 */
#include "core/services/notifications/native_notification_service.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroProcess>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QProcess>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include "foundation/async/session_bus.h"
#include "foundation/log/categories.h"

namespace core {

namespace {

// A reference to the single stored name, so assigning through it redirects the calls built
// afterwards. There is no lock around it.
QString& dbusService() {
    static QString service = QStringLiteral("org.freedesktop.Notifications");
    return service;
}

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The script takes its two run arguments: the title first, the text second.
const QString kScript = QStringLiteral(
    "on run argv\n"
    "display notification (item 2 of argv) with title (item 1 of argv)\n"
    "end run");

QCoro::Task<QDBusConnection> sessionBus() { return foundation::connectedSessionBus(); }

// Asked anew for each notification. A timeout after 2000 ms arrives as an error message and so
// counts as markup support too.
QCoro::Task<bool> serverHasMarkup(QDBusConnection bus) {
    QDBusMessage call = QDBusMessage::createMethodCall(dbusService(), kPath, kInterface,
                                                       QStringLiteral("GetCapabilities"));
    // Kept in a local: the call must outlive the suspension.
    QDBusPendingCall pending = bus.asyncCall(call, 2000);
    co_await pending;
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return true;  // unknown: escaping is the safe side
    co_return reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
}

}  // namespace

void NativeNotificationService::setDBusService(const QString& service) { dbusService() = service; }

QStringList NativeNotificationService::osascriptArguments(const QString& title,
                                                          const QString& body) {
    return {QStringLiteral("-e"), kScript, title, body};
}

// A body of "3 < 5" becomes "3 &lt; 5", which a server that parses markup shows as "3 < 5" again;
// one that does not would show the entity itself.
QString NativeNotificationService::plainBody(const QString& body) { return body.toHtmlEscaped(); }

QCoro::Task<> NativeNotificationService::initialize() {
#if defined(Q_OS_MACOS)
    // Without a co_return this branch would not be a coroutine and would return no task.
    co_return;
#else
    try {
        QDBusConnection bus = co_await sessionBus();
        if (!bus.isConnected()) {
            qCDebug(foundation::lcCore) << "Desktop notifications: no session bus";
            co_return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(dbusService(), kPath, kInterface,
                                                           QStringLiteral("GetServerInformation"));
        // Only a probe: the reply is logged when it is an error and otherwise dropped.
        QDBusPendingCall pending = bus.asyncCall(call, 2000);
        co_await pending;
        const QDBusMessage reply = pending.reply();
        if (reply.type() == QDBusMessage::ErrorMessage)
            qCDebug(foundation::lcCore)
                << "Desktop notifications unavailable:" << reply.errorMessage();
    } catch (const std::exception& e) {
        qCDebug(foundation::lcCore) << "Desktop notifications:" << e.what();
    }
#endif
}

// Despite the name this serves every platform. The strings are taken by value because the
// coroutine still reads them after it has been suspended.
QCoro::Task<> NativeNotificationService::showMacOS(QString title, QString body) {
    try {
#if defined(Q_OS_MACOS)
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardInputFile(QProcess::nullDevice());
        co_await qCoro(process).start(QStringLiteral("osascript"), osascriptArguments(title, body));
        if (process.state() == QProcess::NotRunning) {
            qCDebug(foundation::lcCore)
                << "Notification: osascript did not start:" << process.errorString();
            co_return;
        }
        // No time limit. The process object lives in this coroutine, and destroying it while
        // osascript runs would kill the script.
        co_await qCoro(process).waitForFinished(-1);
#else
        QDBusConnection bus = co_await sessionBus();
        if (!bus.isConnected()) {
            qCDebug(foundation::lcCore) << "Notification: no session bus";
            co_return;
        }
        const bool markup = co_await serverHasMarkup(bus);
        QString text = body;
        if (markup) text = plainBody(body);
        QDBusMessage call = QDBusMessage::createMethodCall(dbusService(), kPath, kInterface,
                                                           QStringLiteral("Notify"));
        // The order and exact types form the D-Bus signature, hence the casts. The 0 replaces no
        // earlier notification, and -1 leaves the display time to the server.
        call << applicationName() << uint(0) << QString() << title << text << QStringList()
             << QVariantMap() << int(-1);
        QDBusPendingCall pending = bus.asyncCall(call, 5000);
        co_await pending;
        const QDBusMessage reply = pending.reply();
        if (reply.type() == QDBusMessage::ErrorMessage)
            qCDebug(foundation::lcCore) << "Notification failed:" << reply.errorMessage();
#endif
    } catch (const std::exception& e) {
        qCDebug(foundation::lcCore) << "Notification failed:" << e.what();
    } catch (...) {
        qCDebug(foundation::lcCore) << "Notification failed";
    }
}

}  // namespace core
