/*
 * Defines one set of three nested templates, answer, item and user, that serves both pinning and
 * unpinning. The bool parameter is passed down from the answer to its items and their users, so a
 * whole answer is of one kind. It selects the default of the pinned flag and the model names,
 * while keys and member types are the same for both. Since the two instantiations are unrelated
 * types, a pin answer can't be assigned to or compared with an unpin answer.
 */
#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The answers of pinning and of unpinning a staff message: a success flag, the
// errors and the items, each with the keys of a staff message. The two differ only
// in what a missing "is_pinned" reads as (false after a pin, true after an unpin)
// and are types of their own.
template <bool Unpinned>
struct PinAnswerUser {
    // Plain members carry a fallback, so a user without an id reads as 0; the avatar alone can be
    // absent.
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    std::optional<QString> avatar;

    bool operator==(const PinAnswerUser&) const = default;

    // clang-format off
    PELM_JSON_MODEL_NAMED(PinAnswerUser, Unpinned ? "UnPinUser" : "PinChatUser",
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

// Members with a plain type fall back to a fixed value, and the optional ones keep "not there"
// apart from empty or 0. A sticker id of 0 is therefore still a sticker id, while a type of 0 may
// just mean the key was missing.
template <bool Unpinned>
struct PinAnswerItem {
    qint64 internalChatDetailId = 0;
    qint64 internalChatId = 0;
    qint64 senderId = 0;
    QString senderName;
    QString content;
    qint64 type = 0;
    QString createdAt;
    std::optional<QString> file;
    std::optional<QString> href;
    std::optional<QString> thumb;
    std::optional<QString> description;
    std::optional<qint64> stickerId;
    // Absent params and an empty map are different states and compare unequal.
    std::optional<foundation::json::OrderedMap<boost::json::value>> params;
    std::optional<qint64> idQuotedReply;
    boost::json::value quoted;  // as received
    std::optional<QString> facebookUrl;
    qint64 facebookDeleted = 0;
    qint64 isLiked = 0;
    qint64 isEdited = 0;
    qint64 isDeleted = 0;
    // This flag and the next start as true, unlike the other plain flags: a missing "can_replied"
    // leaves the message open to replies.
    bool canReplied = true;
    bool isMsgIn = true;
    // Passes the parameter on, so the user is of the same kind as its item.
    PinAnswerUser<Unpinned> user;
    qint64 createdAtTimestamp = 0;
    // The default is the template argument itself: PinAnswerItem<false> starts at false and
    // PinAnswerItem<true> at true. A received "is_pinned" replaces it.
    bool isPinned = Unpinned;
    QString displayTime;
    QString displayDate;
    bool sameUser = false;
    bool sameDate = false;
    std::optional<QString> size;
    std::optional<QString> fileName;

    bool operator==(const PinAnswerItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL_NAMED(PinAnswerItem, Unpinned ? "UnPinItem" : "PinChatItem",
        PELM_JSON_FIELD("internal_chat_detail_id", internalChatDetailId),
        PELM_JSON_FIELD("internal_chat_id", internalChatId),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("created_at", createdAt),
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
        PELM_JSON_FIELD("file_name", fileName))
    // clang-format on
};

// Unpinned ? ... : ... in the model table gives each instantiation its own name, since both share
// one C++ template name.
template <bool Unpinned>
struct PinAnswer {
    bool success = false;
    std::vector<boost::json::value> errors;
    // A vector, so an answer without items is an empty list; check that before taking the first
    // one.
    std::vector<PinAnswerItem<Unpinned>> data;

    bool operator==(const PinAnswer&) const = default;

    // clang-format off
    PELM_JSON_MODEL_NAMED(PinAnswer, Unpinned ? "UnPinModel" : "PinChatModel",
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace chatting
