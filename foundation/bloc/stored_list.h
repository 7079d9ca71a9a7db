#pragma once

#include <QFuture>
#include <QHash>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>
#include <cstddef>
#include <deque>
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
#include "foundation/store/json_file.h"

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

// What a head's members must be for it to be handed before the whole text is split.
using StoredHeadMembers = std::function<bool(const boost::json::object& rest)>;

// Reads the stored entry `text` whose list stands under `key`. The rows are parsed
// and read in chunks on the global pool's threads, each chunk as soon as the text is
// split that far (while the rest of it is split); when `onHead` is given and the list
// is longer than kStoredListHead, the first rows are read first and handed to it, once
// the whole text is known to be laid out as an entry (a torn text never reaches it).
// With `earlyHead` the head does not wait for the whole text: it is handed as soon as
// its rows read, with the members found at the text's end (json::membersAfterList),
// when they pass `earlyHead` (the split waits the moment the head's rows take). A text
// cut short does not end so (unless its last whole row happens to end with members of
// that very shape) and is not shown; a head whose text turns out unreadable between its
// ends is the caller's to withdraw, as one whose later rows do not read.
// Raises json::DecodeError when the text is not whole JSON, holds no such list or a row
// does not read, exactly as parsing the whole text and decoding the list would. The rows
// come in runs, in their order (readStoredList joins them).
template <class Record>
StoredListRuns<Record> readStoredListRuns(
    std::string_view text, std::string_view key,
    const std::function<void(const StoredList<Record>& head)>& onHead = {},
    const StoredHeadMembers& earlyHead = {}) {
    using Span = json::ListEntryText::Span;
    constexpr std::size_t kChunk = 500;
    struct Chunk {
        std::vector<Span> spans;
        std::size_t first = 0;  // the place of its first row in the list
        std::vector<Record> rows;
        std::exception_ptr failure;
    };
    std::deque<Chunk> chunks;  // stays where it is while its rows are read
    std::vector<QFuture<void>> reading;
    // Nothing returns (or throws) while a chunk is read: they read this frame's text.
    const auto finish = [&reading] {
        for (QFuture<void>& f : reading) f.waitForFinished();
    };
    const auto finished = qScopeGuard(finish);
    std::size_t handed = 0;  // rows handed to a chunk
    const auto read = [&](const std::vector<Span>& rows, std::size_t to) {
        Chunk& chunk = chunks.emplace_back();
        chunk.first = handed;
        chunk.spans.assign(rows.begin() + std::ptrdiff_t(handed),
                           rows.begin() + std::ptrdiff_t(to));
        handed = to;
        reading.push_back(QtConcurrent::run([text, &chunk] {
            try {
                chunk.rows.reserve(chunk.spans.size());
                json::decodeRows(text, chunk.spans, chunk.first, chunk.rows);
            } catch (...) {
                chunk.failure = std::current_exception();
            }
        }));
    };
    // The first rows are a chunk of their own when there is a head to show.
    const std::size_t headRows = onHead ? kStoredListHead : 0;
    const auto chunkEnd = [&] { return handed == 0 && headRows > 0 ? headRows : handed + kChunk; };
    // While the text is split, a few chunks are read at a time: enough to keep up with the
    // split, few enough that the split (which the head waits for) keeps its core.
    constexpr std::size_t kReadWhileSplitting = 3;
    std::size_t oldest = 0;  // the first chunk not known to be read
    const auto inFlight = [&] {
        while (oldest < reading.size() && reading[oldest].isFinished()) ++oldest;
        return reading.size() - oldest;
    };
    // The first rows, handed once (the members are the entry's, or those found at its end).
    bool headHanded = false;
    const auto handHead = [&](const boost::json::object& rest) {
        headHanded = true;
        Chunk& first = chunks.front();
        if (first.failure) return;
        StoredList<Record> head;
        head.rows = std::move(first.rows);
        head.rest = rest;
        onHead(head);
        first.rows = std::move(head.rows);
    };
    std::optional<boost::json::object> endMembers;
    if (headRows > 0 && earlyHead) {
        endMembers = json::membersAfterList(text, key);
        if (endMembers && !earlyHead(*endMembers)) endMembers.reset();
    }
    std::optional<json::ListEntryText> split =
        json::splitListEntry(text, key, [&](const std::vector<Span>& rows) {
            // A head waits until the list is known to be longer than it.
            while ((rows.size() > chunkEnd() || (handed > 0 && rows.size() == chunkEnd())) &&
                   inFlight() < kReadWhileSplitting)
                read(rows, chunkEnd());
            if (endMembers && !headHanded && !reading.empty()) {
                reading.front().waitForFinished();  // the split goes on once the head is shown
                handHead(*endMembers);
            }
        });
    StoredListRuns<Record> out;
    if (!split) {
        // Laid out otherwise: the whole text decides.
        finish();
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
    // The rest (a list no longer than the head is one chunk, and no head is shown).
    while (handed < count) read(split->rows, std::min(count, chunkEnd()));
    if (headRows > 0 && count > headRows && !headHanded) {
        Chunk& first = chunks.front();
        reading.front().waitForFinished();
        if (first.failure) {
            finish();
            std::rethrow_exception(first.failure);
        }
        handHead(out.rest);
    }
    finish();
    for (const Chunk& chunk : chunks)
        if (chunk.failure) std::rethrow_exception(chunk.failure);  // the first row that failed
    for (Chunk& chunk : chunks) out.runs.push_back(std::move(chunk.rows));
    return out;
}

// readStoredListRuns with the rows in one vector.
template <class Record>
StoredList<Record> readStoredList(
    std::string_view text, std::string_view key,
    const std::function<void(const StoredList<Record>& head)>& onHead = {},
    const StoredHeadMembers& earlyHead = {}) {
    StoredListRuns<Record> read = readStoredListRuns<Record>(text, key, onHead, earlyHead);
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
    // The entry's writer puts the paging after the list: the first rows show without
    // waiting for the text between (withdrawn by the holder if it does not read).
    StoredHeadMembers early;
    if (head)
        early = [&paging](const boost::json::object& rest) {
            return rest.size() == 2 && paging(rest).has_value();
        };
    if constexpr (std::is_invocable_v<Make&, ChunkedList<Record>, qint64, bool>) {
        // Rows kept in runs take the runs as they were read.
        auto list = readStoredListRuns<Record>(text, key, onHead, early);
        const auto p = paging(list.rest);
        if (!p) return std::nullopt;
        return make(ChunkedList<Record>::fromRuns(std::move(list.runs)), p->first, p->second);
    } else {
        auto list = readStoredList<Record>(text, key, onHead, early);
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
// The last text is not kept: it is the entry's file (setFile), read again by the
// next write, and copied from only when it is still the very text last written (its
// size and hash); any other file (none, changed, a write that did not reach the disk)
// makes every row anew. The very same rows and members make no text: the entry on
// disk is that one already.
//
// Used by one write at a time (the store's worker runs a holder's writes one
// after the other); it keeps the last rows (shared with the states, no copy), where
// each stood in the last text, and that text's mark.
template <class Rows, auto keyOf>
class StoredListWriter {
  public:
    using Text = std::shared_ptr<const std::string>;
    using Mark = json_file::TextMark;

    // The file the entry is kept in, where the next write finds the last text.
    void setFile(QString path) { _file = std::move(path); }

    // Takes the text `rows` were restored from (the entry's file, as `text` marks it) as
    // the last text written: the first write copies the rows' texts from the file instead
    // of making each anew. The file is split there, by the first write (on the writer's
    // thread); a file that is not such an entry of these rows is not copied from.
    void seed(const Rows& rows, Mark text) {
        _rows = rows;
        _spans.clear();
        _last = text;
        _seeded = true;
    }

    Text write(const Rows& rows, std::string_view key, const boost::json::object& rest) {
        using Span = json::ListEntryText::Span;
        std::string restText = boost::json::serialize(rest);  // "{...}"
        const bool same = _last && detail::sameRows(rows, _rows);
        if (same && !_seeded && restText == _restText && key == _key)
            return nullptr;  // the very entry written last
        std::optional<json_file::MappedText> file;
        std::string_view last;
        if (_last && !_file.isEmpty()) {
            file.emplace(_file);
            if (*file && json_file::markOf(file->view()) == *_last) last = file->view();
        }
        if (std::exchange(_seeded, false) && !last.empty()) {
            std::optional<json::ListEntryText> split = json::splitListEntry(last, key);
            if (split && split->rows.size() == std::size_t(_rows.size())) {
                _spans = std::move(split->rows);
                _restText = boost::json::serialize(split->rest);
                _key = std::string(key);
                if (same && restText == _restText) return nullptr;  // the restored entry itself
            } else {
                last = {};
            }
        }
        if (last.empty()) _spans.clear();
        const std::string head =
            "{" + boost::json::serialize(boost::json::value(boost::json::string(key))) + ":[";
        auto out = std::make_shared<std::string>();
        out->reserve(!last.empty() ? last.size() + std::size_t(rows.size()) * 16
                                   : std::size_t(rows.size()) * 512);
        *out += head;
        std::vector<Span> spans;
        spans.reserve(std::size_t(rows.size()));
        using Key = std::decay_t<decltype(keyOf(*rows.begin()))>;
        QHash<Key, std::size_t> byKey;
        bool indexed = false;
        const std::size_t held = !last.empty() ? _spans.size() : 0;
        std::size_t i = 0;
        for (const auto& row : rows) {
            if (i > 0) *out += ',';
            std::size_t from = held;
            // A row at the very address it had last time is the same row (a list of shared
            // rows keeps them where they stand): it is not compared field by field.
            if (i < held && (same || &_rows[i] == &row || _rows[i] == row)) {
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
                out->append(last.substr(s.begin, s.end - s.begin));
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
        _last = json_file::markOf(*out);
        _restText = std::move(restText);
        _key = std::string(key);
        return out;
    }

    // The entry of a paged list, as pagedEntry makes it.
    Text writePaged(const Rows& rows, std::string_view key, qint64 page, bool hasReachedMax) {
        return write(rows, key, {{"page", page}, {"hasReachedMax", hasReachedMax}});
    }

  private:
    QString _file;
    Rows _rows;
    std::vector<json::ListEntryText::Span> _spans;  // where each of _rows stands in the last text
    std::optional<Mark> _last;                      // the last text, as it should be on disk
    bool _seeded = false;                           // _spans not known yet: split the file
    std::string _restText;
    std::string _key;
};

}  // namespace foundation
