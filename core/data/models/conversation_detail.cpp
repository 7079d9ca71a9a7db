/*
 * Turns the data map of a customer conversation's push message into a ConversationDetail, reading
 * plain values through PushDataReader and calling itself for a quoted message. Flags go through
 * looseFlag, so "1" counts as true here, whereas the staff chat's reader takes only "true". A
 * quote or user that cannot be decoded ends the whole read with an exception.
 */
#include "core/data/models/conversation_detail.h"

#include "core/data/models/push_data_reader.h"

namespace fj = foundation::json;

namespace core {

ConversationDetail ConversationDetail::fromStringJson(const boost::json::object& data) {
    fj::NestingGuard guard;
    const PushDataReader r(data);
    ConversationDetail m;
    m.id = r.number("conversation_detail_id", -1);
    m.conversationId = r.number("conversation_id", -1);
    // Stays text, so a missing sender is not marked by -1 as the ids above are.
    m.senderId = r.text("sender_id");
    m.senderName = r.text("sender_name");
    m.href = r.text("href");
    m.thumb = r.text("thumb");
    m.content = r.text("content");
    m.description = r.text("description");
    m.type = r.number("type", -1);
    m.createdAt = r.text("created_at");
    m.createdAtTimestamp = r.number("created_at_timestamp", 0);
    m.canReplied = r.looseFlag("can_replied");
    m.idQuotedReply = r.number("id_quoted_reply", -1);
    if (const auto* v = r.get("quoted")) {
        m.quoted = PushDataReader::atKey("quoted", [&] {
            // A quote sent as a plain object is refused, unlike in ChatDetail. Text is unwrapped
            // to its object and read by these same push rules.
            if (!v->is_string()) throw fj::DecodeError("expected JSON text");
            return fromStringJson(PushDataReader::objectFromJsonText(*v).get_object());
        });
    }
    m.facebookUrl = r.text("facebook_url");
    m.facebookDeleted = r.number("facebook_deleted", 0);
    m.isLiked = r.number("is_liked", 0);
    m.isMsgIn = r.looseFlag("is_msg_in");
    if (const auto* v = r.get("user")) {
        m.user = PushDataReader::atKey("user", [&] {
            return fj::decode<ChatDetailUser>(
                v->is_string() ? PushDataReader::objectFromJsonText(*v) : *v);
        });
    }
    m.isPinned = r.looseFlag("is_pinned");
    m.sendStatus = r.text("send_status");
    m.errorMessage = r.text("error_message");
    m.fileName = r.text("file_name");
    m.sameUser = r.looseFlag("same_user");
    m.sameDate = r.looseFlag("same_date");
    m.size = r.text("size");
    // thumbVideo and sendInfoIsLink never come from a push message.
    return m;
}

}  // namespace core
