#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <functional>
#include <vector>

namespace user_interface {

// The rows of a long list: records of one type in display order, each known by
// its key (its id). Pages are appended (or, for newer records, prepended); a
// record whose key is listed already is not listed twice, so overlapping pages
// (the list moved on the server between two loads) keep one row per record. A
// live update replaces a record in place by its key.
//
// Views read the records through at(); the roles a plain view or a test reads
// (the display text, a flag) come from the optional role reader.
template <class T, class Key = qint64>
class PagedListModel : public QAbstractListModel {
  public:
    using KeyOf = std::function<Key(const T&)>;
    using RoleReader = std::function<QVariant(const T&, int role)>;

    explicit PagedListModel(KeyOf keyOf, RoleReader roles = {}, QObject* parent = nullptr)
        : QAbstractListModel(parent), _keyOf(std::move(keyOf)), _roles(std::move(roles)) {}

    const QList<T>& items() const { return _items; }
    const T& at(int row) const { return _items.at(row); }
    int size() const { return int(_items.size()); }
    // The row of the record with `key`, or -1.
    int rowOf(const Key& key) const { return _rows.value(key, -1); }

    // Every row anew (a first page, a search result), as given.
    void setItems(QList<T> items) {
        beginResetModel();
        _items = std::move(items);
        _reindex();
        endResetModel();
    }
    void clear() { setItems({}); }

    // Adds the records not listed yet, at the end; the number added.
    int append(const QList<T>& records) { return _insert(records, int(_items.size())); }
    // Adds the records not listed yet, at the start, in their order; the number added.
    int prepend(const QList<T>& records) { return _insert(records, 0); }

    // Replaces the listed record with the same key; false when there is none.
    bool replace(const T& record) {
        const int row = rowOf(_keyOf(record));
        if (row < 0) return false;
        _items[row] = record;
        Q_EMIT dataChanged(index(row), index(row));
        return true;
    }
    // Puts the listed record with the same key first, as `record` (a chat with a
    // new message): one row moves, the others keep their order and the view its
    // place. False when it is not listed.
    bool moveToFront(const T& record) {
        const int row = rowOf(_keyOf(record));
        if (row < 0) return false;
        if (row > 0) {
            beginMoveRows({}, row, row, {}, 0);
            _items.move(row, 0);
            // Only the rows above it moved (one down each).
            for (int i = 0; i <= row; ++i) _rows.insert(_keyOf(_items.at(i)), i);
            endMoveRows();
        }
        if (!(_items.at(0) == record)) {
            _items[0] = record;
            Q_EMIT dataChanged(index(0), index(0));
        }
        return true;
    }
    // Takes the record with `key` out; false when there is none.
    bool remove(const Key& key) {
        const int row = rowOf(key);
        if (row < 0) return false;
        beginRemoveRows({}, row, row);
        _items.removeAt(row);
        _reindex();
        endRemoveRows();
        return true;
    }
    // Every row is drawn again (what a row shows changed outside its record).
    void refreshAll() {
        if (!_items.isEmpty()) Q_EMIT dataChanged(index(0), index(int(_items.size()) - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(_items.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= _items.size() || !_roles) return {};
        return _roles(_items.at(index.row()), role);
    }

  private:
    int _insert(const QList<T>& records, int at) {
        QList<T> fresh;
        QHash<Key, bool> seen;
        for (const T& record : records) {
            const Key key = _keyOf(record);
            if (_rows.contains(key) || seen.contains(key)) continue;
            seen.insert(key, true);
            fresh.append(record);
        }
        if (fresh.isEmpty()) return 0;
        beginInsertRows({}, at, at + int(fresh.size()) - 1);
        if (at == int(_items.size())) {
            // A further page: only its own rows are indexed (the rows before keep theirs).
            _items.append(fresh);
            for (int row = at; row < int(_items.size()); ++row)
                _rows.insert(_keyOf(_items.at(row)), row);
        } else {
            for (int i = 0; i < fresh.size(); ++i) _items.insert(at + i, fresh.at(i));
            _reindex();
        }
        endInsertRows();
        return int(fresh.size());
    }
    void _reindex() {
        _rows.clear();
        _rows.reserve(_items.size());
        for (int row = 0; row < _items.size(); ++row) _rows.insert(_keyOf(_items.at(row)), row);
    }

    KeyOf _keyOf;
    RoleReader _roles;
    QList<T> _items;
    QHash<Key, int> _rows;
};

// Shows a holder's `rows` (in display order) in `model` with the least change: rows
// appended after the listed ones (a further page) keep the reader's place, a changed
// record is replaced where it stands, anything else is listed anew.
template <class T, class Key, class KeyOf>
void followRows(PagedListModel<T, Key>& model, const std::vector<T>& rows, KeyOf keyOf) {
    const int shown = model.size();
    bool prefix = shown > 0 && int(rows.size()) >= shown;
    for (int i = 0; prefix && i < shown; ++i)
        prefix = keyOf(rows[std::size_t(i)]) == keyOf(model.at(i));
    if (!prefix) {
        model.setItems(QList<T>(rows.begin(), rows.end()));
        return;
    }
    for (int i = 0; i < shown; ++i)
        if (!(rows[std::size_t(i)] == model.at(i))) model.replace(rows[std::size_t(i)]);
    if (int(rows.size()) > shown) model.append(QList<T>(rows.begin() + shown, rows.end()));
}

}  // namespace user_interface
