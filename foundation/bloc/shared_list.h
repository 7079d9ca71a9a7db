#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace foundation {

// The rows of a long list as the states of its holder carry them: one immutable
// vector shared by every state (and every copy a listener or the store's worker
// keeps), so a new state costs no copy of its rows. It reads as a
// `const std::vector<T>&`; a change (edit(), push_back(), clear()) first copies
// the rows when anything else shares them, so a state already emitted never
// changes under its readers. Two lists holding the same rows compare equal
// without a walk (sharesWith()).
template <class T>
class SharedList {
  public:
    using value_type = T;
    using size_type = std::size_t;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;
    using const_reference = const T&;
    using reference = const T&;

    SharedList() = default;
    SharedList(std::vector<T> items)  // NOLINT: a vector reads as the list it holds
        : _items(items.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(items))) {}
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

    const std::vector<T>& items() const { return _items ? *_items : none(); }
    operator const std::vector<T>&() const { return items(); }  // NOLINT

    std::size_t size() const { return _items ? _items->size() : 0; }
    bool empty() const { return !_items || _items->empty(); }
    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const T& operator[](std::size_t i) const { return (*_items)[i]; }
    const T& at(std::size_t i) const { return items().at(i); }
    const T& front() const { return _items->front(); }
    const T& back() const { return _items->back(); }

    // The rows to change in place: copied first when another list shares them.
    std::vector<T>& edit() {
        if (!_items)
            _items = std::make_shared<std::vector<T>>();
        else if (_items.use_count() > 1)
            _items = std::make_shared<std::vector<T>>(*_items);
        else  // a copy let go on another thread (the stored entry's worker) is done with it
            std::atomic_thread_fence(std::memory_order_acquire);
        return *_items;
    }
    // The rows taken out (copied when another list still shares them).
    std::vector<T> take() && {
        std::vector<T> out;
        if (_items && _items.use_count() == 1) {
            std::atomic_thread_fence(std::memory_order_acquire);
            out = std::move(*_items);
        } else {
            out = items();
        }
        _items.reset();
        return out;
    }
    void push_back(T item) { edit().push_back(std::move(item)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        return edit().emplace_back(std::forward<Args>(args)...);
    }
    void reserve(std::size_t n) { edit().reserve(n); }
    void clear() { _items.reset(); }

    // Both hold the very same rows (or none).
    bool sharesWith(const SharedList& o) const {
        return _items == o._items || (empty() && o.empty());
    }

    bool operator==(const SharedList& o) const { return sharesWith(o) || items() == o.items(); }
    bool operator==(const std::vector<T>& o) const { return items() == o; }

  private:
    static const std::vector<T>& none() {
        static const std::vector<T> empty;
        return empty;
    }

    // Never changed while another list holds it (edit() copies first).
    std::shared_ptr<std::vector<T>> _items;
};

// The rows of a list to change in place, whether it is a plain container or a shared one.
template <class Rows>
Rows& editRows(Rows& rows) {
    return rows;
}
template <class T>
std::vector<T>& editRows(SharedList<T>& rows) {
    return rows.edit();
}

}  // namespace foundation
