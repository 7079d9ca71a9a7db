#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <variant>

#include "core/data/call_log/call_log_model.h"
#include "core/data/campaign_log/campaign_log_model.h"
#include "core/data/internal_chat/internal_chat_model.h"
#include "core/data/models/mqtt_model.h"
#include "core/data/social_chat/social_chat_model.h"
#include "core/services/mqtt/mqtt_client.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace core {

// Connect to the broker with the settings the backend handed out (`port` is the
// WebSocket port, MqttData::servicePort) and subscribe to "pelm/" + topic.
struct MQTTConnect {
    QString server;
    QString topic;
    QString username;
    QString password;
    QString port;
    bool operator==(const MQTTConnect&) const = default;

    // The request for the settings the backend handed out; nothing unless they
    // say `success`.
    static std::optional<MQTTConnect> forSettings(const MqttModel& settings);
};
struct MQTTDisconnect {
    bool operator==(const MQTTDisconnect&) const = default;
};
struct MQTTConnectedEvent {
    bool operator==(const MQTTConnectedEvent&) const = default;
};
struct MQTTOnMessageSocialChat {
    QString topic;
    SocialChatModel model;
    bool operator==(const MQTTOnMessageSocialChat&) const = default;
};
struct MQTTOnMessageInternalChat {
    QString topic;
    InternalChatModel model;
    bool operator==(const MQTTOnMessageInternalChat&) const = default;
};
struct MQTTOnMessageCampaign {
    QString topic;
    CampaignLogModel model;
    bool operator==(const MQTTOnMessageCampaign&) const = default;
};
struct MQTTOnMessageCall {
    QString topic;
    CallLogModel model;
    bool operator==(const MQTTOnMessageCall&) const = default;
};

using MQTTEvent =
    std::variant<MQTTConnect, MQTTDisconnect, MQTTConnectedEvent, MQTTOnMessageSocialChat,
                 MQTTOnMessageInternalChat, MQTTOnMessageCampaign, MQTTOnMessageCall>;

// States never compare equal: every state reaches the listeners, two identical
// messages give two states.
struct MQTTInitial {
    bool operator==(const MQTTInitial&) const { return false; }
};
struct MQTTConnecting {
    bool operator==(const MQTTConnecting&) const { return false; }
};
struct MQTTConnected {
    bool operator==(const MQTTConnected&) const { return false; }
};
struct MQTTError {
    bool operator==(const MQTTError&) const { return false; }
};
struct MQTTMessageSocialChat {
    SocialChatModel model;
    bool operator==(const MQTTMessageSocialChat&) const { return false; }
};
struct MQTTMessageInternalChat {
    InternalChatModel model;
    bool operator==(const MQTTMessageInternalChat&) const { return false; }
};
struct MQTTMessageCampaign {
    CampaignLogModel model;
    bool operator==(const MQTTMessageCampaign&) const { return false; }
};
struct MQTTMessageCall {
    CallLogModel model;
    bool operator==(const MQTTMessageCall&) const { return false; }
};

using MQTTState =
    std::variant<MQTTInitial, MQTTConnecting, MQTTConnected, MQTTError, MQTTMessageSocialChat,
                 MQTTMessageInternalChat, MQTTMessageCampaign, MQTTMessageCall>;

// The live-event connection: one client at a time over secure WebSocket, the
// agent's topic subscribed, every message routed by its data.object into one of
// the four message states. After a loss it did not ask for, the client
// reconnects and subscribes again by itself (listeners see MQTTConnected again);
// a connection that fails at the start stays at MQTTError until the next
// MQTTConnect. A connect request equal to the held connection's is ignored
// unless that one failed. MQTTDisconnect gives up a connect still running and
// drops the client (the state stays). Nothing is ever published. Not persisted.
class MQTTBloc : public foundation::Bloc<MQTTEvent, MQTTState> {
    Q_OBJECT

  public:
    explicit MQTTBloc(QObject* parent = nullptr);
    ~MQTTBloc() override;

    const QString& clientId() const { return _clientId; }
    // The client of the latest connect request, or nullptr.
    const MqttClient* client() const { return _client.data(); }
    // Whether the broker acknowledged the subscription of the held client.
    bool isSubscribed() const { return _subscribed; }

    // "wss://" + the host of `server` + ":" + port + the path `server` may carry.
    static QString brokerUri(const QString& server, int port);
    // Routes one received payload: the event it gives, or nothing when it is dropped.
    static std::optional<MQTTEvent> route(const QString& topic, const QByteArray& payload);

  private:
    QCoro::Task<> _onConnect(MQTTConnect event);
    void _onDisconnect(MQTTDisconnect event);
    void _onConnected(MQTTConnectedEvent event);
    void _onSocialChat(MQTTOnMessageSocialChat event);
    void _onInternalChat(MQTTOnMessageInternalChat event);
    void _onCampaign(MQTTOnMessageCampaign event);
    void _onCall(MQTTOnMessageCall event);
    void _onMessage(const QString& topic, const QByteArray& payload);
    // Disconnects the held client, stops routing its messages and lets it go.
    void _dropClient();

    QString _clientId;
    QPointer<MqttClient> _client;
    // The request the held client was made for.
    std::optional<MQTTConnect> _request;
    bool _subscribed = false;
    QMetaObject::Connection _subscription;
    foundation::Generation _connects;
};

}  // namespace core
