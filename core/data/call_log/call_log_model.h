/*
 * Declares the records of a call live event, nested three deep: the event holds a data block,
 * which holds the optional call. They stand innermost first because each is a member by value of
 * the next and must be complete there. The JSON mapping sits beside the fields, so a new field
 * needs both a member and a mapping line.
 */
#pragma once

#include "core/data/models/live_event_record.h"
#include "foundation/json/model.h"

namespace core {

// A call as a call live event carries it.
struct CallDetail {
    // Both entries are spelled like JSON keys mapped below; nothing ties the two places together,
    // so rename them in step.
    static constexpr std::array<std::string_view, 2> keepKeys{"linkedId", "callKey"};

    QString linkedId;
    QString callKey;
    QString callStatus;
    QString callDate;
    // Kept as raw JSON, so a reader has to check its kind before using it as text.
    boost::json::value customerName;
    QString phone;
    QString src;
    QString dst;

    bool operator==(const CallDetail&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallDetail,
        PELM_JSON_FIELD("linkedId", linkedId),
        PELM_JSON_FIELD("callKey", callKey),
        PELM_JSON_FIELD("callStatus", callStatus),
        PELM_JSON_FIELD("callDate", callDate),
        PELM_JSON_FIELD("customerName", customerName),
        PELM_JSON_FIELD("phone", phone),
        PELM_JSON_FIELD("src", src),
        PELM_JSON_FIELD("dst", dst))
    // clang-format on
};

struct CallLogData {
    QString action;
    QString object;
    // Mapped without the lenientInt step that the campaign event uses for the same keys.
    qint64 from = 0;
    qint64 to = 0;
    boost::json::value group;
    // Test for presence before reading: an event can be held without its call.
    std::optional<CallDetail> data;

    bool operator==(const CallLogData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallLogData,
        PELM_JSON_FIELD("action", action),
        PELM_JSON_FIELD("object", object),
        PELM_JSON_FIELD("from", from),
        PELM_JSON_FIELD("to", to),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("data", data, foundation::json::via<PhpOrObjectRecord<CallDetail>>))
    // clang-format on
};

// A call live event ("CALL").
struct CallLogModel {
    QString eventName;
    QString message;
    qint64 userId = 0;
    CallLogData data;

    bool operator==(const CallLogModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallLogModel,
        PELM_JSON_FIELD("eventName", eventName),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("userId", userId),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
