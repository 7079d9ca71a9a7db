#pragma once

#include "foundation/json/model.h"

namespace core {

// The two counters of a chat group as the group lists send them, as decimal text;
// "0" when missing.
struct GroupCounters {
    QString totalCount = QStringLiteral("0");
    QString totalNotReplied = QStringLiteral("0");

    bool operator==(const GroupCounters&) const = default;

    // clang-format off
    PELM_JSON_MODEL(GroupCounters,
        PELM_JSON_FIELD("total_count", totalCount),
        PELM_JSON_FIELD("total_not_replied", totalNotReplied))
    // clang-format on
};

// The same two counters in the conversation copy that a conversation action answers
// with: empty texts when missing.
struct AnswerGroupCounters {
    QString totalCount;
    QString totalNotReplied;

    bool operator==(const AnswerGroupCounters&) const = default;

    // clang-format off
    PELM_JSON_MODEL(AnswerGroupCounters,
        PELM_JSON_FIELD("total_count", totalCount),
        PELM_JSON_FIELD("total_not_replied", totalNotReplied))
    // clang-format on
};

// The chat group in the conversation copy of an action's answer (adding a note, the
// ZNS connection): id 0 and empty texts when missing, its counters under "stat".
struct AnswerGroup {
    qint64 id = 0;
    QString name;
    QString code;
    QString telegram;
    AnswerGroupCounters stat;

    bool operator==(const AnswerGroup&) const = default;

    // clang-format off
    PELM_JSON_MODEL(AnswerGroup,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("telegram", telegram),
        PELM_JSON_FIELD("stat", stat))
    // clang-format on
};

}  // namespace core
