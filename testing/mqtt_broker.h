#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testing {

class TestCa;

// A real mosquitto broker on 127.0.0.1 for the live-event tests: a secure
// WebSocket listener (certificate of the test CA, which it also trusts through
// TestCa::trust) for the app, and a plain MQTT listener on loopback through
// which the test publishes. Both want the user name and password below.
class MqttBroker {
  public:
    // With `ca` given, the broker shows that CA's certificate instead (an untrusted one).
    explicit MqttBroker(const TestCa* ca = nullptr);
    ~MqttBroker();

    // Starts mosquitto and waits until both listeners accept; false when it does not come up.
    bool start();
    void stop();
    // Stops the broker and starts it again on the same ports.
    bool restart();

    quint16 webSocketPort() const { return _wssPort; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString username() const { return QStringLiteral("pelm_agent_1021"); }
    QString password() const { return QStringLiteral("mq!7Rk2pWz"); }

    // Publishes `payload` (bytes as they are) on `topic` with QoS 0; true when
    // the publisher reported success. A retained message is also handed to every
    // later subscriber, right after the broker acknowledges its subscription.
    bool publish(const QString& topic, const QByteArray& payload, bool retain = false) const;

    // What the broker wrote to its log so far.
    QByteArray log() const;

  private:
    bool _waitForPort(quint16 port, int timeoutMs) const;

    QTemporaryDir _dir;
    QByteArray _certificate;
    QByteArray _key;
    std::unique_ptr<QProcess> _process;
    quint16 _wssPort = 0;
    quint16 _tcpPort = 0;
};

}  // namespace testing
