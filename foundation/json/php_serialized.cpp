/*
 * Collects key-value pairs from PHP-serialised text in a single forward pass. Strings alternate
 * between becoming the pending key and being stored under it, while integers and nulls are stored
 * only when a key is pending. Two remembering finders supply the next string end and the next line
 * break, which keeps repeated searches from rescanning the text. For example,
 * a:2:{s:1:"x";i:5;s:1:"y";N;} gives x as 5 and y as null.
 */
#include "foundation/json/php_serialized.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "foundation/json/decode_error.h"

namespace foundation::json {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the line break starting at i (\n, \r, U+2028, U+2029), or 0.
std::size_t lineBreakAt(std::string_view t, std::size_t i) {
    if (t[i] == '\n' || t[i] == '\r') return 1;
    // The two Unicode separators are three bytes long in UTF-8 and differ only in the last one.
    if (i + 2 < t.size() && static_cast<unsigned char>(t[i]) == 0xE2 &&
        static_cast<unsigned char>(t[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(t[i + 2]) == 0xA8 ||
         static_cast<unsigned char>(t[i + 2]) == 0xA9))
        return 3;
    return 0;
}

// Finds the first position >= from that passes a test. Queries come with a
// non-decreasing `from`, so remembering the last answer keeps the whole scan linear.
class ForwardFinder {
  public:
    template <class Test>
    std::size_t find(std::string_view t, std::size_t from, Test test) {
        // An earlier answer at or past the new start still holds, and so does "none". With a hit
        // at 50, a query from 20 returns 50 at once, while one from 60 searches again. This needs
        // the same text and an equivalent test on each call.
        if (_known && (_answer == std::string_view::npos || _answer >= from)) return _answer;
        std::size_t i = from;
        while (i < t.size() && !test(i)) ++i;
        _known = true;
        _answer = i < t.size() ? i : std::string_view::npos;
        return _answer;
    }

  private:
    bool _known = false;
    std::size_t _answer = 0;
};

}  // namespace

boost::json::object parsePhpSerializedString(std::string_view t) {
    boost::json::object result;
    std::optional<std::string> pendingKey;
    ForwardFinder quoteSemicolon;
    ForwardFinder lineBreak;

    // Needs a pending key, since it dereferences it; callers check first.
    auto store = [&](boost::json::value v) {
        result.insert_or_assign(*pendingKey, std::move(v));
        pendingKey.reset();
    };

    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n) {
        const char c = t[i];
        if (c == 's' && i + 1 < n && t[i + 1] == ':') {
            std::size_t j = i + 2;
            while (j < n && isDigit(t[j])) ++j;
            // The declared length must be present but its value is not used: s:99:"ab"; still
            // reads as ab.
            if (j > i + 2 && j + 1 < n && t[j] == ':' && t[j + 1] == '"') {
                const std::size_t contentStart = j + 2;
                const std::size_t end = quoteSemicolon.find(t, contentStart, [&](std::size_t k) {
                    return t[k] == '"' && k + 1 < n && t[k + 1] == ';';
                });
                const std::size_t brk = lineBreak.find(
                    t, contentStart, [&](std::size_t k) { return lineBreakAt(t, k) != 0; });
                // A line break before the closing quote means this is no string token; scanning
                // then resumes one character further on.
                if (end != std::string_view::npos &&
                    (brk == std::string_view::npos || brk >= end)) {
                    const std::string content(t.substr(contentStart, end - contentStart));
                    if (!pendingKey)
                        pendingKey = content;
                    else
                        store(boost::json::value(boost::json::string_view(content)));
                    i = end + 2;
                    continue;
                }
            }
        } else if (c == 'i' && i + 1 < n && t[i + 1] == ':') {
            std::size_t j = i + 2;
            while (j < n && isDigit(t[j])) ++j;
            if (j > i + 2 && j < n && t[j] == ';') {
                std::uint64_t value = 0;
                for (std::size_t k = i + 2; k < j; ++k) {
                    const std::uint64_t d = std::uint64_t(t[k] - '0');
                    // Checked before the digit is added, and also when no key is pending, so an
                    // oversized integer throws even where it would have been skipped.
                    if (value > (std::uint64_t(std::numeric_limits<std::int64_t>::max()) - d) / 10)
                        throw DecodeError("serialised integer does not fit in 64 bits");
                    value = value * 10 + d;
                }
                if (pendingKey) store(boost::json::value(std::int64_t(value)));
                i = j + 1;
                continue;
            }
        } else if (c == 'N' && i + 1 < n && t[i + 1] == ';') {
            if (pendingKey) store(boost::json::value(nullptr));
            i += 2;
            continue;
        }
        // Text that forms no token is passed one character at a time and leaves the pending key
        // alone; i:-5; goes this way, as only digits are accepted.
        ++i;
    }
    return result;
}

}  // namespace foundation::json
