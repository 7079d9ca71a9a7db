#pragma once

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace foundation {

// The rows of a long list that grows by pages, as the states of its holder carry
// them: runs of immutable rows shared by every state (and every copy a listener
// or the store's worker keeps). A new page adds a run of its own rows and leaves
// the others where they are, so a page costs only its own rows, where a single
// shared vector (SharedList) is copied whole by each page. Reads as a QList (size,
// at, iteration); a state already emitted never changes under its readers.
//
// Short runs at the end are joined with the next page (runs stay long, so
// finding a row by its position stays quick).
template <class T>
class ChunkedList {
    using Run = std::shared_ptr<const std::vector<T>>;
    struct Runs {
        std::vector<Run> runs;
        std::vector<std::size_t> ends;  // the size of the list up to each run
    };

  public:
    using value_type = T;
    using size_type = qsizetype;
    using const_reference = const T&;
    using reference = const T&;

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return (*_runs->runs[_run])[_at]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++_at == _runs->runs[_run]->size()) {
                ++_run;
                _at = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& o) const { return _run == o._run && _at == o._at; }

      private:
        friend class ChunkedList;
        const_iterator(const Runs* runs, std::size_t run) : _runs(runs), _run(run) {}
        const Runs* _runs = nullptr;
        std::size_t _run = 0;
        std::size_t _at = 0;
    };
    using iterator = const_iterator;

    ChunkedList() = default;
    ChunkedList(std::vector<T> rows) {  // NOLINT: a vector reads as the list it holds
        append(std::move(rows));
    }
    ChunkedList(const QList<T>& rows)  // NOLINT: as the rows of a QList
        : ChunkedList(std::vector<T>(rows.begin(), rows.end())) {}
    ChunkedList(std::initializer_list<T> rows) : ChunkedList(std::vector<T>(rows)) {}

    qsizetype size() const { return _runs ? qsizetype(_runs->ends.back()) : 0; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return !_runs; }
    bool empty() const { return isEmpty(); }

    const T& at(qsizetype i) const {
        Q_ASSERT(i >= 0 && i < size());
        const auto& ends = _runs->ends;
        const std::size_t run =
            std::size_t(std::upper_bound(ends.begin(), ends.end(), std::size_t(i)) - ends.begin());
        const std::size_t start = run == 0 ? 0 : ends[run - 1];
        return (*_runs->runs[run])[std::size_t(i) - start];
    }
    const T& operator[](qsizetype i) const { return at(i); }
    const T& front() const { return _runs->runs.front()->front(); }
    const T& back() const { return _runs->runs.back()->back(); }
    const T& first() const { return front(); }
    const T& last() const { return back(); }

    const_iterator begin() const {
        return _runs ? const_iterator(_runs.get(), 0) : const_iterator();
    }
    const_iterator end() const {
        return _runs ? const_iterator(_runs.get(), _runs->runs.size()) : const_iterator();
    }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // The rows from `from` on (to the end, or `count` of them), as a QList of their own.
    QList<T> mid(qsizetype from, qsizetype count = -1) const {
        const qsizetype to = count < 0 ? size() : std::min(size(), from + count);
        QList<T> out;
        if (from >= to) return out;
        out.reserve(to - from);
        for (qsizetype i = from; i < to; ++i) out.append(at(i));
        return out;
    }
    QList<T> toList() const { return mid(0); }

    // The rows of `runs`, in their order, each run kept as one (none is copied or moved).
    static ChunkedList fromRuns(std::vector<std::vector<T>> runs) {
        ChunkedList out;
        auto next = std::make_shared<Runs>();
        std::size_t total = 0;
        for (auto& run : runs) {
            if (run.empty()) continue;
            total += run.size();
            next->ends.push_back(total);
            next->runs.push_back(std::make_shared<const std::vector<T>>(std::move(run)));
        }
        if (!next->runs.empty()) out._runs = std::move(next);
        return out;
    }

    // Adds `rows` at the end: the rows already listed stay shared.
    void append(std::vector<T> rows) {
        if (rows.empty()) return;
        auto next = _runs ? std::make_shared<Runs>(*_runs) : std::make_shared<Runs>();
        if (!next->runs.empty() && next->runs.back()->size() < kShortRun) {
            // A short last run is joined with the new rows (a copy of a few rows).
            auto joined = std::vector<T>(*next->runs.back());
            joined.reserve(joined.size() + rows.size());
            std::move(rows.begin(), rows.end(), std::back_inserter(joined));
            next->runs.back() = std::make_shared<const std::vector<T>>(std::move(joined));
            next->ends.back() = (next->ends.size() > 1 ? next->ends[next->ends.size() - 2] : 0) +
                                next->runs.back()->size();
        } else {
            const std::size_t before = next->ends.empty() ? 0 : next->ends.back();
            next->ends.push_back(before + rows.size());
            next->runs.push_back(std::make_shared<const std::vector<T>>(std::move(rows)));
        }
        _runs = std::move(next);
    }
    void append(const T& row) { append(std::vector<T>{row}); }
    void append(const QList<T>& rows) { append(std::vector<T>(rows.begin(), rows.end())); }

    // Puts `row` first: the rows already listed stay shared.
    void prepend(const T& row) {
        auto next = std::make_shared<Runs>();
        next->runs.push_back(std::make_shared<const std::vector<T>>(std::vector<T>{row}));
        next->ends.push_back(1);
        if (_runs) {
            for (std::size_t r = 0; r < _runs->runs.size(); ++r) {
                next->runs.push_back(_runs->runs[r]);
                next->ends.push_back(_runs->ends[r] + 1);
            }
        }
        _runs = std::move(next);
    }

    // Puts `row` at `i` in place of the row there: only its run is copied.
    void replace(qsizetype i, T row) {
        Q_ASSERT(i >= 0 && i < size());
        auto next = std::make_shared<Runs>(*_runs);
        const auto& ends = next->ends;
        const std::size_t run =
            std::size_t(std::upper_bound(ends.begin(), ends.end(), std::size_t(i)) - ends.begin());
        const std::size_t start = run == 0 ? 0 : ends[run - 1];
        auto copy = std::vector<T>(*next->runs[run]);
        copy[std::size_t(i) - start] = std::move(row);
        next->runs[run] = std::make_shared<const std::vector<T>>(std::move(copy));
        _runs = std::move(next);
    }

    // Takes out the rows `pred` holds for; only the runs holding one are copied. The
    // number taken out.
    template <class Pred>
    qsizetype removeIf(Pred pred) {
        if (!_runs) return 0;
        auto next = std::make_shared<Runs>();
        std::size_t total = 0;
        qsizetype taken = 0;
        for (const Run& run : _runs->runs) {
            Run kept = run;
            if (std::any_of(run->begin(), run->end(), pred)) {
                std::vector<T> rest;
                std::copy_if(run->begin(), run->end(), std::back_inserter(rest),
                             [&](const T& row) { return !pred(row); });
                taken += qsizetype(run->size() - rest.size());
                kept = rest.empty() ? nullptr
                                    : std::make_shared<const std::vector<T>>(std::move(rest));
            }
            if (!kept) continue;
            total += kept->size();
            next->runs.push_back(std::move(kept));
            next->ends.push_back(total);
        }
        if (taken == 0) return 0;
        _runs = next->runs.empty() ? nullptr : std::move(next);
        return taken;
    }

    void clear() { _runs.reset(); }

    // Both hold the very same rows (or none).
    bool sharesWith(const ChunkedList& o) const { return _runs == o._runs; }

    // `o`'s rows are the first rows of this list: the runs both share are not read.
    bool startsWith(const ChunkedList& o) const {
        if (o.size() > size()) return false;
        if (!o._runs || _runs == o._runs) return true;
        std::size_t run = 0;
        const auto& mine = _runs->runs;
        const auto& theirs = o._runs->runs;
        while (run < theirs.size() && run < mine.size() && mine[run] == theirs[run]) ++run;
        const std::size_t from = run == 0 ? 0 : o._runs->ends[run - 1];
        for (std::size_t i = from; i < std::size_t(o.size()); ++i)
            if (!(at(qsizetype(i)) == o.at(qsizetype(i)))) return false;
        return true;
    }

    // Calls `changed(i)` for each row i that may differ from row i of `before`, a list
    // of the same size: the runs both hold at the same place are skipped unread. False
    // (and no call) when the sizes differ.
    template <class F>
    bool forEachRowNotSharedWith(const ChunkedList& before, F changed) const {
        if (size() != before.size()) return false;
        if (!_runs || _runs == before._runs) return true;
        const auto& theirs = before._runs->ends;
        std::size_t start = 0;
        for (std::size_t r = 0; r < _runs->runs.size(); ++r) {
            const std::size_t end = _runs->ends[r];
            const auto at = std::lower_bound(theirs.begin(), theirs.end(), end);
            const std::size_t run = std::size_t(at - theirs.begin());
            const bool shared = at != theirs.end() && *at == end &&
                                (run == 0 ? 0 : theirs[run - 1]) == start &&
                                before._runs->runs[run] == _runs->runs[r];
            if (!shared)
                for (std::size_t i = start; i < end; ++i) changed(qsizetype(i));
            start = end;
        }
        return true;
    }

    bool operator==(const ChunkedList& o) const {
        return sharesWith(o) || (size() == o.size() && startsWith(o));
    }

  private:
    static constexpr std::size_t kShortRun = 64;

    // Never changed once a list holds it (a change makes new runs).
    std::shared_ptr<const Runs> _runs;
};

template <class Rows>
inline constexpr bool isChunkedList = false;
template <class T>
inline constexpr bool isChunkedList<ChunkedList<T>> = true;

}  // namespace foundation
