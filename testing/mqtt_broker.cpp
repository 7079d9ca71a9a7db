#include "testing/mqtt_broker.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include "testing/ports.h"
#include "testing/test_ca.h"

namespace testing {

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

}  // namespace

MqttBroker::MqttBroker(const TestCa* ca) {
    TestCa::trust();
    const TestCa& shown = ca ? *ca : TestCa::instance();
    m_certificate = shown.serverCertificate().toPem();
    m_key = shown.serverKey().toPem();
    m_wssPort = closedPort();
    do {
        m_tcpPort = closedPort();
    } while (m_tcpPort == m_wssPort);
}

MqttBroker::~MqttBroker() { stop(); }

bool MqttBroker::start() {
    if (!m_dir.isValid()) return false;
    const QString cert = m_dir.filePath(QStringLiteral("server.pem"));
    const QString key = m_dir.filePath(QStringLiteral("server.key"));
    const QString passwords = m_dir.filePath(QStringLiteral("passwd"));
    const QString config = m_dir.filePath(QStringLiteral("mosquitto.conf"));
    if (!writeFile(cert, m_certificate) || !writeFile(key, m_key)) return false;
    if (QProcess::execute(
            QStringLiteral("mosquitto_passwd"),
            {QStringLiteral("-b"), QStringLiteral("-c"), passwords, username(), password()}) != 0)
        return false;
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
                                .arg(passwords, m_dir.filePath(QStringLiteral("mosquitto.log")))
                                .arg(m_wssPort)
                                .arg(cert, key)
                                .arg(m_tcpPort)
                                .toUtf8();
    if (!writeFile(config, conf)) return false;

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), config});
    if (!m_process->waitForStarted(5000)) return false;
    return _waitForPort(m_tcpPort, 10000) && _waitForPort(m_wssPort, 10000);
}

void MqttBroker::stop() {
    if (!m_process) return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
    m_process.reset();
}

bool MqttBroker::restart() {
    stop();
    return start();
}

bool MqttBroker::publish(const QString& topic, const QByteArray& payload) const {
    QProcess publisher;
    publisher.start(
        QStringLiteral("mosquitto_pub"),
        {QStringLiteral("-h"), host(), QStringLiteral("-p"), QString::number(m_tcpPort),
         QStringLiteral("-u"), username(), QStringLiteral("-P"), password(), QStringLiteral("-t"),
         topic, QStringLiteral("-q"), QStringLiteral("0"), QStringLiteral("-s")});
    if (!publisher.waitForStarted(5000)) return false;
    publisher.write(payload);
    publisher.closeWriteChannel();
    return publisher.waitForFinished(10000) && publisher.exitStatus() == QProcess::NormalExit &&
           publisher.exitCode() == 0;
}

QByteArray MqttBroker::log() const {
    QFile file(m_dir.filePath(QStringLiteral("mosquitto.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool MqttBroker::_waitForPort(quint16 port, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!m_process || m_process->state() == QProcess::NotRunning) return false;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(200)) return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace testing
