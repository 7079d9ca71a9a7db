/*
 * Converts a social account id between JSON and text, accepting a string or an integer.
 */
#include "core/data/customer_summary/customer_data_list.h"

#include "foundation/json/decode_error.h"

namespace core {

std::optional<QString> SocialIdText::fromJson(const boost::json::value& v) {
    if (const auto* text = v.if_string()) return QString::fromUtf8(text->data(), int(text->size()));
    if (v.is_int64()) return QString::number(v.as_int64());
    // Reached by integers above the signed range, such as 9223372036854775808.
    if (v.is_uint64()) return QString::number(v.as_uint64());
    // A JSON null, 1.5 and even 1.0, which parses as a double, end here.
    throw foundation::json::DecodeError("social_id: neither text nor a whole number");
}

boost::json::value SocialIdText::toJson(const std::optional<QString>& id) {
    if (!id) return nullptr;
    const QByteArray utf8 = id->toUtf8();
    // Always written as a string: 123 read as a number goes out as "123".
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

}  // namespace core
