#pragma once

#include <algorithm>
#include <vector>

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
bool holdsRow(const std::vector<Row>& rows, qint64 id) {
    return std::any_of(rows.begin(), rows.end(), [id](const Row& r) { return r.id == id; });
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
        for (auto& row : *rows) {
            if (row.id != id) continue;
            row.unreadCount = 0;
            any = true;
            break;
        }
    }
    return any;
}

// A search page's total is the server's, once the page has rows.
template <class Data, class Page>
void takeSearchTotal(Data& next, const Page& answer) {
    if (answer.meta && answer.data && !answer.data->empty()) next.totalSearch = answer.meta->total;
}

}  // namespace chatting
