#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

namespace core {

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

    // Results of the asynchronous requests, for the coroutines above.
    void _connectFinished(bool ok);
    void _subscribeFinished(bool ok);

  private:
    friend struct MqttCallbacks;
    struct Bridge;
    void _handleConnected();

    QString _uri;
    QString _clientId;
    void* _handle = nullptr;
    Bridge* _bridge = nullptr;
    // Kept for the client's life: Paho reads them again when it reconnects.
    QByteArray _username, _password, _willTopic, _willMessage, _trustFile, _caPath;
    QList<QPair<QByteArray, int>> _topics;
    bool _everConnected = false;
};

}  // namespace core
