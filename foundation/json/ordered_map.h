#pragma once

#include <QHash>
#include <QString>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace foundation::json {

// A text-keyed map that keeps the order in which its entries arrived (a JSON
// object's order), for maps whose order is shown to the user. Setting a key that is
// already present replaces its value in place. Equality ignores the order: two maps
// are equal when they hold the same keys with equal values. Lookups are hashed, so
// maps read from large untrusted objects stay linear to build and compare.
template <class V>
class OrderedMap {
  public:
    using value_type = std::pair<QString, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) insert(e.first, e.second);
    }

    void insert(const QString& key, V value) {
        if (const std::size_t i = position(key); i != npos) {
            _entries[i].second = std::move(value);
            return;
        }
        _entries.emplace_back(key, std::move(value));
        if (!_index.isEmpty())
            _index.insert(key, _entries.size() - 1);
        else if (_entries.size() > kLinearLimit)
            for (std::size_t i = 0; i < _entries.size(); ++i) _index.insert(_entries[i].first, i);
    }

    const V* find(const QString& key) const {
        const std::size_t i = position(key);
        return i == npos ? nullptr : &_entries[i].second;
    }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    V value(const QString& key, const V& fallback = V{}) const {
        const V* v = find(key);
        return v ? *v : fallback;
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void reserve(std::size_t n) { _entries.reserve(n); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const value_type& at(std::size_t i) const { return _entries.at(i); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size()) return false;
        for (const auto& e : a._entries) {
            const V* other = b.find(e.first);
            if (!other || !(*other == e.second)) return false;
        }
        return true;
    }

  private:
    static constexpr std::size_t npos = std::size_t(-1);
    static constexpr std::size_t kLinearLimit = 16;  // small maps search without an index

    std::size_t position(const QString& key) const {
        if (_index.isEmpty()) {
            for (std::size_t i = 0; i < _entries.size(); ++i)
                if (_entries[i].first == key) return i;
            return npos;
        }
        const auto it = _index.constFind(key);
        return it == _index.constEnd() ? npos : *it;
    }

    std::vector<value_type> _entries;
    QHash<QString, std::size_t> _index;  // key -> position, once the map outgrows kLinearLimit
};

}  // namespace foundation::json
