#pragma once

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parser.hpp>
#include <boost/json/value.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/json/codec.h"

namespace foundation::json {

// The text of a stored long list, {"<key>": [row, row, ...], other members}, taken
// apart without parsing its rows: each row can then be parsed on its own (on any
// thread), and a row already written can be copied into the next text as it stands.
struct ListEntryText {
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<Span> rows;    // where each row of the list stands in the text
    boost::json::object rest;  // the entry's other members, parsed
};

// Where the rows of the list under `key` stand in `text`. Nullopt when the text is
// not laid out so (not an object, no such list or more than one, an unbalanced or
// torn text, members that do not parse): the caller then parses the whole text,
// which decides. A text split here is whole JSON exactly when each of its rows
// parses (see RowReader).
std::optional<ListEntryText> splitListEntry(std::string_view text, std::string_view key);
// The same, handing `onRow` the rows found so far as each is found, so they can be read
// while the rest of the text is split (it must copy what it keeps of them).
std::optional<ListEntryText> splitListEntry(
    std::string_view text, std::string_view key,
    const std::function<void(const std::vector<ListEntryText::Span>& rows)>& onRow);

// The members after the list of an entry laid out as its writer lays it out, the list
// first ({"<key>": [rows...], members}), read from the text's two ends alone: nullopt
// when its ends are not so laid out (members before the list, a member holding a list,
// no closing brace). Only a guess at what splitListEntry finds: the text between the
// ends is not looked at, and it may not be whole.
std::optional<boost::json::object> membersAfterList(std::string_view text, std::string_view key);

// Parses rows of such a list one after the other, each into an arena the next one
// reuses, with the nesting bound the row has inside its entry (it stands two deep).
class RowReader {
  public:
    RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;
    ~RowReader();
    // The row's value, valid until the next read. Raises DecodeError as parse() does.
    const boost::json::value& read(std::string_view row);

  private:
    std::unique_ptr<unsigned char[]> _buffer;
    std::unique_ptr<boost::json::monotonic_resource> _arena;
    boost::json::parser _parser;
    std::optional<boost::json::value> _value;
};

// Reads the rows at `spans` of a list entry's `text`, the rows from `index` on, as records
// and appends them to `out`; a row that does not parse or read raises DecodeError naming
// its place in the list.
template <class Record>
void decodeRows(std::string_view text, const std::vector<ListEntryText::Span>& spans,
                std::size_t index, std::vector<Record>& out) {
    RowReader reader;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const ListEntryText::Span span = spans[k];
        try {
            out.push_back(
                decode<Record>(reader.read(text.substr(span.begin, span.end - span.begin))));
        } catch (DecodeError& e) {
            e.prependIndex(index + k);
            throw;
        }
    }
}

// Reads rows [first, last) of `entry` as records and appends them to `out`; a row that
// does not parse or read raises DecodeError naming its place in the list.
template <class Record>
void decodeRows(std::string_view text, const ListEntryText& entry, std::size_t first,
                std::size_t last, std::vector<Record>& out) {
    RowReader reader;
    for (std::size_t i = first; i < last; ++i) {
        const ListEntryText::Span span = entry.rows[i];
        try {
            out.push_back(
                decode<Record>(reader.read(text.substr(span.begin, span.end - span.begin))));
        } catch (DecodeError& e) {
            e.prependIndex(i);
            throw;
        }
    }
}

}  // namespace foundation::json
