#pragma once

// The row helpers of PagedListBloc (included by paged_list_bloc.h): the rows a state
// holds, appended to, searched, upserted and taken out by the records' keys, over a
// plain vector, a shared list or a chunked list alike.

#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace user_interface {

// A row already listed wins over the page's row with the same key, and a key repeated in the page
// is taken once: rows 1, 2, 3 and page 3, 4, 4 give 1, 2, 3, 4. Repeats that were already in rows
// stay.
template <class Derived, class List, class Base>
template <class Rows>
Rows PagedListBloc<Derived, List, Base>::appendUnique(Rows rows, const std::vector<Record>& page) {
    if constexpr (foundation::isChunkedList<Rows>) {
        // One walk over the listed keys; the page's rows are the only ones copied.
        QHash<Key, bool> asked;
        for (const Record& row : page) asked.insert(List::keyOf(row), true);
        // Starts with only those page keys that are already listed, so it holds at most
        // page.size() entries however long the list is.
        QHash<Key, bool> seen;
        for (const Record& row : rows)
            if (asked.contains(List::keyOf(row))) seen.insert(List::keyOf(row), true);
        std::vector<Record> fresh;
        fresh.reserve(page.size());
        for (const Record& row : page) {
            const Key key = List::keyOf(row);
            if (seen.contains(key)) continue;
            seen.insert(key, true);
            fresh.push_back(row);
        }
        rows.append(std::move(fresh));
        return rows;
    } else {
        QHash<Key, bool> seen;
        seen.reserve(qsizetype(rows.size()) + qsizetype(page.size()));
        for (const Record& row : rows) seen.insert(List::keyOf(row), true);
        // The casts follow the container's own size type, which is signed in QList and unsigned in
        // std::vector.
        rows.reserve(decltype(rows.size())(rows.size() + decltype(rows.size())(page.size())));
        for (const Record& row : page) {
            const Key key = List::keyOf(row);
            if (seen.contains(key)) continue;
            seen.insert(key, true);
            rows.push_back(row);
        }
        return rows;
    }
}

// Gives the index of the first row with the key, or -1. The search is linear in both branches.
template <class Derived, class List, class Base>
template <class Rows>
int PagedListBloc<Derived, List, Base>::rowOf(const Rows& rows, const Key& key) {
    if constexpr (foundation::isChunkedList<Rows>) {
        int at = 0;
        for (const Record& r : rows) {
            if (List::keyOf(r) == key) return at;
            ++at;
        }
        return -1;
    } else {
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const Record& r) { return List::keyOf(r) == key; });
        return it == rows.end() ? -1 : int(it - rows.begin());
    }
}

// With inPlace a known row is replaced and a missing one ignored; with first the row goes to the
// head; any other place replaces a known row or puts a missing one at the head. Keys a, b, c with
// first on b become b, a, c. The record must not refer to a row of this list, because rows are
// removed before it is inserted.
template <class Derived, class List, class Base>
template <class Rows>
bool PagedListBloc<Derived, List, Base>::upsertRow(Rows& list, const Record& record, Place place) {
    const Key key = List::keyOf(record);
    if constexpr (foundation::isChunkedList<Rows>) {
        // Only the runs holding the row are copied.
        const int at = rowOf(list, key);
        if (at < 0 && place == Place::inPlace) return false;
        if (at >= 0 && place != Place::first) {
            if (list[at] == record) return false;
            list.replace(at, record);
            return true;
        }
        // Already at the head and equal, so false says nothing changed. An equal row further down
        // still moves and returns true.
        if (at == 0 && list.front() == record) return false;
        list.removeIf([&](const Record& r) { return List::keyOf(r) == key; });
        list.prepend(record);
        return true;
    } else {
        // Looked up on the list itself first, so a miss with inPlace returns without asking
        // editRows for rows to change.
        if (rowOf(list, key) < 0 && place == Place::inPlace) return false;
        auto& rows = foundation::editRows(list);
        const int at = rowOf(rows, key);
        if (at < 0 && place == Place::inPlace) return false;
        if (at >= 0 && place != Place::first) {
            if (rows[std::size_t(at)] == record) return false;
            rows[std::size_t(at)] = record;
            return true;
        }
        if (at == 0 && rows.front() == record) return false;
        removeRow(rows, key);
        rows.insert(rows.begin(), record);
        return true;
    }
}

template <class Derived, class List, class Base>
template <class Rows>
bool PagedListBloc<Derived, List, Base>::removeRow(Rows& list, const Key& key) {
    if constexpr (foundation::isChunkedList<Rows>) {
        return list.removeIf([&](const Record& r) { return List::keyOf(r) == key; }) > 0;
    } else {
        if (rowOf(list, key) < 0) return false;
        auto& rows = foundation::editRows(list);
        const auto before = rows.size();
        // remove_if shifts the kept rows forward in their order and erase cuts the leftover tail:
        // keys 1, 2, 1, 3 without 1 become 2, 3, and the size going from 4 to 2 makes the result
        // true.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Record& r) { return List::keyOf(r) == key; }),
                   rows.end());
        return rows.size() != before;
    }
}

// Without keys nothing is compared and the page's records are moved out, so the caller must not
// read them afterwards. With keys they are copied by appendUnique.
template <class Derived, class List, class Base>
template <class Rows>
Rows PagedListBloc<Derived, List, Base>::_appended(Rows& rows, std::vector<Record>& page) {
    if constexpr (!kKeyed) {
        static_assert(
            !requires { rows.edit(); }, "a list without keys keeps plain rows");
        Rows out = std::move(rows);
        out.reserve(decltype(out.size())(out.size() + decltype(out.size())(page.size())));
        for (Record& row : page) out.push_back(std::move(row));
        return out;
    } else if constexpr (requires { rows.edit(); }) {
        // Rows that offer edit() are gathered in a plain vector and wrapped again at the end. The
        // reserve covers the largest outcome, where no page row is a repeat.
        std::vector<Record> copy;
        copy.reserve(rows.size() + page.size());
        copy.insert(copy.end(), rows.begin(), rows.end());
        return Rows(appendUnique(std::move(copy), page));
    } else {
        return appendUnique(std::move(rows), page);
    }
}

// Starting from no rows still drops repeats inside a keyed page: 5, 5, 6 becomes 5, 6. Without
// keys the page is taken whole.
template <class Derived, class List, class Base>
template <class Rows>
Rows PagedListBloc<Derived, List, Base>::_listed(std::vector<Record>& page) {
    if constexpr (kKeyed) {
        return appendUnique(Rows{}, page);
    } else {
        Rows none;
        return _appended(none, page);
    }
}

}  // namespace user_interface
