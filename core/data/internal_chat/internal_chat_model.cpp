/*
 * Decodes the inner staff message of a chat event, given as an object or as JSON text.
 */
#include "core/data/internal_chat/internal_chat_model.h"

namespace fj = foundation::json;

namespace core {

std::optional<InternalChatDetail> InternalChatDetailReader::fromJson(const boost::json::value& v) {
    // Declared outside the branch because `inner` may point to it until decoding ends.
    boost::json::value parsed;
    const boost::json::value* inner = &v;
    if (const boost::json::string* s = v.if_string()) {
        parsed = fj::parse(std::string_view(s->data(), s->size()));
        inner = &parsed;
    }
    const boost::json::object* obj = inner->if_object();
    if (!obj || !obj->contains("internal_chat_detail_id")) return std::nullopt;
    return fj::decodeObject<InternalChatDetail>(*obj);
}

}  // namespace core
