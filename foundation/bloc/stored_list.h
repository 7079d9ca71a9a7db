#pragma once

#include <QHash>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/bloc/chunked_list.h"
#include "foundation/json/codec.h"
#include "foundation/json/list_entry.h"
#include "foundation/json/reads_back.h"

namespace foundation {

// The stored entry of a long list, {"<key>": [rows...], other members}, read and
// written as text by the holder that keeps it (see PersistedBloc's text entries).

template <class Record>
struct StoredList {
    std::vector<Record> rows;
    boost::json::object rest;  // the entry's members other than the list
};

// The rows a holder shows before the rest of a stored list is read: more than a
// window of cards, so its view neither waits for the others nor asks for more.
inline constexpr std::size_t kStoredListHead = 100;

// The rows of a stored list as they were read, in runs (the first rows, then chunk by
// chunk), for a holder whose rows are kept in runs anyway (a ChunkedList): none is moved
// into one vector.
template <class Record>
struct StoredListRuns {
    std::vector<std::vector<Record>> runs;
    boost::json::object rest;  // the entry's members other than the list
};

// Reads the stored entry `text` whose list stands under `key`. The rows are parsed
// and read in chunks on the global pool's threads (this one among them); when
// `onHead` is given and the list is longer than kStoredListHead, the first rows
// are read first and handed to it, once the whole text is known to be laid out
// as an entry (a torn text never reaches it). Raises json::DecodeError when the
// text is not whole JSON, holds no such list or a row does not read, exactly as
// parsing the whole text and decoding the list would. The rows come in runs, in
// their order (readStoredList joins them).
template <class Record>
StoredListRuns<Record> readStoredListRuns(
    std::string_view text, std::string_view key,
    const std::function<void(const StoredList<Record>& head)>& onHead = {}) {
    StoredListRuns<Record> out;
    std::optional<json::ListEntryText> split = json::splitListEntry(text, key);
    if (!split) {
        // Laid out otherwise: the whole text decides.
        boost::json::value whole = json::parse(text);
        boost::json::object* entry = whole.if_object();
        if (!entry) throw json::DecodeError("a stored list that is not an object");
        const boost::json::value* list = entry->if_contains(key);
        if (!list) throw json::DecodeError("a stored list without its rows");
        out.runs.push_back(json::decode<std::vector<Record>>(*list));
        entry->erase(key);
        out.rest = std::move(*entry);
        return out;
    }
    out.rest = std::move(split->rest);
    const std::size_t count = split->rows.size();
    std::size_t first = 0;
    if (onHead && count > kStoredListHead) {
        StoredList<Record> head;
        head.rows.reserve(kStoredListHead);
        json::decodeRows(text, *split, 0, kStoredListHead, head.rows);
        head.rest = out.rest;
        onHead(head);
        out.runs.push_back(std::move(head.rows));
        first = kStoredListHead;
    }
    constexpr std::size_t kChunk = 500;
    const std::size_t chunks = (count - first + kChunk - 1) / kChunk;
    std::vector<std::vector<Record>> parts(chunks);
    std::vector<std::exception_ptr> failures(chunks);
    std::vector<std::size_t> order(chunks);
    std::iota(order.begin(), order.end(), std::size_t(0));
    QtConcurrent::blockingMap(order, [&](std::size_t c) {
        const std::size_t from = first + c * kChunk;
        const std::size_t to = std::min(count, from + kChunk);
        try {
            parts[c].reserve(to - from);
            json::decodeRows(text, *split, from, to, parts[c]);
        } catch (...) {
            failures[c] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);  // the first row that failed
    for (auto& part : parts) out.runs.push_back(std::move(part));
    return out;
}

// readStoredListRuns with the rows in one vector.
template <class Record>
StoredList<Record> readStoredList(
    std::string_view text, std::string_view key,
    const std::function<void(const StoredList<Record>& head)>& onHead = {}) {
    StoredListRuns<Record> read = readStoredListRuns<Record>(text, key, onHead);
    StoredList<Record> out;
    out.rest = std::move(read.rest);
    if (read.runs.size() == 1) {
        out.rows = std::move(read.runs.front());
        return out;
    }
    std::size_t count = 0;
    for (const auto& run : read.runs) count += run.size();
    out.rows.reserve(count);
    for (auto& run : read.runs) std::move(run.begin(), run.end(), std::back_inserter(out.rows));
    return out;
}

// Reads the stored entry of a paged list, {"<key>": [rows...], "page": n,
// "hasReachedMax": b}, as readStoredList does: `make(rows, page, hasReachedMax)` builds
// the state (nullopt when it cannot stand), for the first rows handed to `head` and
// for the whole list. An entry without an integer page and a flag restores nothing.
// A `make` that takes a ChunkedList of the rows is handed the runs as they were read.
template <class Record, class State, class Make>
std::optional<State> readPagedEntry(std::string_view text, std::string_view key,
                                    const std::function<void(State)>& head, Make make) {
    const auto paging =
        [](const boost::json::object& rest) -> std::optional<std::pair<qint64, bool>> {
        const auto* page = rest.if_contains("page");
        const auto* max = rest.if_contains("hasReachedMax");
        if (!page || !max || !page->is_int64() || !max->is_bool()) return std::nullopt;
        return std::pair<qint64, bool>(page->get_int64(), max->get_bool());
    };
    const auto onHead = [&](const StoredList<Record>& first) {
        if (!head) return;
        if (const auto p = paging(first.rest))
            if (std::optional<State> s = make(first.rows, p->first, p->second)) head(std::move(*s));
    };
    if constexpr (std::is_invocable_v<Make&, ChunkedList<Record>, qint64, bool>) {
        // Rows kept in runs take the runs as they were read.
        auto list = readStoredListRuns<Record>(text, key, onHead);
        const auto p = paging(list.rest);
        if (!p) return std::nullopt;
        return make(ChunkedList<Record>::fromRuns(std::move(list.runs)), p->first, p->second);
    } else {
        auto list = readStoredList<Record>(text, key, onHead);
        const auto p = paging(list.rest);
        if (!p) return std::nullopt;
        return make(std::move(list.rows), p->first, p->second);
    }
}

// The entry of a paged list as a value, {"<key>": rows, "page": n, "hasReachedMax": b}:
// the entry StoredListWriter::writePaged makes as text and readPagedEntry reads.
inline boost::json::value pagedEntry(boost::json::value rows, std::string_view key, qint64 page,
                                     bool hasReachedMax) {
    boost::json::object o;
    o[key] = std::move(rows);
    o["page"] = page;
    o["hasReachedMax"] = hasReachedMax;
    return boost::json::value(std::move(o));
}

namespace detail {
// Both lists hold the very same rows (one shared copy).
template <class Rows>
bool sameRows(const Rows& a, const Rows& b) {
    if constexpr (requires { a.sharesWith(b); })
        return a.sharesWith(b);
    else if constexpr (requires { a.constData(); })
        return a.size() == b.size() && a.constData() == b.constData();
    else
        return false;
}
}  // namespace detail

// Makes the entry text of a long list, {"<key>": [rows...], other members}, the
// same text serialising the whole entry would make, from the rows' own texts: a
// row equal to one it wrote last time (where it stood, or found by its key) is
// copied from the last text, so a write after a page or a creation makes the
// text of the new rows only. `Rows` is the list as the states hold it (a shared
// list, a QList or a vector), `keyOf` the rows' key.
//
// The very same rows and members give back the very same text (the store then
// knows the file holds it already).
//
// Used by one write at a time (the store's worker runs a holder's writes one
// after the other); it keeps the last rows (shared with the states, no copy) and
// the last text.
template <class Rows, auto keyOf>
class StoredListWriter {
  public:
    using Text = std::shared_ptr<const std::string>;

    // Takes `text`, the stored entry `rows` were restored from, as the last text written:
    // the first write after a restore copies the rows' texts from it instead of making
    // each anew. The text is split there, by the first write (on the writer's thread); a
    // text that is not such an entry of these rows is not taken.
    void seed(const Rows& rows, Text text) {
        _seedRows = rows;
        _seedText = std::move(text);
    }

    Text write(const Rows& rows, std::string_view key, const boost::json::object& rest) {
        using Span = json::ListEntryText::Span;
        if (_seedText) _takeSeed(key);
        const std::string head =
            "{" + boost::json::serialize(boost::json::value(boost::json::string(key))) + ":[";
        std::string restText = boost::json::serialize(rest);  // "{...}"
        const bool same = _text && detail::sameRows(rows, _rows);
        if (same && restText == _restText && key == _key) return _text;  // the very same entry
        auto out = std::make_shared<std::string>();
        out->reserve(_text ? _text->size() + std::size_t(rows.size()) * 16
                           : std::size_t(rows.size()) * 512);
        *out += head;
        std::vector<Span> spans;
        spans.reserve(std::size_t(rows.size()));
        using Key = std::decay_t<decltype(keyOf(*rows.begin()))>;
        QHash<Key, std::size_t> byKey;
        bool indexed = false;
        const std::size_t held = _text ? std::size_t(_rows.size()) : 0;
        std::size_t i = 0;
        for (const auto& row : rows) {
            if (i > 0) *out += ',';
            std::size_t from = held;
            // A row at the very address it had last time is the same row (a list of shared
            // rows keeps them where they stand): it is not compared field by field.
            if (same || (i < held && (&_rows[i] == &row || _rows[i] == row))) {
                from = i;
            } else if (held > 0) {
                if (!indexed) {
                    byKey.reserve(qsizetype(held));
                    for (std::size_t k = 0; k < held; ++k) byKey.insert(keyOf(_rows[k]), k);
                    indexed = true;
                }
                const auto it = byKey.constFind(keyOf(row));
                if (it != byKey.cend() && _rows[*it] == row) from = *it;
            }
            const std::size_t begin = out->size();
            if (from < held) {
                const Span s = _spans[from];
                out->append(*_text, s.begin, s.end - s.begin);
            } else {
                const boost::json::value json = json::encode(row);
                // The row stands two deep: in the entry's object, in its list.
                if (!json::readsBack(json, 2))
                    throw std::runtime_error("a row of the list would not read back");
                *out += json::serialize(json);
            }
            spans.push_back({begin, out->size()});
            ++i;
        }
        *out += ']';
        if (restText.size() > 2) {
            *out += ',';
            out->append(restText, 1);
        } else {
            *out += '}';
        }
        _rows = rows;
        _spans = std::move(spans);
        _text = out;
        _restText = std::move(restText);
        _key = std::string(key);
        return out;
    }

    // The entry of a paged list, as pagedEntry makes it.
    Text writePaged(const Rows& rows, std::string_view key, qint64 page, bool hasReachedMax) {
        return write(rows, key, {{"page", page}, {"hasReachedMax", hasReachedMax}});
    }

  private:
    void _takeSeed(std::string_view key) {
        const Text text = std::exchange(_seedText, nullptr);
        Rows rows = std::exchange(_seedRows, Rows{});
        if (_text) return;  // written since: that text is the newer
        std::optional<json::ListEntryText> split = json::splitListEntry(*text, key);
        if (!split || split->rows.size() != std::size_t(rows.size())) return;
        _rows = std::move(rows);
        _spans = std::move(split->rows);
        _text = text;
        _restText = boost::json::serialize(split->rest);
        _key = std::string(key);
    }

    Rows _seedRows;
    Text _seedText;
    Rows _rows;
    std::vector<json::ListEntryText::Span> _spans;
    Text _text;
    std::string _restText;
    std::string _key;
};

}  // namespace foundation
