#pragma once

#include "foundation/json/model.h"

namespace core {

// The live-event broker settings. Every value is text, numbers included. The
// password never appears in the text form.
struct MqttData {
    QString enable = QStringLiteral("0");
    QString server;
    QString servicePort;
    QString sendPort;
    QString username;
    QString password;
    QString tls = QStringLiteral("0");
    QString topic;
    QString keepAlive = QStringLiteral("0");
    QString reconnectDuration = QStringLiteral("0");

    bool operator==(const MqttData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(MqttData,
        PELM_JSON_FIELD("enable", enable),
        PELM_JSON_FIELD("server", server),
        PELM_JSON_FIELD("service_port", servicePort),
        PELM_JSON_FIELD("send_port", sendPort),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("password", password, foundation::json::secret),
        PELM_JSON_FIELD("tls", tls),
        PELM_JSON_FIELD("topic", topic),
        PELM_JSON_FIELD("keep_alive", keepAlive),
        PELM_JSON_FIELD("reconnect_duration", reconnectDuration))
    // clang-format on
};

// The backend's broker-settings answer.
struct MqttModel {
    bool success = false;
    MqttData data;

    bool operator==(const MqttModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(MqttModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
