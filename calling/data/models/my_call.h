#pragma once

#include "core/data/models/call_time.h"
#include "foundation/json/model.h"

namespace calling {

struct CallerInfo {
    QString src;
    QString name;
    bool operator==(const CallerInfo&) const = default;
    // clang-format off
    PELM_JSON_MODEL(CallerInfo,
        PELM_JSON_FIELD("src", src),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

struct ReceiverInfo {
    QString des;
    QString name;
    bool operator==(const ReceiverInfo&) const = default;
    // clang-format off
    PELM_JSON_MODEL(ReceiverInfo,
        PELM_JSON_FIELD("des", des),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

struct AgentInfo {
    QString number;
    QString name;
    bool operator==(const AgentInfo&) const = default;
    // clang-format off
    PELM_JSON_MODEL(AgentInfo,
        PELM_JSON_FIELD("number", number),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

// The company number a call passed through.
struct DiD {
    QString number;
    QString brandName;
    QString context;
    bool operator==(const DiD&) const = default;
    // clang-format off
    PELM_JSON_MODEL(DiD,
        PELM_JSON_FIELD("did_number", number),
        PELM_JSON_FIELD("brandname", brandName),
        PELM_JSON_FIELD("context", context))
    // clang-format on
};

struct StatusInfo {
    QString status;
    QString hangupBy;
    bool operator==(const StatusInfo&) const = default;
    // clang-format off
    PELM_JSON_MODEL(StatusInfo,
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("hangup_by", hangupBy))
    // clang-format on
};

struct TypeInfo {
    QString callType;
    QString callStep;
    QString network;
    bool operator==(const TypeInfo&) const = default;
    // clang-format off
    PELM_JSON_MODEL(TypeInfo,
        PELM_JSON_FIELD("call_type", callType),
        PELM_JSON_FIELD("call_step", callStep),
        PELM_JSON_FIELD("network", network))
    // clang-format on
};

// One entry of the agent's call log. Numbers are texts throughout: leading zeros
// and a leading "+" are part of them.
struct MyCall {
    qint64 callDate = 0;  // Unix seconds
    CallerInfo callerInfo;
    DiD did;
    ReceiverInfo receiverInfo;
    AgentInfo agentInfo;
    core::CallTime time;
    StatusInfo statusInfo;
    QString cost;
    QString dial;
    QString record;
    TypeInfo typeInfo;
    qint64 idUserSrc = -1;
    qint64 idUserDst = -1;

    bool operator==(const MyCall&) const = default;

    // "IN" and "LOCAL_IN" are incoming; everything else shows the called party.
    bool isIncoming() const {
        return typeInfo.callType == QLatin1String("IN") ||
               typeInfo.callType == QLatin1String("LOCAL_IN");
    }
    bool isLocal() const { return typeInfo.callType.startsWith(QLatin1String("LOCAL_")); }
    // The other party's number and name as the list shows them.
    const QString& otherNumber() const { return isIncoming() ? callerInfo.src : receiverInfo.des; }
    const QString& otherName() const { return isIncoming() ? callerInfo.name : receiverInfo.name; }
    // The row key of the list: number + "-" + call date.
    QString rowKey() const { return otherNumber() + u'-' + QString::number(callDate); }

    // clang-format off
    PELM_JSON_MODEL(MyCall,
        PELM_JSON_FIELD("call_date", callDate),
        PELM_JSON_FIELD("caller_info", callerInfo),
        PELM_JSON_FIELD("did", did),
        PELM_JSON_FIELD("receiver_info", receiverInfo),
        PELM_JSON_FIELD("agent_info", agentInfo),
        PELM_JSON_FIELD("time", time),
        PELM_JSON_FIELD("status_info", statusInfo),
        PELM_JSON_FIELD("cost", cost),
        PELM_JSON_FIELD("dial", dial),
        PELM_JSON_FIELD("record", record),
        PELM_JSON_FIELD("type_info", typeInfo),
        PELM_JSON_FIELD("id_user_src", idUserSrc),
        PELM_JSON_FIELD("id_user_dst", idUserDst))
    // clang-format on
};

}  // namespace calling
