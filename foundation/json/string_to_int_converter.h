#pragma once

#include <boost/json/value.hpp>
#include <cstdint>

#include "foundation/json/field.h"

namespace foundation::json {

// The lenient integer of the live-event payloads: an integer stays as it is; text
// holding an integer (see parseInteger) gives that integer; everything else — text
// that does not parse, a real number (even 3.0), a flag, a list, an object, null —
// gives 0. It never fails.
struct StringToIntConverter {
    static std::int64_t fromJson(const boost::json::value& v);
    static boost::json::value toJson(std::int64_t number) { return boost::json::value(number); }
};

// Field option: read this integer member with StringToIntConverter.
inline constexpr Via<StringToIntConverter> lenientInt{};

}  // namespace foundation::json
