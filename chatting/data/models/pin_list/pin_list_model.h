/*
 * Holds a list of pinned messages together with the flag and errors of the answer that brought it.
 * The list contains items, and an item contains its attachment's name parts, its user and, when
 * there is one, the quoted message, the last two being shared core records. The using lines at the
 * end lift the item and the list into the outer namespace, while the name record stays inside, so
 * its general name doesn't spread. As the data is kept between runs, renaming a key also affects
 * lists already stored.
 */
#pragma once

#include "core/data/models/chat_detail.h"
#include "core/data/models/chat_detail_user.h"
#include "foundation/json/model.h"

namespace chatting {

// The pinned messages of one staff chat, as the pin holder keeps them between runs.
namespace pin_list {

// The name parts of a pinned attachment.
struct FileName {
    QString dirname;
    QString basename;
    QString extension;
    QString filename;

    // Needed by the equality of the item, whose defaulted comparison covers this record as well.
    bool operator==(const FileName&) const = default;

    // clang-format off
    PELM_JSON_MODEL(FileName,
        PELM_JSON_FIELD("dirname", dirname),
        PELM_JSON_FIELD("basename", basename),
        PELM_JSON_FIELD("extension", extension),
        PELM_JSON_FIELD("filename", filename))
    // clang-format on
};

// Missing ids and a missing type read as -1, so they can be told from a real 0, whereas timestamps
// and numeric flags fall back to 0. The pin answer's items use 0 for such ids, so a test for "no
// id" can't be shared between the two.
struct PinItem {
    // Filled from "internal_chat_detail_id", not from a key called "id": this is the message, and
    // the next member is the chat it belongs to.
    qint64 id = -1;
    qint64 internalChatId = -1;
    qint64 senderId = -1;
    QString senderName;
    QString href;
    QString thumb;
    QString content;  // HTML
    qint64 type = -1;
    boost::json::value reacts;  // as received
    std::optional<QString> file;
    std::optional<foundation::json::OrderedMap<boost::json::value>> params;
    std::optional<qint64> stickerId;
    std::optional<QString> description;
    QString createdAt;
    QString createdAtFormat;
    qint64 createdAtTimestamp = 0;
    // Starts as false, the opposite of the pin answer's item, so a missing key means no reply
    // here.
    bool canReplied = false;
    // No quoted message reads as -1 here, not as an absent optional.
    qint64 idQuotedReply = -1;
    // A typed record, where the pin answer holds the raw value; test that it is present before
    // use.
    std::optional<core::ChatDetail> quoted;
    QString facebookUrl;
    qint64 facebookDeleted = 0;
    qint64 isLiked = 0;
    qint64 isEdited = 0;
    qint64 isDeleted = 0;
    bool isMsgIn = false;
    core::ChatDetailUser user;
    bool isPinned = false;
    QString displayTime;
    QString displayDate;
    bool sameUser = false;
    bool sameDate = false;
    // Read from "file_info" despite the member's name. It is not optional, so a message without an
    // attachment has four empty strings.
    FileName fileName;
    QString size;

    bool operator==(const PinItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PinItem,
        PELM_JSON_FIELD("internal_chat_detail_id", id),
        PELM_JSON_FIELD("internal_chat_id", internalChatId),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("href", href),
        PELM_JSON_FIELD("thumb", thumb),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("reacts", reacts),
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

// An answer without "success" reads as failed with an empty list, so an empty list alone doesn't
// say that nothing is pinned.
struct PinListModel {
    bool success = false;
    std::vector<boost::json::value> errors;
    std::vector<PinItem> data;

    bool operator==(const PinListModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PinListModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace pin_list

using pin_list::PinItem;
using pin_list::PinListModel;

}  // namespace chatting
