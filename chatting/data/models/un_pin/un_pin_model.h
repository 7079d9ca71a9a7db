#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The answer of unpinning a staff message; the same shape as the pin answer, but a
// missing "is_pinned" reads as true.
struct UnPinUser {
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    std::optional<QString> avatar;

    bool operator==(const UnPinUser&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UnPinUser,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

struct UnPinItem {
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
    std::optional<foundation::json::OrderedMap<boost::json::value>> params;
    std::optional<qint64> idQuotedReply;
    boost::json::value quoted;  // as received
    std::optional<QString> facebookUrl;
    qint64 facebookDeleted = 0;
    qint64 isLiked = 0;
    qint64 isEdited = 0;
    qint64 isDeleted = 0;
    bool canReplied = true;
    bool isMsgIn = true;
    UnPinUser user;
    qint64 createdAtTimestamp = 0;
    bool isPinned = true;
    QString displayTime;
    QString displayDate;
    bool sameUser = false;
    bool sameDate = false;
    std::optional<QString> size;
    std::optional<QString> fileName;

    bool operator==(const UnPinItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UnPinItem,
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

struct UnPinModel {
    bool success = false;
    std::vector<boost::json::value> errors;
    std::vector<UnPinItem> data;

    bool operator==(const UnPinModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UnPinModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace chatting
