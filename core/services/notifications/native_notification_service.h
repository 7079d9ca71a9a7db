#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace core {

// Native desktop notifications, shown also while the window is hidden in the
// tray. On macOS through the script runner "osascript", the title and the body
// passed only as run arguments; on Linux through org.freedesktop.Notifications
// on the session bus, the body sent as plain text. Failures never reach the
// caller: they are printed to the debug console and nobody sees a notification.
class NativeNotificationService {
  public:
    // Initialises the facility with the application name "PELM". Never fails.
    static QCoro::Task<> initialize();
    // Shows one notification. Never fails.
    static QCoro::Task<> showMacOS(QString title, QString body);

    static QString applicationName() { return QStringLiteral("PELM"); }

    // The osascript arguments of one notification (the fixed script, then the
    // title and the body as its run arguments).
    static QStringList osascriptArguments(const QString& title, const QString& body);
    // The body as the notification server shows it: markup-capable servers get
    // it escaped, so it reads as plain text.
    static QString plainBody(const QString& body);

    // The D-Bus service name used on Linux (tests point it at their own server).
    static void setDBusService(const QString& service);
};

}  // namespace core
