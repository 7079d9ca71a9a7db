#pragma once

#include "foundation/json/codec.h"

namespace foundation::json {

// Field converter for a record that travels as JSON text inside a string value: the
// text must parse and hold an object, which is read by T's table. Written back as
// JSON text too.
template <class T>
struct JsonText {
    static T fromJson(const boost::json::value& v) {
        const boost::json::string* s = v.if_string();
        if (!s) detail::throwWrongKind("JSON text", v);
        const boost::json::value parsed =
            ::foundation::json::parse(std::string_view(s->data(), s->size()));
        const boost::json::object* obj = parsed.if_object();
        if (!obj) throw DecodeError("JSON text does not hold an object");
        return ::foundation::json::decodeObject<T>(*obj);
    }
    static boost::json::value toJson(const T& x) {
        const std::string text = ::foundation::json::serialize(::foundation::json::encode(x));
        return boost::json::value(boost::json::string_view(text));
    }
};

}  // namespace foundation::json
