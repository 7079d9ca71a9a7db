#pragma once

#include <QString>
#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <string_view>

namespace foundation::json {

// Reads a whole number written as text: surrounding white space ignored, an optional
// sign, then decimal digits or "0x" and hexadecimal digits. Anything else, and a
// number that does not fit in 64 signed bits, gives nothing.
std::optional<std::int64_t> parseInteger(std::string_view text);

// The text form of a JSON value as the lenient readers see it: a string as itself,
// numbers and flags as written (a real keeps its fraction or exponent, so it never
// reads as a whole number), lists and objects as compact JSON, null as "null".
std::string textForm(const boost::json::value& v);

}  // namespace foundation::json
