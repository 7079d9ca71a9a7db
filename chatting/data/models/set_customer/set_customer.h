/*
 * Holds the answer of linking a customer, from the outer flag and errors down to the conversation
 * and its group and avatar. These inner records are held by value and not as optionals, so they
 * exist even when the answer brought none, filled with their defaults. The success flag, and not
 * the presence of data, therefore tells whether the conversation can be used. The namespace keeps
 * the general names Data, Group and Avatar from clashing with others in chatting, and only the
 * outer answer is lifted out of it.
 */
#pragma once

#include "core/data/models/conversation_avatar.h"
#include "core/data/models/conversation_group.h"
#include "foundation/json/model.h"

namespace chatting {
// The answer of linking a customer to a conversation, with this answer's own copy of
// the conversation. Its group reads its counters from "customerStat".
namespace set_customer {
using CustomerStat = core::AnswerGroupCounters;

// Close to the group of the transfer list, but with another counter type and the key
// "customerStat" where that one reads "stat", so the two can't stand in for each other.
struct Group {
    qint64 id = 0;
    QString name;
    QString code;
    QString telegram;
    CustomerStat customerStat;

    bool operator==(const Group&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Group,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("telegram", telegram),
        PELM_JSON_FIELD("customerStat", customerStat))
    // clang-format on
};

using Avatar = core::ConversationAvatar;

// The conversation as this answer copies it: no customer record, only "id_customer".
struct Data {
    // The members of this record are spelled as their JSON keys, snake_case included, with
    // botStatus in camelCase because its key is.
    qint64 conversation_id = 0;
    QString sender_id;
    qint64 locked_by = 0;
    QString sender_name;
    QString display_name;
    qint64 type = 0;
    // The one optional here: an unknown count stays apart from a count of 0, while a missing
    // unread_count simply reads as 0.
    std::optional<qint64> message_count;
    qint64 unread_count = 0;
    QString created_at;
    QString updated_at;
    qint64 created_at_timestamp = 0;
    qint64 updated_at_timestamp = 0;
    // 0 when the key is missing, so a missing id and a received 0 look the same.
    qint64 id_customer = 0;
    QString customer_name;
    QString locked_name;
    // The permission flags start as false, so an action whose key is missing counts as not
    // allowed. The same goes for allow_close_case and allow_chat further down.
    bool allow_transfer = false;
    bool allow_unlock = false;
    bool allow_lock = false;
    bool allow_revoke = false;
    QString oa_name;
    QString last_message;
    Group group;
    // Elements stay raw JSON, as do those of tags and phones, so check the kind of each before
    // reading it as a number or text.
    std::vector<boost::json::value> tag_ids;
    std::vector<boost::json::value> tags;
    qint64 botStatus = 0;
    std::vector<boost::json::value> phones;
    bool allow_close_case = false;
    bool allow_chat = false;
    Avatar avatar;

    bool operator==(const Data&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Data,
        PELM_JSON_FIELD("conversation_id", conversation_id),
        PELM_JSON_FIELD("sender_id", sender_id),
        PELM_JSON_FIELD("locked_by", locked_by),
        PELM_JSON_FIELD("sender_name", sender_name),
        PELM_JSON_FIELD("display_name", display_name),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("message_count", message_count),
        PELM_JSON_FIELD("unread_count", unread_count),
        PELM_JSON_FIELD("created_at", created_at),
        PELM_JSON_FIELD("updated_at", updated_at),
        PELM_JSON_FIELD("created_at_timestamp", created_at_timestamp),
        PELM_JSON_FIELD("updated_at_timestamp", updated_at_timestamp),
        PELM_JSON_FIELD("id_customer", id_customer),
        PELM_JSON_FIELD("customer_name", customer_name),
        PELM_JSON_FIELD("locked_name", locked_name),
        PELM_JSON_FIELD("allow_transfer", allow_transfer),
        PELM_JSON_FIELD("allow_unlock", allow_unlock),
        PELM_JSON_FIELD("allow_lock", allow_lock),
        PELM_JSON_FIELD("allow_revoke", allow_revoke),
        PELM_JSON_FIELD("oa_name", oa_name),
        PELM_JSON_FIELD("last_message", last_message),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("tag_ids", tag_ids),
        PELM_JSON_FIELD("tags", tags),
        PELM_JSON_FIELD("botStatus", botStatus),
        PELM_JSON_FIELD("phones", phones),
        PELM_JSON_FIELD("allow_close_case", allow_close_case),
        PELM_JSON_FIELD("allow_chat", allow_chat),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

// With "data" missing, conversation_id is 0 and the texts are empty; copying that over a shown
// conversation would blank it, so look at success first.
struct SetCustomer {
    bool success = false;
    std::vector<boost::json::value> errors;
    Data data;

    bool operator==(const SetCustomer&) const = default;

    // clang-format off
    PELM_JSON_MODEL(SetCustomer,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace set_customer

using set_customer::SetCustomer;

}  // namespace chatting
