/*
 * Holds the groups offered as transfer targets, each with its counters, inside an answer with a
 * flag and errors.
 */
#pragma once

#include "core/data/models/conversation_group.h"
#include "foundation/json/model.h"

namespace chatting {

// The chat groups a conversation can be transferred to.
using GroupStat = core::GroupCounters;

// The counters are held by value, so a group without "stat" still has a GroupStat with its own
// defaults.
struct GroupData {
    qint64 id = 0;
    QString name;
    QString code;
    QString telegram;
    GroupStat stat;

    bool operator==(const GroupData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(GroupData,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("telegram", telegram),
        PELM_JSON_FIELD("stat", stat))
    // clang-format on
};

struct TransferListGroup {
    // Starts as true, unlike the other answers with such a flag: a missing "success" counts as
    // success, and just an explicit false marks a failure.
    bool success = true;
    std::vector<boost::json::value> errors;
    std::vector<GroupData> data;

    bool operator==(const TransferListGroup&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TransferListGroup,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace chatting
