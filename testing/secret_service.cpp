#include "testing/secret_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

namespace testing {

namespace {

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

}  // namespace

SecretService::SecretService() = default;

SecretService::~SecretService() {
    stop(_keyring);
    stop(_bus);
}

bool SecretService::fail(const QString& why) {
    _error = why;
    stop(_keyring);
    stop(_bus);
    return false;
}

bool SecretService::start() {
    const QString busDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString keyringDaemon =
        QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (busDaemon.isEmpty() || keyringDaemon.isEmpty())
        return fail(QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed"));
    if (!_dir.isValid()) return fail(QStringLiteral("no temporary folder"));

    const QString home = _dir.filePath(QStringLiteral("home"));
    const QString runtime = _dir.filePath(QStringLiteral("run"));
    QDir().mkpath(home + QStringLiteral("/.local/share"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    _bus.setProgram(busDaemon);
    _bus.setArguments(
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
         QStringLiteral("--print-address=1"),
         QStringLiteral("--address=unix:path=") + _dir.filePath(QStringLiteral("bus"))});
    _bus.setStandardErrorFile(_dir.filePath(QStringLiteral("bus.log")));
    _bus.start();
    if (!_bus.waitForStarted(5000)) return fail(QStringLiteral("dbus-daemon does not start"));
    QDeadlineTimer deadline(10000);
    while (!_bus.canReadLine() && !deadline.hasExpired()) _bus.waitForReadyRead(200);
    _busAddress = QString::fromUtf8(_bus.readLine()).trimmed();
    if (_busAddress.isEmpty()) return fail(QStringLiteral("dbus-daemon printed no address"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), _busAddress);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("DISPLAY"));
    _keyring.setProcessEnvironment(env);
    _keyring.setProgram(keyringDaemon);
    _keyring.setArguments({QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                           QStringLiteral("--components=secrets")});
    // Its chatter (and the bus's) goes to a log beside the keyring, not into the test output.
    _keyring.setStandardOutputFile(_dir.filePath(QStringLiteral("keyring.log")));
    _keyring.setStandardErrorFile(_dir.filePath(QStringLiteral("keyring.log")), QIODevice::Append);
    _keyring.start();
    if (!_keyring.waitForStarted(5000))
        return fail(QStringLiteral("gnome-keyring-daemon does not start"));
    // The password of the throw-away login keyring, made and unlocked on the way.
    _keyring.write("pelm-test-keyring");
    _keyring.waitForBytesWritten(5000);
    _keyring.closeWriteChannel();

    qputenv("DBUS_SESSION_BUS_ADDRESS", _busAddress.toUtf8());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("cannot connect to the private session bus"));
    while (!deadline.hasExpired()) {
        if (bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
            return true;
        if (_keyring.state() == QProcess::NotRunning)
            return fail(QStringLiteral("gnome-keyring-daemon exited"));
        QThread::msleep(50);
    }
    return fail(QStringLiteral("the Secret Service did not appear on the bus"));
}

}  // namespace testing
