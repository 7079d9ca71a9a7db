#pragma once

#include <boost/json/object.hpp>

#include "core/data/models/chat_detail_user.h"
#include "core/data/models/message_kind.h"
#include "foundation/json/model.h"

namespace core {

// One message of a customer conversation. Besides the common kind codes, 5, 10 and 11
// occur here.
struct ConversationDetail {
    bool loading = false;
    bool error = false;
    qint64 id = -1;
    qint64 conversationId = -1;
    QString senderId;  // text, as the server writes it
    QString senderName;
    QString href;
    QString thumb;
    std::optional<QByteArray> thumbVideo;  // local only, never in JSON
    QString content;
    QString description;
    qint64 type = MessageKind::none;
    QString createdAt;
    qint64 createdAtTimestamp = 0;
    bool canReplied = false;
    qint64 idQuotedReply = -1;
    foundation::json::Boxed<ConversationDetail> quoted;
    QString facebookUrl;
    qint64 facebookDeleted = 0;
    qint64 isLiked = 0;
    bool isMsgIn = false;
    ChatDetailUser user;
    bool isPinned = false;
    QString sendStatus;  // "SENDING" and "FAILED" are drawn specially
    QString errorMessage;
    QString fileName;
    boost::json::value sendInfoIsLink;  // as received; null when missing
    bool sameUser = false;
    bool sameDate = false;
    QString size;

    bool operator==(const ConversationDetail&) const = default;

    // Reads the data map of a push message: numbers from their text form, flags true
    // for "true" in any letter case or "1", `quoted` only as JSON text and `user` as
    // JSON text or an object. Throws foundation::json::DecodeError on values it cannot
    // take.
    static ConversationDetail fromStringJson(const boost::json::object& data);

    // clang-format off
    PELM_JSON_MODEL(ConversationDetail,
        PELM_JSON_FIELD("loading", loading),
        PELM_JSON_FIELD("error", error),
        PELM_JSON_FIELD("conversation_detail_id", id),
        PELM_JSON_FIELD("conversation_id", conversationId),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("href", href),
        PELM_JSON_FIELD("thumb", thumb),
        PELM_JSON_FIELD("", thumbVideo),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("description", description),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("created_at_timestamp", createdAtTimestamp),
        PELM_JSON_FIELD("can_replied", canReplied),
        PELM_JSON_FIELD("id_quoted_reply", idQuotedReply),
        PELM_JSON_FIELD("quoted", quoted),
        PELM_JSON_FIELD("facebook_url", facebookUrl),
        PELM_JSON_FIELD("facebook_deleted", facebookDeleted),
        PELM_JSON_FIELD("is_liked", isLiked),
        PELM_JSON_FIELD("is_msg_in", isMsgIn),
        PELM_JSON_FIELD("user", user),
        PELM_JSON_FIELD("is_pinned", isPinned),
        PELM_JSON_FIELD("send_status", sendStatus),
        PELM_JSON_FIELD("error_message", errorMessage),
        PELM_JSON_FIELD("file_name", fileName),
        PELM_JSON_FIELD("send_info_is_link", sendInfoIsLink),
        PELM_JSON_FIELD("same_user", sameUser),
        PELM_JSON_FIELD("same_date", sameDate),
        PELM_JSON_FIELD("size", size))
    // clang-format on
};

}  // namespace core
