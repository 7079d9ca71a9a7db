#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The chat groups a conversation can be transferred to.
struct GroupStat {
    QString totalCount = QStringLiteral("0");
    QString totalNotReplied = QStringLiteral("0");

    bool operator==(const GroupStat&) const = default;

    // clang-format off
    PELM_JSON_MODEL(GroupStat,
        PELM_JSON_FIELD("total_count", totalCount),
        PELM_JSON_FIELD("total_not_replied", totalNotReplied))
    // clang-format on
};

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
