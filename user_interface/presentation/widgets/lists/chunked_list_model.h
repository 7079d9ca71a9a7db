#pragma once

#include <QAbstractListModel>
#include <functional>

#include "foundation/bloc/chunked_list.h"

namespace user_interface {

// A holder's long list shown as its states carry it: the model holds the very rows the
// states share (a foundation::ChunkedList, no copy of its own), so showing a list of any
// length copies no row, and a further page costs only the notice of its own rows.
//
// Views read the records through at(); the roles a plain view or a test reads come from
// the optional role reader (as PagedListModel's).
template <class T>
class ChunkedListModel : public QAbstractListModel {
  public:
    using Rows = foundation::ChunkedList<T>;
    using RoleReader = std::function<QVariant(const T&, int role)>;

    explicit ChunkedListModel(RoleReader roles = {}, QObject* parent = nullptr)
        : QAbstractListModel(parent), _roles(std::move(roles)) {}

    const Rows& rows() const { return _rows; }
    const T& at(int row) const { return _rows.at(row); }
    int size() const { return int(_rows.size()); }

    // Every row anew (a first page, a search result).
    void setRows(Rows rows) {
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
    }
    void clear() { setRows({}); }

    // Shows `rows`, which follow the rows shown when those are their first rows (a further
    // page: only the rows after them are inserted, the view keeps its place; the runs both
    // lists share are not compared). Anything else is shown anew. True when they followed.
    bool follow(Rows rows) {
        if (rows.sharesWith(_rows)) return true;
        if (_rows.isEmpty() || !rows.startsWith(_rows)) {
            setRows(std::move(rows));
            return false;
        }
        const int shown = size();
        if (rows.size() == shown) {
            _rows = std::move(rows);  // the same records
            return true;
        }
        beginInsertRows({}, shown, int(rows.size()) - 1);
        _rows = std::move(rows);
        endInsertRows();
        return true;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : size();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= size() || !_roles) return {};
        return _roles(_rows.at(index.row()), role);
    }

  private:
    RoleReader _roles;
    Rows _rows;
};

}  // namespace user_interface
