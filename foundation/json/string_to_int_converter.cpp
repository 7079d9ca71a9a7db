/*
 * Maps a JSON value to a signed 64-bit integer by its kind, leaving text to parseInteger and
 * falling back to 0.
 */
#include "foundation/json/string_to_int_converter.h"

#include <limits>

#include "foundation/json/lenient.h"

namespace foundation::json {

std::int64_t StringToIntConverter::fromJson(const boost::json::value& v) {
    switch (v.kind()) {
        case boost::json::kind::int64:
            return v.get_int64();
        case boost::json::kind::uint64:
            // Compared while still unsigned, so 9223372036854775808 gives 0 instead of turning
            // negative in the conversion.
            return v.get_uint64() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())
                       ? std::int64_t(v.get_uint64())
                       : 0;
        case boost::json::kind::string: {
            const auto& s = v.get_string();
            return parseInteger(std::string_view(s.data(), s.size())).value_or(0);
        }
        default:
            return 0;
    }
}

}  // namespace foundation::json
