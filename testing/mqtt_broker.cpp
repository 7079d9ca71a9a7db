/*
 * Runs the mosquitto program as a child process on files written to a temporary directory. The
 * constructor settles the ports and certificate, so a restart comes back at the same address with
 * the same identity. start() writes the files, launches the broker and polls both ports, while
 * publish() hands a message to mosquitto_pub through the plain listener.
 */
#include "testing/mqtt_broker.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include "testing/ports.h"
#include "testing/test_ca.h"
#include "testing/world_files.h"

namespace testing {

MqttBroker::MqttBroker(const TestCa* ca) {
    TestCa::trust();
    const TestCa& shown = ca ? *ca : TestCa::instance();
    // Kept as PEM bytes, so `ca` is not needed after the constructor.
    _certificate = shown.serverCertificate().toPem();
    _key = shown.serverKey().toPem();
    _wssPort = closedPort();
    // Nothing holds the first port yet, so the second call could return the same number; the two
    // listeners need different ones.
    do {
        _tcpPort = closedPort();
    } while (_tcpPort == _wssPort);
}

// Ends the process before the members go, and with them the directory it works in.
MqttBroker::~MqttBroker() { stop(); }

bool MqttBroker::start() {
    if (!_dir.isValid()) return false;
    const QString cert = _dir.filePath(QStringLiteral("server.pem"));
    const QString key = _dir.filePath(QStringLiteral("server.key"));
    const QString passwords = _dir.filePath(QStringLiteral("passwd"));
    const QString config = _dir.filePath(QStringLiteral("mosquitto.conf"));
    if (!writeFile(cert, _certificate) || !writeFile(key, _key)) return false;
    // -b takes the password from the command line and -c creates the file anew, so a restart can
    // repeat this. A program that cannot be started gives a negative result, also caught here.
    if (QProcess::execute(
            QStringLiteral("mosquitto_passwd"),
            {QStringLiteral("-b"), QStringLiteral("-c"), passwords, username(), password()}) != 0)
        return false;
    // Order matters: the options after a "listener" line belong to that listener, so the
    // certificate applies to the WebSocket one alone. The arg() calls fill the lowest numbers left
    // and must follow the order %1 to %6.
    const QByteArray conf = QStringLiteral(
                                "user root\n"
                                "persistence false\n"
                                "per_listener_settings false\n"
                                "allow_anonymous false\n"
                                "password_file %1\n"
                                "log_dest file %2\n"
                                "listener %3 127.0.0.1\n"
                                "protocol websockets\n"
                                "certfile %4\n"
                                "keyfile %5\n"
                                "listener %6 127.0.0.1\n"
                                "protocol mqtt\n")
                                .arg(passwords, _dir.filePath(QStringLiteral("mosquitto.log")))
                                .arg(_wssPort)
                                .arg(cert, key)
                                .arg(_tcpPort)
                                .toUtf8();
    if (!writeFile(config, conf)) return false;

    _process = std::make_unique<QProcess>();
    _process->setProcessChannelMode(QProcess::MergedChannels);
    _process->start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), config});
    if (!_process->waitForStarted(5000)) return false;
    // A started process may not accept connections yet, so both ports are probed.
    return _waitForPort(_tcpPort, 10000) && _waitForPort(_wssPort, 10000);
}

void MqttBroker::stop() {
    if (!_process) return;
    if (_process->state() != QProcess::NotRunning) {
        _process->terminate();
        // Asks the broker to end and waits 5 seconds before killing it.
        if (!_process->waitForFinished(5000)) {
            _process->kill();
            _process->waitForFinished(2000);
        }
    }
    _process.reset();
}

bool MqttBroker::restart() {
    stop();
    return start();
}

bool MqttBroker::publish(const QString& topic, const QByteArray& payload, bool retain) const {
    // -s sends all of standard input as one message, so line breaks do not split the payload.
    QStringList arguments{
        QStringLiteral("-h"), host(),     QStringLiteral("-p"), QString::number(_tcpPort),
        QStringLiteral("-u"), username(), QStringLiteral("-P"), password(),
        QStringLiteral("-t"), topic,      QStringLiteral("-q"), QStringLiteral("0"),
        QStringLiteral("-s")};
    if (retain) arguments << QStringLiteral("-r");
    QProcess publisher;
    publisher.start(QStringLiteral("mosquitto_pub"), arguments);
    if (!publisher.waitForStarted(5000)) return false;
    publisher.write(payload);
    // The end of input tells the publisher that the message is complete; without it the wait below
    // would time out.
    publisher.closeWriteChannel();
    return publisher.waitForFinished(10000) && publisher.exitStatus() == QProcess::NormalExit &&
           publisher.exitCode() == 0;
}

QByteArray MqttBroker::log() const {
    QFile file(_dir.filePath(QStringLiteral("mosquitto.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool MqttBroker::_waitForPort(quint16 port, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A broker that has exited, for example over a bad configuration, ends the wait at once.
        if (!_process || _process->state() == QProcess::NotRunning) return false;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(200)) return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace testing
