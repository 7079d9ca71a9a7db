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

}  // namespace chatting
