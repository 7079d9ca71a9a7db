#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

namespace core {

namespace detail {
// The answer to one request of an MqttClient, for the coroutine that waits for
// it: one object per request, so concurrent requests never resume on each
// other's answers.
class MqttPendingResult : public QObject {
    Q_OBJECT

  public:
    // The answer, told once: Paho may report a request again.
    void give(bool ok) {
        if (_given) return;
        _given = true;
        Q_EMIT finished(ok);
    }

  Q_SIGNALS:
    void finished(bool ok);

  private:
    bool _given = false;
};
}  // namespace detail

// What a connection to the live-event broker is opened with.
struct MqttConnectOptions {
    QString username;
    QString password;
    QString willTopic;
    QByteArray willMessage;
    int willQos = 1;
    int keepAliveSeconds = 20;
    int connectTimeoutSeconds = 5;  // per attempt
    int attempts = 3;
};

// One MQTT 3.1.1 client over secure WebSocket (Eclipse Paho C underneath). Paho
// runs its network work on threads of its own; every report is handed over to
// this object's thread, so signals and coroutines resume on the event loop. The
// broker's certificate is checked against the app's trust: the system store
// plus the installation's extra CA file. After a loss it did not ask for, the
// client reconnects by itself and subscribes to its topics again; a requested
// disconnect ends that.
class MqttClient : public QObject {
    Q_OBJECT

  public:
    // `uri` is "wss://host:port[/path]".
    MqttClient(QString uri, QString clientId, QObject* parent = nullptr);
    ~MqttClient() override;

    const QString& uri() const { return _uri; }
    bool isConnected() const;

    // True once the broker acknowledged; false after the last attempt failed.
    QCoro::Task<bool> connectToBroker(MqttConnectOptions options);
    // True once the broker acknowledged the subscription. The topic is subscribed
    // again after every automatic reconnection.
    QCoro::Task<bool> subscribe(QString topic, int qos);
    void disconnectFromBroker();

  Q_SIGNALS:
    // The broker acknowledged a connection: the first one or an automatic reconnection.
    void connected();
    void connectionLost();
    void messageArrived(const QString& topic, const QByteArray& payload);

  private:
    friend struct MqttCallbacks;
    void _handleConnected();

    // A new request: its id for Paho's context, and the object its answer arrives on.
    std::uint32_t _startRequest();
    void _finishRequest(std::uint32_t id, bool ok);
    void _dropRequest(std::uint32_t id);
    // The request's answer; nothing after `timeout` or when the client went meanwhile.
    QCoro::Task<std::optional<bool>> _awaitResult(std::uint32_t id,
                                                  std::chrono::milliseconds timeout);

    QString _uri;
    QString _clientId;
    void* _handle = nullptr;
    // What Paho's reports name this client by.
    std::uint32_t _number = 0;
    // Kept for the client's life: Paho reads them again when it reconnects.
    QByteArray _username, _password, _willTopic, _willMessage, _trustFile, _caPath;
    QList<QPair<QByteArray, int>> _topics;
    bool _everConnected = false;
    bool _closing = false;  // in the destructor: waiting coroutines resume into it
    std::uint32_t _requestSerial = 0;
    std::map<std::uint32_t, QPointer<detail::MqttPendingResult>> _pending;
};

}  // namespace core
