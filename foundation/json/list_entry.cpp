/*
 * Takes a JSON object holding one long list apart by its brackets and quotes, then parses the
 * pieces separately. splitListEntry scans the whole text, records where each row stands and parses
 * only the remaining members, while membersAfterList looks at the two ends alone. The rows found
 * by the split are meant for RowReader, which parses them one at a time in reused memory. Scanning
 * proves only the outer structure, so a fault inside a row shows up when that row is read.
 */
#include "foundation/json/list_entry.h"

#include <cstring>
#include <string>

namespace foundation::json {

namespace {

// Walks a JSON text by its structure only: strings, brackets and the delimiters
// between values. What a value holds is left to the parser.
struct Scanner {
    // Both pointers borrow the caller's text, which must outlive the scanner.
    const char* p;
    const char* end;

    void skipSpace() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }
    bool eat(char c) {
        skipSpace();
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    // Past the string whose opening quote is at p.
    bool string() {
        ++p;
        while (p < end) {
            const auto* quote = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
            if (!quote) return false;
            // Counts the backslashes directly before the quote. An even run consists of escaped
            // backslashes, so the quote closes the string; an odd run, as in \", escapes the quote
            // and the search goes on.
            const char* run = quote;
            while (run > p && run[-1] == '\\') --run;
            p = quote + 1;
            if ((quote - run) % 2 == 0) return true;  // not escaped
        }
        return false;
    }
    // Past one value: a string, a container with all it holds, or a bare word or number.
    bool value() {
        skipSpace();
        if (p >= end) return false;
        if (*p == '"') return string();
        if (*p == '{' || *p == '[') {
            // Strings are jumped over whole, so brackets inside them do not change the depth. The
            // two kinds of bracket share one counter: a mismatched pair such as [} passes here and
            // is refused by the parser later.
            std::size_t depth = 0;
            while (p < end) {
                const char c = *p;
                if (c == '"') {
                    if (!string()) return false;
                    continue;
                }
                if (c == '{' || c == '[') {
                    ++depth;
                } else if (c == '}' || c == ']') {
                    ++p;
                    if (--depth == 0) return true;
                    continue;
                }
                ++p;
            }
            return false;
        }
        const char* start = p;
        while (p < end && !std::strchr(",}] \t\r\n", *p)) ++p;
        // An empty word means a delimiter stood where a value was due, which is how the trailing
        // comma in [1,] is refused.
        return p > start;
    }
};

}  // namespace

std::optional<ListEntryText> splitListEntry(std::string_view text, std::string_view key) {
    return splitListEntry(text, key, {});
}

std::optional<ListEntryText> splitListEntry(
    std::string_view text, std::string_view key,
    const std::function<void(const std::vector<ListEntryText::Span>& rows)>& onRow) {
    // Names are compared as raw text with their quotes, so a name spelled with escapes does not
    // match and is kept among the other members.
    const std::string quotedKey = '"' + std::string(key) + '"';
    Scanner s{text.data(), text.data() + text.size()};
    if (!s.eat('{')) return std::nullopt;
    ListEntryText out;
    std::string rest = "{";
    bool found = false;
    s.skipSpace();
    if (s.p < s.end && *s.p == '}') return std::nullopt;  // no list in it
    for (;;) {
        s.skipSpace();
        if (s.p >= s.end || *s.p != '"') return std::nullopt;
        const char* member = s.p;
        if (!s.string()) return std::nullopt;
        const std::string_view name(member, std::size_t(s.p - member));
        if (!s.eat(':')) return std::nullopt;
        if (name == quotedKey) {
            // A second list under the same key, or a value there that is not a list, ends the
            // split.
            if (found || !s.eat('[')) return std::nullopt;
            found = true;
            if (!s.eat(']')) {
                for (;;) {
                    s.skipSpace();
                    const char* row = s.p;
                    if (!s.value()) return std::nullopt;
                    // Offsets into the text, the end exclusive: {"a":[1,22]} split at key a gives
                    // 6 to 7 and 8 to 10.
                    out.rows.push_back(
                        {std::size_t(row - text.data()), std::size_t(s.p - text.data())});
                    // Runs before the rest of the text has been checked, so rows may be handed
                    // over and the split still return nothing. The vector can also reallocate when
                    // the next row is added.
                    if (onRow) onRow(out.rows);
                    if (s.eat(',')) continue;
                    if (s.eat(']')) break;
                    return std::nullopt;
                }
            }
        } else {
            if (!s.value()) return std::nullopt;
            // Copies the member as written, with a comma before all but the first:
            // {"a":1,"rows":[7],"b":2} split at rows leaves {"a":1,"b":2}.
            if (rest.size() > 1) rest += ',';
            rest.append(member, std::size_t(s.p - member));
        }
        if (s.eat(',')) continue;
        if (s.eat('}')) break;
        return std::nullopt;
    }
    s.skipSpace();
    if (s.p != s.end || !found) return std::nullopt;
    rest += '}';
    try {
        // The assembled text starts with a brace, so a successful parse is bound to give an
        // object.
        boost::json::value members = parse(rest);
        out.rest = std::move(members.as_object());
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    return out;
}

std::optional<boost::json::object> membersAfterList(std::string_view text, std::string_view key) {
    // The members of a paged list are a few short values; a longer tail is not guessed at.
    constexpr std::size_t kLongestTail = 4096;
    Scanner s{text.data(), text.data() + text.size()};
    if (!s.eat('{')) return std::nullopt;
    s.skipSpace();
    const char* name = s.p;
    if (s.p >= s.end || *s.p != '"' || !s.string()) return std::nullopt;
    if (std::string_view(name, std::size_t(s.p - name)) != '"' + std::string(key) + '"')
        return std::nullopt;
    if (!s.eat(':') || !s.eat('[')) return std::nullopt;
    const std::size_t close = text.rfind(']');
    // The last bracket may stand before the list's opening one, for example inside the key when
    // the list is never closed.
    if (close == std::string_view::npos || close < std::size_t(s.p - text.data()) ||
        text.size() - close > kLongestTail)
        return std::nullopt;
    Scanner tail{text.data() + close + 1, text.data() + text.size()};
    // Nothing follows the list: an empty object, as distinct from nullopt.
    if (tail.eat('}')) {
        tail.skipSpace();
        if (tail.p != tail.end) return std::nullopt;
        return boost::json::object();
    }
    if (!tail.eat(',')) return std::nullopt;
    try {
        // The tail still carries the entry's closing brace, so only the opening one is added: from
        // ],"next":5} the parser gets {"next":5}.
        boost::json::value members =
            parse("{" + std::string(tail.p, std::size_t(tail.end - tail.p)));
        if (!members.is_object()) return std::nullopt;
        return std::move(members.as_object());
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

namespace {
constexpr std::size_t kRowArena = 64 * 1024;

boost::json::parse_options rowOptions() {
    boost::json::parse_options options;
    options.max_depth = kMaxParseDepth - 2;  // the entry's object and its list hold the row
    return options;
}
}  // namespace

// The arena starts on the buffer, so the buffer must be created first and outlive it. A row
// needing more than the buffer holds makes the arena take further blocks, which the next read
// gives back.
RowReader::RowReader()
    : _buffer(new unsigned char[kRowArena]),
      _arena(std::make_unique<boost::json::monotonic_resource>(_buffer.get(), kRowArena)),
      _parser(boost::json::storage_ptr(), rowOptions()) {}

RowReader::~RowReader() { _value.reset(); }

const boost::json::value& RowReader::read(std::string_view row) {
    _value.reset();  // before its arena is emptied
    _arena->release();
    _parser.reset(boost::json::storage_ptr(_arena.get()));
    boost::system::error_code ec;
    // Takes the row as one complete document: a value cut short, or characters left after it, also
    // sets the error.
    _parser.write(boost::json::string_view(row.data(), row.size()), ec);
    if (ec) throw DecodeError("malformed JSON: " + ec.message());
    // Constructed, not assigned: the value keeps the arena as its storage.
    _value.emplace(_parser.release());
    return *_value;
}

}  // namespace foundation::json
