#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/bloc/chunked_list.h"

namespace chatting {

// Row helpers of the two conversation lists; a row is known by its `id`.

// Takes out every row with `id`; the number removed.
template <class Row>
std::size_t removeRows(std::vector<Row>& rows, qint64 id) {
    const auto before = rows.size();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [id](const Row& r) { return r.id == id; }),
               rows.end());
    return before - rows.size();
}
// The same on the list a state holds: only the runs holding such a row are copied.
template <class Row>
std::size_t removeRows(foundation::ChunkedList<Row>& rows, qint64 id) {
    return std::size_t(rows.removeIf([id](const Row& r) { return r.id == id; }));
}

// Where the row with `id` stands, or -1.
template <class Rows>
qsizetype rowAt(const Rows& rows, qint64 id) {
    qsizetype at = 0;
    for (const auto& r : rows) {
        if (r.id == id) return at;
        ++at;
    }
    return -1;
}

template <class Rows>
bool holdsRow(const Rows& rows, qint64 id) {
    return rowAt(rows, id) >= 0;
}

// Puts `row` first, in place of its listed copy: only the run that held it is copied.
template <class Row>
void putFirst(foundation::ChunkedList<Row>& rows, Row row) {
    const qsizetype at = rowAt(rows, row.id);
    if (at >= 0)
        rows.moveToFront(at, std::move(row));
    else
        rows.prepend(std::move(row));
}

// What a state changed in its list when all it did was put one row first (a live
// message): the rows it did so in, and that row's id. A screen showing `before`
// moves that one row and reads no other (see showRows).
template <class Row>
struct RowPutFirst {
    foundation::ChunkedList<Row> before;
    qint64 id = -1;
    qsizetype from = -1;  // where it stood in `before`; -1: it was not listed
    bool operator==(const RowPutFirst&) const = default;
};

// Puts `row` first in the list of `s` and says so in its `lastPutFirst`; `at` is where
// the list holds it (-1: nowhere), when the caller knows.
template <class Data, class Row>
void putFirstInList(Data& s, Row row, std::optional<qsizetype> known = std::nullopt) {
    const qsizetype at = known ? *known : rowAt(s.chatList, row.id);
    s.lastPutFirst = {s.chatList, row.id, at};
    if (at >= 0)
        s.chatList.moveToFront(at, std::move(row));
    else
        s.chatList.prepend(std::move(row));
}

// The rows whose name or last message, in lower case, holds `keyword` in lower
// case (no folding of accents).
template <class Rows, class Row = typename Rows::value_type>
std::vector<Row> matchingRows(const Rows& rows, const QString& keyword) {
    const QString needle = keyword.toLower();
    std::vector<Row> found;
    for (const Row& row : rows)
        if (row.name.toLower().contains(needle) || row.lastMessage.toLower().contains(needle))
            found.push_back(row);
    return found;
}

// Where both chat lists keep their rows, pages and ends in the state they share.
template <class Row, class D>
struct ChatListLane {
    using Record = Row;
    using Data = D;
    static qint64 keyOf(const Record& r) { return r.id; }
    static constexpr int kFirstPage = 1;
    static constexpr auto rows = &Data::chatList;
    static constexpr auto page = &Data::page;
    static constexpr auto atEnd = &Data::hasReachedMax;
    static constexpr auto searchRows = &Data::chatListSearch;
    static constexpr auto searchPage = &Data::searchPage;
    static constexpr auto searchAtEnd = &Data::searchReachedMax;
};

// A chat read: its unread count is 0 in the list and in the search; false when neither
// holds it.
template <class Data>
bool markRead(Data& s, qint64 id) {
    bool any = false;
    for (auto* rows : {&s.chatList, &s.chatListSearch}) {
        const qsizetype at = rowAt(*rows, id);
        if (at < 0) continue;
        any = true;
        if (rows->at(at).unreadCount == 0) continue;
        auto row = rows->at(at);
        row.unreadCount = 0;
        rows->replace(at, std::move(row));
    }
    return any;
}

// A search page's total is the server's, once the page has rows.
template <class Data, class Page>
void takeSearchTotal(Data& next, const Page& answer) {
    if (answer.meta && answer.data && !answer.data->empty()) next.totalSearch = answer.meta->total;
}

}  // namespace chatting
