#include "testing/secret_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

namespace testing {

namespace {

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

}  // namespace

SecretService::SecretService() = default;

SecretService::~SecretService()
{
    stop(m_keyring);
    stop(m_bus);
}

bool SecretService::fail(const QString& why)
{
    m_error = why;
    stop(m_keyring);
    stop(m_bus);
    return false;
}

bool SecretService::start()
{
    const QString busDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString keyringDaemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (busDaemon.isEmpty() || keyringDaemon.isEmpty())
        return fail(QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed"));
    if (!m_dir.isValid())
        return fail(QStringLiteral("no temporary folder"));

    const QString home = m_dir.filePath(QStringLiteral("home"));
    const QString runtime = m_dir.filePath(QStringLiteral("run"));
    QDir().mkpath(home + QStringLiteral("/.local/share"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_bus.setProgram(busDaemon);
    m_bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1"),
                        QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("bus"))});
    m_bus.setStandardErrorFile(m_dir.filePath(QStringLiteral("bus.log")));
    m_bus.start();
    if (!m_bus.waitForStarted(5000))
        return fail(QStringLiteral("dbus-daemon does not start"));
    QDeadlineTimer deadline(10000);
    while (!m_bus.canReadLine() && !deadline.hasExpired())
        m_bus.waitForReadyRead(200);
    m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_busAddress.isEmpty())
        return fail(QStringLiteral("dbus-daemon printed no address"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("DISPLAY"));
    m_keyring.setProcessEnvironment(env);
    m_keyring.setProgram(keyringDaemon);
    m_keyring.setArguments({QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                            QStringLiteral("--components=secrets")});
    // Its chatter (and the bus's) goes to a log beside the keyring, not into the test output.
    m_keyring.setStandardOutputFile(m_dir.filePath(QStringLiteral("keyring.log")));
    m_keyring.setStandardErrorFile(m_dir.filePath(QStringLiteral("keyring.log")), QIODevice::Append);
    m_keyring.start();
    if (!m_keyring.waitForStarted(5000))
        return fail(QStringLiteral("gnome-keyring-daemon does not start"));
    // The password of the throw-away login keyring, made and unlocked on the way.
    m_keyring.write("pelm-test-keyring");
    m_keyring.waitForBytesWritten(5000);
    m_keyring.closeWriteChannel();

    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("cannot connect to the private session bus"));
    while (!deadline.hasExpired()) {
        if (bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
            return true;
        if (m_keyring.state() == QProcess::NotRunning)
            return fail(QStringLiteral("gnome-keyring-daemon exited"));
        QThread::msleep(50);
    }
    return fail(QStringLiteral("the Secret Service did not appear on the bus"));
}

}  // namespace testing
