/*
 * Holds the answer to a forward as three nested records: the outer one carries the flag, the
 * errors and an optional message, and the message carries an optional user. Each record pairs its
 * members with their JSON keys in a table beside them, so a new member needs a row there to take
 * part in the JSON. The inner records are declared first because std::optional needs a complete
 * type to hold them by value.
 */
#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The answer of forwarding a staff message. Nothing has a default: a missing key
// stays absent, and the raw values (reactions, params, quote, file info) stay as
// received.
struct ForwardChatUser {
    // An absent id and an id of 0 are different values and compare unequal.
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> fullName;
    std::optional<QString> email;
    std::optional<QString> role;
    std::optional<QString> avatar;

    // Compares member by member: two absent avatars are equal, while an absent one and an empty
    // string are not.
    bool operator==(const ForwardChatUser&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ForwardChatUser,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

// Flags come in two shapes that must match their members: is_liked, is_edited, is_deleted and
// facebook_deleted are numbers, while can_replied, is_msg_in, is_pinned, same_user and same_date
// are booleans.
struct ForwardChatData {
    std::optional<qint64> internalChatDetailId;
    std::optional<qint64> internalChatId;
    std::optional<qint64> senderId;
    std::optional<QString> senderName;
    std::optional<QString> content;
    std::optional<qint64> type;
    // A default-constructed boost::json::value is null, so unlike the optionals around it this
    // member has no separate state for a missing key. Look at its kind before reading it as an
    // array or object.
    boost::json::value detailReacts;
    std::optional<QString> createdAt;
    std::optional<QString> createdAtFormat;
    std::optional<QString> file;
    std::optional<QString> href;
    std::optional<QString> thumb;
    std::optional<QString> description;
    boost::json::value stickerId;
    boost::json::value params;
    boost::json::value idQuotedReply;
    boost::json::value quoted;
    std::optional<QString> facebookUrl;
    std::optional<qint64> facebookDeleted;
    std::optional<qint64> isLiked;
    std::optional<qint64> isEdited;
    std::optional<qint64> isDeleted;
    std::optional<bool> canReplied;
    std::optional<bool> isMsgIn;
    // Absent as a whole when there is no user record, so test it before reaching for a name or
    // avatar.
    std::optional<ForwardChatUser> user;
    std::optional<qint64> createdAtTimestamp;
    std::optional<bool> isPinned;
    std::optional<QString> displayTime;
    std::optional<QString> displayDate;
    std::optional<bool> sameUser;
    std::optional<bool> sameDate;
    std::optional<QString> size;
    boost::json::value fileInfo;
    boost::json::value reacts;

    // The raw values take part too; boost::json compares objects by their keys and values, not by
    // key order.
    bool operator==(const ForwardChatData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ForwardChatData,
        PELM_JSON_FIELD("internal_chat_detail_id", internalChatDetailId),
        PELM_JSON_FIELD("internal_chat_id", internalChatId),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("detail_reacts", detailReacts),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("created_at_format", createdAtFormat),
        PELM_JSON_FIELD("file", file),
        PELM_JSON_FIELD("href", href),
        PELM_JSON_FIELD("thumb", thumb),
        PELM_JSON_FIELD("description", description),
        PELM_JSON_FIELD("sticker_id", stickerId),
        PELM_JSON_FIELD("params", params),
        PELM_JSON_FIELD("id_quoted_reply", idQuotedReply),
        PELM_JSON_FIELD("quoted", quoted),
        PELM_JSON_FIELD("facebook_url", facebookUrl),
        PELM_JSON_FIELD("facebook_deleted", facebookDeleted),
        PELM_JSON_FIELD("is_liked", isLiked),
        PELM_JSON_FIELD("is_edited", isEdited),
        PELM_JSON_FIELD("is_deleted", isDeleted),
        PELM_JSON_FIELD("can_replied", canReplied),
        PELM_JSON_FIELD("is_msg_in", isMsgIn),
        PELM_JSON_FIELD("user", user),
        PELM_JSON_FIELD("created_at_timestamp", createdAtTimestamp),
        PELM_JSON_FIELD("is_pinned", isPinned),
        PELM_JSON_FIELD("display_time", displayTime),
        PELM_JSON_FIELD("display_date", displayDate),
        PELM_JSON_FIELD("same_user", sameUser),
        PELM_JSON_FIELD("same_date", sameDate),
        PELM_JSON_FIELD("size", size),
        PELM_JSON_FIELD("file_info", fileInfo),
        PELM_JSON_FIELD("reacts", reacts))
    // clang-format on
};

// Unlike the records inside it, the flag here has a default: an answer without "success" reads as
// failed.
struct ForwardChatModel {
    bool success = false;
    std::vector<boost::json::value> errors;
    // Absent data differs from a present record whose members are all absent; dereferencing it
    // without a test is undefined behaviour.
    std::optional<ForwardChatData> data;

    bool operator==(const ForwardChatModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ForwardChatModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace chatting
