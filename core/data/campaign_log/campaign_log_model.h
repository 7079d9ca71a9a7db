/*
 * Declares the records of a campaign live event: the event holds a data block, which holds the
 * optional transfer. The integers of both outer records pass through lenientInt, and the transfer
 * passes through PhpOrObjectRecord. A new integer field needs the lenient step named in its
 * mapping line, or it is decoded differently from its neighbours.
 */
#pragma once

#include "core/data/models/live_event_record.h"
#include "foundation/json/model.h"

namespace core {

// A campaign transfer as a campaign live event carries it.
struct TransferAgentDetail {
    // These are key names as the mapping below spells them, so changing a key there means changing
    // it here.
    static constexpr std::array<std::string_view, 2> keepKeys{"userName", "agentName"};

    QString userName;
    QString campaignName;
    QString agentName;
    QString action;

    bool operator==(const TransferAgentDetail&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TransferAgentDetail,
        PELM_JSON_FIELD("userName", userName),
        PELM_JSON_FIELD("campaignName", campaignName),
        PELM_JSON_FIELD("agentName", agentName),
        PELM_JSON_FIELD("action", action))
    // clang-format on
};

struct CampaignLogData {
    QString action;
    // Zero is also the value before decoding, so it does not prove that an id was sent.
    qint64 id_object = 0;
    QString object;
    qint64 from = 0;
    qint64 to = 0;
    // Raw JSON; equality compares its content, so {"a":1,"b":2} equals {"b":2,"a":1}.
    boost::json::value group;
    // An absent transfer and one whose texts are all empty are different values and compare
    // unequal.
    std::optional<TransferAgentDetail> data;

    bool operator==(const CampaignLogData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignLogData,
        PELM_JSON_FIELD("action", action),
        PELM_JSON_FIELD("id_object", id_object, foundation::json::lenientInt),
        PELM_JSON_FIELD("object", object),
        PELM_JSON_FIELD("from", from, foundation::json::lenientInt),
        PELM_JSON_FIELD("to", to, foundation::json::lenientInt),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("data", data,
                        foundation::json::via<PhpOrObjectRecord<TransferAgentDetail>>))
    // clang-format on
};

// A campaign live event ("CAMPAIGN"); its integers are all lenient.
struct CampaignLogModel {
    QString eventName;
    QString message;
    qint64 userId = 0;
    CampaignLogData data;

    bool operator==(const CampaignLogModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignLogModel,
        PELM_JSON_FIELD("eventName", eventName),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("userId", userId, foundation::json::lenientInt),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
