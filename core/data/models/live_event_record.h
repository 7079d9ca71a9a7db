#pragma once

#include "foundation/json/model.h"
#include "foundation/json/php_serialized.h"

namespace core {

// Field converter for the inner record of a call or campaign live event. The value may
// be PHP-serialised text (read by parsePhpSerializedString) or an object; the record is
// kept only when every key of T::keepKeys is present, otherwise it is absent. A kept
// record breaking T's own table fails the payload.
template <class T>
struct PhpOrObjectRecord {
    static std::optional<T> fromJson(const boost::json::value& v) {
        boost::json::object parsed;
        const boost::json::object* obj = v.if_object();
        if (const boost::json::string* s = v.if_string()) {
            parsed =
                foundation::json::parsePhpSerializedString(std::string_view(s->data(), s->size()));
            obj = &parsed;
        }
        if (!obj) return std::nullopt;
        for (std::string_view key : T::keepKeys)
            if (!obj->contains(key)) return std::nullopt;
        return foundation::json::decodeObject<T>(*obj);
    }
    static boost::json::value toJson(const std::optional<T>& x) {
        return foundation::json::encode(x);
    }
};

}  // namespace core
