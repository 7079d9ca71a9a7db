/*
 * Holds one page of notifications as a flat list model, with an optional progress row at the end.
 * The rows stay as delivered; a card's read mark lives in a separate map and is laid over the row
 * by shown() and ShownReadRole, while NotificationRole gives the row without it.
 */
#include "notifications/presentation/widgets/notification_list_model.h"

namespace notifications {

NotificationListModel::NotificationListModel(QObject* parent) : QAbstractListModel(parent) {}

void NotificationListModel::setRows(std::vector<core::Notification> rows, bool footer) {
    beginResetModel();
    _rows = std::move(rows);
    _footer = footer;
    // A copy stays only while an equal notification is among the new rows. erase() already returns
    // the next iterator, so only a kept copy is stepped over.
    for (auto it = _copies.begin(); it != _copies.end();) {
        const auto found = std::find(_rows.begin(), _rows.end(), it->original);
        it = found == _rows.end() ? _copies.erase(it) : std::next(it);
    }
    endResetModel();
}

core::Notification NotificationListModel::shown(int row) const {
    if (row < 0 || row >= int(_rows.size())) return {};
    core::Notification n = _rows[std::size_t(row)];
    if (auto it = _copies.constFind(n.id); it != _copies.constEnd() && it->original == n)
        n.read = it->read;
    return n;
}

void NotificationListModel::setShownRead(const core::Notification& notification, qint64 read) {
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (_rows[i].id != notification.id) continue;
        _copies.insert(notification.id, Copy{_rows[i], read});
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at);
    }
}

int NotificationListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return int(_rows.size()) + (_footer ? 1 : 0);
}

QVariant NotificationListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // With 3 rows and a footer, index 3 is the progress row: it answers FooterRole and nothing
    // else, so `_rows` is not read past its end.
    const bool footer = index.row() >= int(_rows.size());
    if (role == FooterRole) return footer;
    if (footer) return {};
    switch (role) {
        case NotificationRole:
            return QVariant::fromValue(_rows[std::size_t(index.row())]);
        case ShownReadRole:
            return shown(index.row()).read;
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return _rows[std::size_t(index.row())].object;
        default:
            return {};
    }
}

}  // namespace notifications

#include "moc_notification_list_model.cpp"
