#include "core/services/mqtt/mqtt_client.h"

#include <MQTTAsync.h>
#include <openssl/x509.h>

#include <QCoreApplication>
#include <QCoroSignal>
#include <QFile>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "foundation/log/categories.h"
#include "foundation/net/tls_trust.h"

namespace core {

namespace {

// What Paho's threads reach the clients through. Paho is handed numbers as its
// contexts, never pointers: a client's number and a request's. A number whose
// client is gone finds nothing, and a request answered already (or again: a
// connect's callbacks also run for its automatic reconnections) is not waited
// for any more, so nothing handed to Paho has to outlive its reports.
struct Clients {
    std::mutex mutex;
    std::unordered_map<std::uint32_t, MqttClient*> byNumber;
    std::uint32_t lastNumber = 0;
};

Clients& clients() {
    // Never destroyed: a Paho thread may still report while the process ends.
    static Clients* const instance = new Clients;
    return *instance;
}

static_assert(sizeof(std::uintptr_t) >= sizeof(std::uint64_t), "a context holds two numbers");

void* contextOf(std::uint32_t client, std::uint32_t request) {
    return reinterpret_cast<void*>((std::uintptr_t(client) << 32) | request);
}
std::uint32_t clientOf(void* context) {
    return std::uint32_t(reinterpret_cast<std::uintptr_t>(context) >> 32);
}
std::uint32_t requestOf(void* context) {
    return std::uint32_t(reinterpret_cast<std::uintptr_t>(context) & 0xffffffffU);
}

}  // namespace

// Paho's callbacks: each copies what it was handed and posts it to the client's thread.
struct MqttCallbacks {
    // Runs `fn` on the client's thread, unless the client is gone by then. The
    // lock keeps the client from going while the call is posted; a call posted
    // to a client that goes before it runs is dropped with it.
    template <class F>
    static void post(void* context, F fn) {
        Clients& all = clients();
        std::lock_guard lock(all.mutex);
        const auto it = all.byNumber.find(clientOf(context));
        if (it == all.byNumber.end()) return;
        MqttClient* target = it->second;
        QMetaObject::invokeMethod(
            target, [target, fn = std::move(fn)]() mutable { fn(target); }, Qt::QueuedConnection);
    }
    static void finish(void* context, bool ok) {
        const std::uint32_t id = requestOf(context);
        post(context, [id, ok](MqttClient* c) { c->_finishRequest(id, ok); });
    }

    static void connected(void* context, char*) {
        post(context, [](MqttClient* c) { c->_handleConnected(); });
    }
    static void connectionLost(void* context, char*) {
        post(context, [](MqttClient* c) { Q_EMIT c->connectionLost(); });
    }
    static int message(void* context, char* topicName, int topicLength, MQTTAsync_message* m) {
        const QString topic = topicLength > 0 ? QString::fromUtf8(topicName, topicLength)
                                              : QString::fromUtf8(topicName);
        const QByteArray payload(static_cast<const char*>(m->payload), m->payloadlen);
        MQTTAsync_freeMessage(&m);
        MQTTAsync_free(topicName);
        post(context,
             [topic, payload](MqttClient* c) { Q_EMIT c->messageArrived(topic, payload); });
        return 1;
    }
    static void connectSucceeded(void* context, MQTTAsync_successData*) { finish(context, true); }
    static void connectFailed(void* context, MQTTAsync_failureData* response) {
        const int code = response ? response->code : 0;
        post(context, [code](MqttClient*) {
            qCDebug(foundation::lcCore) << "[MQTT] connection attempt failed, code" << code;
        });
        finish(context, false);
    }
    static void subscribeSucceeded(void* context, MQTTAsync_successData* response) {
        // A granted QoS of 0x80 is the broker's refusal.
        finish(context, !response || response->alt.qos != 0x80);
    }
    static void subscribeFailed(void* context, MQTTAsync_failureData*) { finish(context, false); }
};

MqttClient::MqttClient(QString uri, QString clientId, QObject* parent)
    : QObject(parent), _uri(std::move(uri)), _clientId(std::move(clientId)) {
    {
        Clients& all = clients();
        std::lock_guard lock(all.mutex);
        do {
            _number = ++all.lastNumber;
        } while (_number == 0 || all.byNumber.contains(_number));
        all.byNumber.emplace(_number, this);
    }
    MQTTAsync_createOptions create = MQTTAsync_createOptions_initializer;
    create.MQTTVersion = MQTTVERSION_3_1_1;
    MQTTAsync handle = nullptr;
    const int rc = MQTTAsync_createWithOptions(&handle, _uri.toUtf8().constData(),
                                               _clientId.toUtf8().constData(),
                                               MQTTCLIENT_PERSISTENCE_NONE, nullptr, &create);
    if (rc != MQTTASYNC_SUCCESS) {
        qCWarning(foundation::lcCore) << "[MQTT] no client for the broker address, code" << rc;
        return;
    }
    _handle = handle;
    void* context = contextOf(_number, 0);
    MQTTAsync_setCallbacks(handle, context, &MqttCallbacks::connectionLost, &MqttCallbacks::message,
                           nullptr);
    MQTTAsync_setConnected(handle, context, &MqttCallbacks::connected);
}

MqttClient::~MqttClient() {
    {
        Clients& all = clients();
        std::lock_guard lock(all.mutex);
        all.byNumber.erase(_number);
    }
    // The requests still waiting end as failures: their coroutines resume now
    // (and see the client closing) instead of waiting for ever; a later loop
    // turn may never come.
    _closing = true;
    const auto pending = std::exchange(_pending, {});
    for (const auto& [id, result] : pending) {
        if (!result) continue;
        result->give(false);
        QCoreApplication::sendPostedEvents(result, QEvent::MetaCall);
        delete result;
    }
    if (_handle) {
        MQTTAsync handle = _handle;
        if (MQTTAsync_isConnected(handle)) {
            MQTTAsync_disconnectOptions options = MQTTAsync_disconnectOptions_initializer;
            options.timeout = 0;
            MQTTAsync_disconnect(handle, &options);
        }
        MQTTAsync_destroy(&handle);
    }
}

bool MqttClient::isConnected() const { return _handle && MQTTAsync_isConnected(_handle); }

std::uint32_t MqttClient::_startRequest() {
    // 0 is the client's own context.
    if (++_requestSerial == 0) ++_requestSerial;
    const std::uint32_t id = _requestSerial;
    _pending.emplace(id, new detail::MqttPendingResult);
    return id;
}

void MqttClient::_finishRequest(std::uint32_t id, bool ok) {
    const auto it = _pending.find(id);
    if (it == _pending.end() || !it->second) return;  // answered already, or given up
    it->second->give(ok);
}

QCoro::Task<std::optional<bool>> MqttClient::_awaitResult(std::uint32_t id,
                                                          std::chrono::milliseconds timeout) {
    const QPointer<MqttClient> self(this);
    const auto it = _pending.find(id);
    if (it == _pending.end() || !it->second) co_return std::nullopt;
    detail::MqttPendingResult* pending = it->second;
    const auto result = co_await qCoro(pending, &detail::MqttPendingResult::finished, timeout);
    if (!self || _closing) co_return std::nullopt;  // its destructor freed the request
    _dropRequest(id);
    co_return result;
}

void MqttClient::_dropRequest(std::uint32_t id) {
    const auto it = _pending.find(id);
    if (it == _pending.end()) return;
    if (it->second) it->second->deleteLater();
    _pending.erase(it);
}

QCoro::Task<bool> MqttClient::connectToBroker(MqttConnectOptions options) {
    const QPointer<MqttClient> self(this);
    if (!_handle) co_return false;
    _username = options.username.toUtf8();
    _password = options.password.toUtf8();
    _willTopic = options.willTopic.toUtf8();
    _willMessage = options.willMessage;
    // The app's trust: the system store, plus the installation's extra CA file.
    const QString extra = qEnvironmentVariable(foundation::net::TlsTrust::extraCaVariable);
    _trustFile = extra.isEmpty() ? QByteArray() : QFile::encodeName(extra);
    _caPath = QByteArray(X509_get_default_cert_dir());

    for (int attempt = 0; attempt < options.attempts; ++attempt) {
        MQTTAsync_willOptions will = MQTTAsync_willOptions_initializer;
        will.topicName = _willTopic.constData();
        will.message = _willMessage.constData();
        will.qos = options.willQos;
        will.retained = 0;

        MQTTAsync_SSLOptions ssl = MQTTAsync_SSLOptions_initializer;
        ssl.enableServerCertAuth = 1;
        ssl.verify = 1;  // the host name too
        if (!_trustFile.isEmpty()) {
            ssl.trustStore = _trustFile.constData();
            ssl.CApath = _caPath.constData();
        }

        MQTTAsync_connectOptions connect = MQTTAsync_connectOptions_initializer_ws;
        connect.MQTTVersion = MQTTVERSION_3_1_1;
        connect.keepAliveInterval = options.keepAliveSeconds;
        connect.cleansession = 1;
        connect.connectTimeout = options.connectTimeoutSeconds;
        connect.username = _username.constData();
        connect.password = _password.constData();
        connect.will = &will;
        connect.ssl = &ssl;
        connect.automaticReconnect = 1;
        connect.minRetryInterval = 1;
        connect.maxRetryInterval = 30;
        const std::uint32_t id = _startRequest();
        connect.onSuccess = &MqttCallbacks::connectSucceeded;
        connect.onFailure = &MqttCallbacks::connectFailed;
        connect.context = contextOf(_number, id);
        const int rc = MQTTAsync_connect(_handle, &connect);
        if (rc != MQTTASYNC_SUCCESS) {
            _dropRequest(id);
            qCDebug(foundation::lcCore) << "[MQTT] connect request refused, code" << rc;
            continue;
        }
        const auto result =
            co_await _awaitResult(id, std::chrono::seconds(options.connectTimeoutSeconds + 5));
        if (!self || _closing) co_return false;
        if (result.value_or(false)) co_return true;
    }
    co_return false;
}

QCoro::Task<bool> MqttClient::subscribe(QString topic, int qos) {
    const QPointer<MqttClient> self(this);
    if (!_handle) co_return false;
    const QByteArray name = topic.toUtf8();
    if (std::none_of(_topics.begin(), _topics.end(),
                     [&](const auto& t) { return t.first == name; }))
        _topics.append({name, qos});
    const std::uint32_t id = _startRequest();
    MQTTAsync_responseOptions options = MQTTAsync_responseOptions_initializer;
    options.onSuccess = &MqttCallbacks::subscribeSucceeded;
    options.onFailure = &MqttCallbacks::subscribeFailed;
    options.context = contextOf(_number, id);
    if (MQTTAsync_subscribe(_handle, name.constData(), qos, &options) != MQTTASYNC_SUCCESS) {
        _dropRequest(id);
        co_return false;
    }
    const auto result = co_await _awaitResult(id, std::chrono::seconds(10));
    if (!self || _closing) co_return false;
    co_return result.value_or(false);
}

void MqttClient::disconnectFromBroker() {
    if (!_handle) return;
    MQTTAsync_disconnectOptions options = MQTTAsync_disconnectOptions_initializer;
    options.timeout = 1000;
    MQTTAsync_disconnect(_handle, &options);
}

void MqttClient::_handleConnected() {
    // A clean session: after an automatic reconnection the broker knows none of
    // the topics any more.
    if (_everConnected) {
        for (const auto& [name, qos] : _topics) {
            MQTTAsync_responseOptions options = MQTTAsync_responseOptions_initializer;
            MQTTAsync_subscribe(_handle, name.constData(), qos, &options);
        }
    }
    _everConnected = true;
    Q_EMIT connected();
}

}  // namespace core

#include "moc_mqtt_client.cpp"
