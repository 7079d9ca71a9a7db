/*
 * Turns the data map of a push message into a ChatDetail. A PushDataReader over the map supplies
 * the plain texts, numbers and flags, while lists and nested records are handled case by case,
 * since several of them may arrive either as JSON or as JSON text. Those reads run inside atKey
 * under their own key, and a DecodeError in one of them ends the whole read. The loading and error
 * marks are not read here and keep their defaults.
 */
#include "core/data/models/chat_detail.h"

#include "core/data/models/push_data_reader.h"
#include "foundation/json/lenient.h"

namespace fj = foundation::json;

namespace core {

namespace {

// Preview bytes of a push message: base64 text decoded; anything else, and text that
// is not valid base64, gives empty bytes.
QByteArray parseThumbVideo(const boost::json::value* v) {
    if (!v || !v->is_string() || v->get_string().empty()) return {};
    const auto& s = v->get_string();
    // Strict decoding matters: by default Qt skips characters outside the base64 alphabet, so
    // damaged text would still yield bytes. Here "QUJD" gives the three bytes ABC, while "QU!D"
    // gives none.
    auto decoded = QByteArray::fromBase64Encoding(QByteArray(s.data(), qsizetype(s.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

}  // namespace

ChatDetail ChatDetail::fromStringJson(const boost::json::object& data) {
    // Has to stay alive across the nested reads below, because a quoted message in text form calls
    // this function again, one level deeper for each quote.
    fj::NestingGuard guard;
    const PushDataReader r(data);
    ChatDetail m;
    m.id = r.number("internal_chat_detail_id", -1);
    m.internalChatId = r.number("internal_chat_id", -1);
    m.senderId = r.number("sender_id", -1);
    m.senderName = r.text("sender_name");
    m.href = r.text("href");
    m.thumb = r.text("thumb");
    // Assigned even when the key is missing, so after a push read the optional holds a value,
    // possibly empty bytes. Test the bytes, not has_value().
    m.thumbVideo = parseThumbVideo(r.get("thumbVideo"));
    m.content = r.text("content");
    m.type = r.number("type", -1);
    if (const auto* v = r.get("reacts")) {
        m.reacts = PushDataReader::atKey("reacts", [&] {
            if (!v->is_array()) throw fj::DecodeError("expected a list");
            std::vector<QString> reacts;
            for (const auto& e : v->get_array()) {
                const std::string t = fj::textForm(e);
                reacts.push_back(QString::fromUtf8(t.data(), qsizetype(t.size())));
            }
            return reacts;
        });
    }
    if (const auto* v = r.get("detail_reacts")) {
        m.detailReacts = PushDataReader::atKey("detail_reacts", [&] {
            if (!v->is_array()) throw fj::DecodeError("expected a list");
            std::vector<DetailReact> reacts;
            std::size_t i = 0;
            for (const auto& e : v->get_array()) {
                try {
                    if (e.is_object()) {
                        reacts.push_back(fj::decode<DetailReact>(e));
                    } else {
                        const std::string t = fj::textForm(e);
                        const boost::json::value parsed = fj::parse(t);
                        // Text holding a list or a bare number parses without error but is refused
                        // here, inside the try, so this error gets its index as well.
                        if (!parsed.is_object())
                            throw fj::DecodeError("JSON text does not hold an object");
                        reacts.push_back(fj::decode<DetailReact>(parsed));
                    }
                } catch (fj::DecodeError& err) {
                    // Caught by reference and rethrown with a bare throw, so the index added here
                    // travels on: a bad third element reports index 2.
                    err.prependIndex(i);
                    throw;
                }
                ++i;
            }
            return reacts;
        });
    }
    m.file = r.optionalText("file");
    if (const auto* v = r.get("params"))
        m.params = PushDataReader::atKey(
            "params", [&] { return fj::decode<fj::OrderedMap<boost::json::value>>(*v); });
    m.stickerId = r.optionalNumber("sticker_id");
    if (const auto* v = r.get("description")) m.description = *v;
    m.createdAt = r.text("created_at");
    m.createdAtFormat = r.text("created_at_format");
    m.createdAtTimestamp = r.number("created_at_timestamp", 0);
    m.canReplied = r.exactFlag("can_replied");
    m.idQuotedReply = r.number("id_quoted_reply", -1);
    if (const auto* v = r.get("quoted")) {
        // The two forms follow different rules: text is read again by the push rules, where a flag
        // is the text "true", while an object goes through the ordinary model decode.
        m.quoted = PushDataReader::atKey("quoted", [&] {
            if (v->is_string())
                return fromStringJson(PushDataReader::objectFromJsonText(*v).get_object());
            return fj::decode<ChatDetail>(*v);
        });
    }
    m.facebookUrl = r.text("facebook_url");
    m.facebookDeleted = r.number("facebook_deleted", 0);
    m.isLiked = r.number("is_liked", 0);
    m.isEdited = r.number("is_edited", 0);
    m.isDeleted = r.number("is_deleted", 0);
    m.isMsgIn = r.exactFlag("is_msg_in");
    if (const auto* v = r.get("user")) {
        m.user = PushDataReader::atKey("user", [&] {
            return fj::decode<ChatDetailUser>(
                v->is_string() ? PushDataReader::objectFromJsonText(*v) : *v);
        });
    }
    m.isPinned = r.exactFlag("is_pinned");
    m.displayTime = r.text("display_time");
    m.displayDate = r.text("display_date");
    m.sameUser = r.exactFlag("same_user");
    m.sameDate = r.exactFlag("same_date");
    if (const auto* v = r.get("file_info")) {
        m.fileName = PushDataReader::atKey("file_info", [&] {
            if (v->is_string()) {
                const auto& s = v->get_string();
                return fj::decode<FileName>(fj::parse(std::string_view(s.data(), s.size())));
            }
            return fj::decode<FileName>(*v);
        });
    }
    m.size = r.text("size");
    return m;
}

}  // namespace core
