#pragma once

#include <QSet>
#include <algorithm>
#include <vector>

namespace chatting {

// Row helpers of the two conversation lists; a row is known by its `id`.

// `rows` followed by the rows of `page` that are not listed yet (a page that
// overlaps the loaded ones because the list moved on the server, or a row a live
// update put first, is listed once).
template <class Row>
std::vector<Row> appendNewRows(std::vector<Row> rows, const std::vector<Row>& page) {
    QSet<qint64> seen;
    seen.reserve(qsizetype(rows.size() + page.size()));
    for (const Row& row : rows) seen.insert(row.id);
    rows.reserve(rows.size() + page.size());
    for (const Row& row : page) {
        if (seen.contains(row.id)) continue;
        seen.insert(row.id);
        rows.push_back(row);
    }
    return rows;
}

// A page taken alone: its first row of each id.
template <class Row>
std::vector<Row> uniqueRows(const std::vector<Row>& page) {
    return appendNewRows(std::vector<Row>{}, page);
}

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

}  // namespace chatting
