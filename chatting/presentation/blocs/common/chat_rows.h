#pragma once

#include <algorithm>
#include <vector>

#include "foundation/bloc/shared_list.h"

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
template <class Row>
bool holdsRow(const std::vector<Row>& rows, qint64 id);
// The same on a shared list: copied only when it holds such a row.
template <class Row>
std::size_t removeRows(foundation::SharedList<Row>& rows, qint64 id) {
    return holdsRow(rows.items(), id) ? removeRows(rows.edit(), id) : 0;
}

template <class Row>
bool holdsRow(const std::vector<Row>& rows, qint64 id) {
    return std::any_of(rows.begin(), rows.end(), [id](const Row& r) { return r.id == id; });
}

template <class Row>
bool holdsRow(const foundation::SharedList<Row>& rows, qint64 id) {
    return holdsRow(rows.items(), id);
}

// Puts `row` first, its other copies taken out: the rows are copied once at most.
template <class Row>
void putFirst(foundation::SharedList<Row>& rows, Row row) {
    auto& edited = rows.edit();
    removeRows(edited, row.id);
    edited.insert(edited.begin(), std::move(row));
}

// The rows whose name or last message, in lower case, holds `keyword` in lower
// case (no folding of accents).
template <class Row>
std::vector<Row> matchingRows(const std::vector<Row>& rows, const QString& keyword) {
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
        const auto& held = rows->items();
        const auto at =
            std::find_if(held.begin(), held.end(), [id](const auto& row) { return row.id == id; });
        if (at == held.end()) continue;
        any = true;
        if (at->unreadCount == 0) continue;
        const auto row = std::size_t(at - held.begin());
        rows->edit()[row].unreadCount = 0;
    }
    return any;
}

// A search page's total is the server's, once the page has rows.
template <class Data, class Page>
void takeSearchTotal(Data& next, const Page& answer) {
    if (answer.meta && answer.data && !answer.data->empty()) next.totalSearch = answer.meta->total;
}

}  // namespace chatting
