#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace foundation {

// A list a holder's states share: a copy of the state copies a pointer, not the rows,
// so the copies a holder makes on the UI thread (the next state, the one handed to
// listeners, the one handed to the stored entry's worker) cost nothing however long the
// list is. The rows never change under a reader: `edit()` makes the list its own first
// when another copy still shares it.
//
//   SharedList<Row> rows = std::move(decoded);  // takes the vector over
//   next.rows = rows;                           // shares it
//   next.rows.edit().push_back(row);            // copies once, then changes its own
template <class T>
class SharedList {
  public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    SharedList() = default;
    SharedList(std::vector<T> rows)  // NOLINT(google-explicit-constructor): a list is a list
        : _rows(rows.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(rows))) {}
    SharedList(std::initializer_list<T> rows) : SharedList(std::vector<T>(rows)) {}

    const std::vector<T>& rows() const { return _rows ? *_rows : none(); }
    operator const std::vector<T>&() const { return rows(); }  // NOLINT: reads as the vector

    // The list to change, the holder's own from now on.
    std::vector<T>& edit() {
        if (!_rows)
            _rows = std::make_shared<std::vector<T>>();
        else if (_rows.use_count() > 1)
            _rows = std::make_shared<std::vector<T>>(*_rows);
        else  // a copy let go on another thread (the stored entry's worker) is done with it
            std::atomic_thread_fence(std::memory_order_acquire);
        return *_rows;
    }
    // The rows taken out (copied when another list still shares them).
    std::vector<T> take() && {
        std::vector<T> out;
        if (_rows && _rows.use_count() == 1) {
            std::atomic_thread_fence(std::memory_order_acquire);
            out = std::move(*_rows);
        } else {
            out = rows();
        }
        _rows.reset();
        return out;
    }

    size_type size() const { return rows().size(); }
    bool empty() const { return rows().empty(); }
    const_iterator begin() const { return rows().begin(); }
    const_iterator end() const { return rows().end(); }
    const T& operator[](size_type i) const { return rows()[i]; }
    const T& front() const { return rows().front(); }
    const T& back() const { return rows().back(); }
    void clear() { _rows.reset(); }
    void push_back(T row) { edit().push_back(std::move(row)); }

    // Whether both share one list (a copy that nothing changed since).
    bool sharesWith(const SharedList& other) const { return _rows == other._rows; }

    // Shared lists are equal at once; others row by row.
    friend bool operator==(const SharedList& a, const SharedList& b) {
        return a._rows == b._rows || a.rows() == b.rows();
    }
    friend bool operator==(const SharedList& a, const std::vector<T>& b) { return a.rows() == b; }

  private:
    static const std::vector<T>& none() {
        static const std::vector<T> rows;
        return rows;
    }
    std::shared_ptr<std::vector<T>> _rows;
};

}  // namespace foundation
