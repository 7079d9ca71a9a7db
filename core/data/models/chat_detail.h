#pragma once

#include <boost/json/object.hpp>

#include "core/data/models/chat_detail_user.h"
#include "core/data/models/detail_react.h"
#include "core/data/models/file_name.h"
#include "core/data/models/message_kind.h"
#include "foundation/json/model.h"

namespace core {

// One message of the internal staff chat.
struct ChatDetail {
    bool loading = false;
    bool error = false;
    qint64 id = -1;
    qint64 internalChatId = -1;
    qint64 senderId = -1;
    QString senderName;
    QString href;
    QString thumb;
    std::optional<QByteArray> thumbVideo;  // local preview bytes, never in JSON
    QString content;
    qint64 type = MessageKind::none;
    std::optional<std::vector<QString>> reacts;
    std::vector<DetailReact> detailReacts;
    std::optional<QString> file;
    std::optional<foundation::json::OrderedMap<boost::json::value>> params;
    std::optional<qint64> stickerId;
    boost::json::value description;  // as received; null when missing
    QString createdAt;
    QString createdAtFormat;
    qint64 createdAtTimestamp = 0;
    bool canReplied = false;
    qint64 idQuotedReply = -1;
    foundation::json::Boxed<ChatDetail> quoted;
    QString facebookUrl;
    qint64 facebookDeleted = 0;
    qint64 isLiked = 0;
    qint64 isEdited = 0;
    qint64 isDeleted = 0;
    bool isMsgIn = false;
    ChatDetailUser user;
    bool isPinned = false;
    QString displayTime;
    QString displayDate;
    bool sameUser = false;
    bool sameDate = false;
    std::optional<FileName> fileName;
    QString size;

    bool operator==(const ChatDetail&) const = default;

    // Reads the data map of a push message, whose values are mostly texts. Numbers are
    // read from their text form (falling back on the missing value), flags are true
    // only for the exact text "true", and nested records may come as JSON text.
    // Throws foundation::json::DecodeError on values it cannot take.
    static ChatDetail fromStringJson(const boost::json::object& data);

    // clang-format off
    PELM_JSON_MODEL(ChatDetail,
        PELM_JSON_FIELD("loading", loading),
        PELM_JSON_FIELD("error", error),
        PELM_JSON_FIELD("internal_chat_detail_id", id),
        PELM_JSON_FIELD("internal_chat_id", internalChatId),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("href", href),
        PELM_JSON_FIELD("thumb", thumb),
        PELM_JSON_FIELD("", thumbVideo),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("reacts", reacts),
        PELM_JSON_FIELD("detail_reacts", detailReacts),
        PELM_JSON_FIELD("file", file),
        PELM_JSON_FIELD("params", params),
        PELM_JSON_FIELD("sticker_id", stickerId),
        PELM_JSON_FIELD("description", description),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("created_at_format", createdAtFormat),
        PELM_JSON_FIELD("created_at_timestamp", createdAtTimestamp),
        PELM_JSON_FIELD("can_replied", canReplied),
        PELM_JSON_FIELD("id_quoted_reply", idQuotedReply),
        PELM_JSON_FIELD("quoted", quoted),
        PELM_JSON_FIELD("facebook_url", facebookUrl),
        PELM_JSON_FIELD("facebook_deleted", facebookDeleted),
        PELM_JSON_FIELD("is_liked", isLiked),
        PELM_JSON_FIELD("is_edited", isEdited),
        PELM_JSON_FIELD("is_deleted", isDeleted),
        PELM_JSON_FIELD("is_msg_in", isMsgIn),
        PELM_JSON_FIELD("user", user),
        PELM_JSON_FIELD("is_pinned", isPinned),
        PELM_JSON_FIELD("display_time", displayTime),
        PELM_JSON_FIELD("display_date", displayDate),
        PELM_JSON_FIELD("same_user", sameUser),
        PELM_JSON_FIELD("same_date", sameDate),
        PELM_JSON_FIELD("file_info", fileName),
        PELM_JSON_FIELD("size", size))
    // clang-format on
};

}  // namespace core
