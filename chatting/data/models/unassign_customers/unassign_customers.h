/*
 * Maps the JSON answer of unlinking a customer onto plain value types. UnassignCustomers is the
 * envelope with the outcome, the errors and an optional conversation copy, which in turn may hold
 * a group with its counters and an avatar. Each type lists its JSON keys beside its members: a new
 * member joins the defaulted equality at once, but is mapped only after it gets a key entry too.
 * The inner namespace keeps short names such as Group out of chatting; just the envelope and the
 * conversation copy are lifted back out.
 */
#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The answer of unlinking the customer from a conversation. Every field of the
// conversation copy may be absent; a missing "success" reads as true.
namespace unassign_customers {

// Both counters are kept as text, so equality compares characters: "5" and "05" differ. Code that
// needs a number has to convert them and handle text that does not parse.
struct Stat {
    std::optional<QString> totalCount;
    std::optional<QString> totalNotReplied;

    bool operator==(const Stat&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Stat,
        PELM_JSON_FIELD("total_count", totalCount),
        PELM_JSON_FIELD("total_not_replied", totalNotReplied))
    // clang-format on
};

// Declared after Stat because an optional member needs the complete type. An empty stat is not
// equal to a present stat whose two texts are both absent.
struct Group {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> code;
    std::optional<QString> telegram;
    std::optional<Stat> stat;

    bool operator==(const Group&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Group,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("telegram", telegram),
        PELM_JSON_FIELD("stat", stat))
    // clang-format on
};

struct Avatar {
    std::optional<QString> user;
    std::optional<QString> type;

    bool operator==(const Avatar&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Avatar,
        PELM_JSON_FIELD("user", user),
        PELM_JSON_FIELD("type", type))
    // clang-format on
};

// An empty optional is a state of its own, apart from zero or false: an empty unreadCount and an
// unreadCount of 0 compare unequal. Test a field before reading it, or pick the fallback with
// value_or.
struct UnassignCustomerData {
    std::optional<qint64> conversationId;
    std::optional<QString> senderId;
    std::optional<qint64> lockedBy;
    std::optional<QString> senderName;
    std::optional<QString> displayName;
    std::optional<qint64> type;
    std::optional<qint64> messageCount;
    std::optional<qint64> unreadCount;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Held apart from the text forms above; nothing here derives one from the other.
    std::optional<qint64> createdAtTimestamp;
    std::optional<qint64> updatedAtTimestamp;
    std::optional<qint64> idCustomer;
    std::optional<QString> customerName;
    std::optional<QString> lockedName;
    std::optional<bool> allowTransfer;
    std::optional<bool> allowUnlock;
    std::optional<bool> allowLock;
    std::optional<bool> allowRevoke;
    std::optional<QString> oaName;
    std::optional<QString> lastMessage;
    std::optional<Group> group;
    // The elements stay raw JSON, so no shape is imposed on them here and a reader checks the kind
    // of each one first.
    std::optional<std::vector<boost::json::value>> tagIds;
    std::optional<std::vector<boost::json::value>> tags;
    // Its JSON key is "botStatus" as written, while the other keys made of several words use
    // underscores.
    std::optional<qint64> botStatus;
    std::optional<std::vector<boost::json::value>> phones;
    std::optional<bool> allowCloseCase;
    std::optional<bool> allowChat;
    std::optional<Avatar> avatar;

    bool operator==(const UnassignCustomerData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UnassignCustomerData,
        PELM_JSON_FIELD("conversation_id", conversationId),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("locked_by", lockedBy),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("display_name", displayName),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("message_count", messageCount),
        PELM_JSON_FIELD("unread_count", unreadCount),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("created_at_timestamp", createdAtTimestamp),
        PELM_JSON_FIELD("updated_at_timestamp", updatedAtTimestamp),
        PELM_JSON_FIELD("id_customer", idCustomer),
        PELM_JSON_FIELD("customer_name", customerName),
        PELM_JSON_FIELD("locked_name", lockedName),
        PELM_JSON_FIELD("allow_transfer", allowTransfer),
        PELM_JSON_FIELD("allow_unlock", allowUnlock),
        PELM_JSON_FIELD("allow_lock", allowLock),
        PELM_JSON_FIELD("allow_revoke", allowRevoke),
        PELM_JSON_FIELD("oa_name", oaName),
        PELM_JSON_FIELD("last_message", lastMessage),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("tag_ids", tagIds),
        PELM_JSON_FIELD("tags", tags),
        PELM_JSON_FIELD("botStatus", botStatus),
        PELM_JSON_FIELD("phones", phones),
        PELM_JSON_FIELD("allow_close_case", allowCloseCase),
        PELM_JSON_FIELD("allow_chat", allowChat),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

struct UnassignCustomers {
    // Starts as true, so success alone does not prove that a conversation came back: a
    // default-built answer has success true, no errors and no data. Check data before
    // dereferencing it.
    bool success = true;
    std::vector<boost::json::value> errors;
    std::optional<UnassignCustomerData> data;

    bool operator==(const UnassignCustomers&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UnassignCustomers,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace unassign_customers

using unassign_customers::UnassignCustomerData;
using unassign_customers::UnassignCustomers;

}  // namespace chatting
