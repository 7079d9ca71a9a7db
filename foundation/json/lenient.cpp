/*
 * Reads whole numbers out of loosely written text and gives JSON values a text form. parseInteger
 * strips white space, then the sign, then a hexadecimal prefix, builds the magnitude unsigned and
 * applies the sign last. textForm works apart from it and shares no state.
 */
#include "foundation/json/lenient.h"

#include <boost/json/serialize.hpp>
#include <limits>

namespace foundation::json {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
int digitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}
}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for this test, stays decimal and is refused at the x; "-0x10" gives
    // -16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate the magnitude; the negative range reaches one further than the positive.
    const std::uint64_t limit =
        negative ? std::uint64_t(1) << 63 : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    std::uint64_t magnitude = 0;
    for (char c : text) {
        const int d = digitValue(c, base);
        if (d < 0) return std::nullopt;
        // Tested before multiplying, so the magnitude never passes the limit: for a positive
        // number standing at 922337203685477580, a next digit 7 is accepted and 8 is refused.
        if (magnitude > (limit - std::uint64_t(d)) / std::uint64_t(base)) return std::nullopt;
        magnitude = magnitude * std::uint64_t(base) + std::uint64_t(d);
    }
    // The lowest value has no positive counterpart in 64 signed bits, so it is returned directly
    // instead of being negated.
    if (negative)
        return magnitude == (std::uint64_t(1) << 63) ? std::numeric_limits<std::int64_t>::min()
                                                     : -std::int64_t(magnitude);
    return std::int64_t(magnitude);
}

std::string textForm(const boost::json::value& v) {
    if (const auto* s = v.if_string()) return std::string(s->data(), s->size());
    return boost::json::serialize(v);
}

}  // namespace foundation::json
