#include "core/presentation/blocs/mqtt_bloc.h"

#include <QDateTime>
#include <stdexcept>

#include "foundation/json/codec.h"
#include "foundation/log/categories.h"
#include "foundation/log/logger.h"

namespace core {

namespace {

const QString topicPrefix = QStringLiteral("pelm/");

template <class Event, class Model>
std::optional<MQTTEvent> decoded(const QString& topic, const boost::json::value& json) {
    try {
        return Event{topic, foundation::json::decode<Model>(json)};
    } catch (...) {
        foundation::Logger::instance().uncaught(std::current_exception());
        return std::nullopt;
    }
}

}  // namespace

std::optional<MQTTConnect> MQTTConnect::forSettings(const MqttModel& settings) {
    if (!settings.success) return std::nullopt;
    const MqttData& d = settings.data;
    return MQTTConnect{d.server, d.topic, d.username, d.password, d.servicePort};
}

MQTTBloc::MQTTBloc(QObject* parent)
    : Bloc(MQTTInitial{}, foundation::EventHandling::Concurrent, parent),
      _clientId(QStringLiteral("pelm_desktop_client_") +
                QString::number(QDateTime::currentMSecsSinceEpoch())) {
    on(&MQTTBloc::_onConnect);
    on(&MQTTBloc::_onDisconnect);
    on(&MQTTBloc::_onConnected);
    on(&MQTTBloc::_onSocialChat);
    on(&MQTTBloc::_onInternalChat);
    on(&MQTTBloc::_onCampaign);
    on(&MQTTBloc::_onCall);
}

MQTTBloc::~MQTTBloc() {
    QObject::disconnect(_subscription);
    delete _client.data();  // disconnects it
}

QString MQTTBloc::brokerUri(const QString& server, int port) {
    const qsizetype slash = server.indexOf(QLatin1Char('/'));
    const QString host = slash < 0 ? server : server.left(slash);
    const QString path = slash < 0 ? QString() : server.mid(slash);
    return QStringLiteral("wss://") + host + QLatin1Char(':') + QString::number(port) + path;
}

std::optional<MQTTEvent> MQTTBloc::route(const QString& topic, const QByteArray& payload) {
    // The payload is read as the UTF-8 it is: Vietnamese text arrives intact
    // whether it is sent raw or as \u escapes.
    boost::json::value json;
    try {
        json = foundation::json::parse(std::string_view(payload.constData(), payload.size()));
    } catch (...) {
        return std::nullopt;
    }
    const auto* message = json.if_object();
    if (!message) return std::nullopt;
    const auto* dataValue = message->if_contains("data");
    if (!dataValue) return std::nullopt;
    const auto* data = dataValue->if_object();
    if (!data) return std::nullopt;
    const auto* inner = data->if_contains("data");
    if (!inner || !inner->is_string()) return std::nullopt;
    const auto* objectValue = data->if_contains("object");
    if (!objectValue || !objectValue->is_string()) return std::nullopt;
    const std::string_view object = objectValue->get_string();

    if (object == "CHAT") return decoded<MQTTOnMessageSocialChat, SocialChatModel>(topic, json);
    if (object == "INTERNAL_CHAT")
        return decoded<MQTTOnMessageInternalChat, InternalChatModel>(topic, json);
    if (object == "CAMPAIGN") return decoded<MQTTOnMessageCampaign, CampaignLogModel>(topic, json);
    if (object == "CALL") return decoded<MQTTOnMessageCall, CallLogModel>(topic, json);
    return std::nullopt;
}

QCoro::Task<> MQTTBloc::_onConnect(MQTTConnect event) {
    // The connection asked for is the one held (live, reconnecting by itself, or
    // still connecting): nothing to do. Only a failed one is made again.
    if (_client && _request == event && !is<MQTTError>()) co_return;

    const auto session = sessionTicket();
    const auto ticket = _connects.next(this);
    emit(MQTTConnecting{});
    bool portIsNumber = false;
    const int port = event.port.toInt(&portIsNumber, 10);
    if (!portIsNumber) throw std::invalid_argument("the broker's WebSocket port is not a number");

    // A new client replaces the held one; the old one is disconnected and goes.
    _dropClient();
    auto* client = new MqttClient(brokerUri(event.server, port), _clientId, this);
    _client = client;
    _request = event;
    const QPointer<MqttClient> held(client);
    connect(client, &MqttClient::connected, this, [this, client] {
        if (_client == client) add(MQTTConnectedEvent{});
    });
    connect(client, &MqttClient::connectionLost, this,
            [] { qCDebug(foundation::lcCore) << "[MQTT] connection lost; reconnecting"; });

    MqttConnectOptions options;
    options.username = event.username;
    options.password = event.password;
    options.willTopic = topicPrefix + event.topic;
    options.willMessage = QByteArrayLiteral("SignUp topic in App");
    const bool connected = co_await client->connectToBroker(options);
    if (!session || !ticket || !held) co_return;
    if (!connected || !client->isConnected()) {
        emit(MQTTError{});
        co_return;
    }
    // Listening starts before the subscription: the broker may deliver the first
    // message before the acknowledgement reaches this handler.
    _subscription = connect(client, &MqttClient::messageArrived, this, &MQTTBloc::_onMessage);
    const bool subscribed = co_await client->subscribe(topicPrefix + event.topic, 0);
    if (!session || !ticket || !held) co_return;
    if (!subscribed) {
        QObject::disconnect(_subscription);
        emit(MQTTError{});
        co_return;
    }
    _subscribed = true;
}

void MQTTBloc::_onMessage(const QString& topic, const QByteArray& payload) {
    if (auto event = route(topic, payload)) add(std::move(*event));
}

void MQTTBloc::_onDisconnect(MQTTDisconnect) {
    // A connect still running is given up, and the client goes: nothing of the
    // agent who left is delivered after this. The state stays as it was.
    endSession();
    _dropClient();
}

void MQTTBloc::_dropClient() {
    QObject::disconnect(_subscription);
    _subscription = {};
    _request.reset();
    _subscribed = false;
    if (!_client) return;
    MqttClient* client = _client;
    _client = nullptr;
    client->disconnectFromBroker();
    client->deleteLater();
}

void MQTTBloc::_onConnected(MQTTConnectedEvent) { emit(MQTTConnected{}); }

void MQTTBloc::_onSocialChat(MQTTOnMessageSocialChat event) {
    emit(MQTTMessageSocialChat{std::move(event.model)});
}

void MQTTBloc::_onInternalChat(MQTTOnMessageInternalChat event) {
    emit(MQTTMessageInternalChat{std::move(event.model)});
}

void MQTTBloc::_onCampaign(MQTTOnMessageCampaign event) {
    emit(MQTTMessageCampaign{std::move(event.model)});
}

void MQTTBloc::_onCall(MQTTOnMessageCall event) { emit(MQTTMessageCall{std::move(event.model)}); }

}  // namespace core

#include "moc_mqtt_bloc.cpp"
