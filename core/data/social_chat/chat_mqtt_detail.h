/*
 * Holds one chat message row decoded from JSON, with the field list at the end tying each member
 * to its key. Only the ids that code is likely to compare are given C++ types; the rest stay as
 * boost::json::value, so a field whose kind varies does not need a fixed type here. Readers must
 * therefore test the kind of such a value before using it. A new member needs an entry in that
 * list as well, or it keeps its default while equality still compares it.
 */
#pragma once

#include "foundation/json/model.h"

namespace core {

// The message row of a customer conversation as a live event carries it. Three ids
// are lenient integers, two ids optional texts; everything else is kept as received.
struct ChatMqttDetail {
    // The integer ids start at 0, so a default-constructed row has 0 here, not an empty state.
    qint64 conversationDetailId = 0;
    qint64 conversationId = 0;
    // Optional, so an absent id can be told apart from an empty text.
    std::optional<QString> msgId;
    std::optional<QString> senderId;
    // An integer, while senderId is a text, so the two cannot be compared without a conversion.
    qint64 userId = 0;
    // From here on a default-constructed member is JSON null. Accessors such as as_string throw
    // when the value is of another kind.
    boost::json::value content;
    boost::json::value type;
    // Not parsed into a date; created_at and created_time are separate keys, and neither is
    // derived from the other.
    boost::json::value createdAt;
    boost::json::value createdTime;
    boost::json::value href;
    boost::json::value thumb;
    boost::json::value description;
    boost::json::value stickerId;
    boost::json::value params;
    boost::json::value senderName;
    boost::json::value telegramGroupId;
    boost::json::value telegramId;
    boost::json::value commentId;
    boost::json::value facebookUrl;
    boost::json::value facebookDeleted;
    // Flags are not turned into bool: a received 1 stays a number and true stays a boolean, so a
    // test for one misses the other.
    boost::json::value isLiked;
    boost::json::value replyMessageSent;
    boost::json::value replyMessageErrorLog;
    boost::json::value idQuotedReply;
    boost::json::value sendStatus;
    boost::json::value sendInfo;
    boost::json::value lockedBy;
    boost::json::value transferredTo;
    boost::json::value fileName;
    boost::json::value fileExt;
    // No conversion is made, so a size sent as the text "2048" stays a text and needs parsing
    // before any arithmetic.
    boost::json::value fileSize;
    boost::json::value fileBaseName;
    boost::json::value baseUrl;
    boost::json::value branchCode;
    boost::json::value replyTime;
    boost::json::value sessionThirdParty;
    boost::json::value threadId;
    boost::json::value react;
    boost::json::value reactUser;
    boost::json::value firstReply;
    boost::json::value canReplied;
    boost::json::value quoted;
    boost::json::value sendInfoIsLink;
    boost::json::value errorMessage;
    // Its JSON key is "downloadClass" in camel case, while the other keys of several words use
    // underscores.
    boost::json::value downloadClass;
    boost::json::value contactCode;
    boost::json::value isConvertedExtensions;

    // Compares every member, raw JSON included. Boost.JSON ignores the order of keys in an object
    // but not the order in an array, and values of different kinds differ, so the number 1 and the
    // text "1" make two rows unequal.
    bool operator==(const ChatMqttDetail&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChatMqttDetail,
        PELM_JSON_FIELD("conversation_detail_id", conversationDetailId, foundation::json::lenientInt),
        PELM_JSON_FIELD("conversation_id", conversationId, foundation::json::lenientInt),
        PELM_JSON_FIELD("msg_id", msgId),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("user_id", userId, foundation::json::lenientInt),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("created_time", createdTime),
        PELM_JSON_FIELD("href", href),
        PELM_JSON_FIELD("thumb", thumb),
        PELM_JSON_FIELD("description", description),
        PELM_JSON_FIELD("sticker_id", stickerId),
        PELM_JSON_FIELD("params", params),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("telegram_group_id", telegramGroupId),
        PELM_JSON_FIELD("telegram_id", telegramId),
        PELM_JSON_FIELD("comment_id", commentId),
        PELM_JSON_FIELD("facebook_url", facebookUrl),
        PELM_JSON_FIELD("facebook_deleted", facebookDeleted),
        PELM_JSON_FIELD("is_liked", isLiked),
        PELM_JSON_FIELD("reply_message_sent", replyMessageSent),
        PELM_JSON_FIELD("reply_message_error_log", replyMessageErrorLog),
        PELM_JSON_FIELD("id_quoted_reply", idQuotedReply),
        PELM_JSON_FIELD("send_status", sendStatus),
        PELM_JSON_FIELD("send_info", sendInfo),
        PELM_JSON_FIELD("locked_by", lockedBy),
        PELM_JSON_FIELD("transferred_to", transferredTo),
        PELM_JSON_FIELD("file_name", fileName),
        PELM_JSON_FIELD("file_ext", fileExt),
        PELM_JSON_FIELD("file_size", fileSize),
        PELM_JSON_FIELD("file_base_name", fileBaseName),
        PELM_JSON_FIELD("base_url", baseUrl),
        PELM_JSON_FIELD("branch_code", branchCode),
        PELM_JSON_FIELD("reply_time", replyTime),
        PELM_JSON_FIELD("session_third_party", sessionThirdParty),
        PELM_JSON_FIELD("thread_id", threadId),
        PELM_JSON_FIELD("react", react),
        PELM_JSON_FIELD("react_user", reactUser),
        PELM_JSON_FIELD("first_reply", firstReply),
        PELM_JSON_FIELD("can_replied", canReplied),
        PELM_JSON_FIELD("quoted", quoted),
        PELM_JSON_FIELD("send_info_is_link", sendInfoIsLink),
        PELM_JSON_FIELD("error_message", errorMessage),
        PELM_JSON_FIELD("downloadClass", downloadClass),
        PELM_JSON_FIELD("contact_code", contactCode),
        PELM_JSON_FIELD("is_converted_extensions", isConvertedExtensions))
    // clang-format on
};

}  // namespace core
