/*
 * Adds a progress row and the cards' read marks to the paged model. follow() brings the rows to a
 * new list, and a reset raised on the way is caught through modelReset and becomes its result.
 */
#include "notifications/presentation/widgets/notification_rows.h"

namespace notifications {

namespace {

qint64 keyOf(const core::Notification& n) { return n.id; }

QVariant roleOf(const core::Notification& n, int role) {
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return n.object;
    return {};
}

}  // namespace

NotificationRows::NotificationRows(QObject* parent) : PagedListModel(keyOf, roleOf, parent) {
    connect(this, &QAbstractItemModel::modelReset, this, [this] { _reset = true; });
}

bool NotificationRows::follow(const std::vector<core::Notification>& rows, bool more) {
    // Cleared first, so that a reset from an earlier call is not reported again.
    _reset = false;
    // The progress row goes before the rows change and comes after them, so that
    // appended rows always go in after the last notification.
    if (!more) _setFooter(false);
    user_interface::followRows(*this, rows, keyOf);
    if (more) _setFooter(true);
    for (auto it = _copies.begin(); it != _copies.end();) {
        const int row = rowOf(it.key());
        // A copy goes when its notification has left the list or differs from the one it was made
        // for.
        it = row < 0 || !(at(row) == it->original) ? _copies.erase(it) : std::next(it);
    }
    return _reset;
}

void NotificationRows::_setFooter(bool footer) {
    if (footer == _footer) return;
    if (footer) {
        // size() leaves the progress row out, so it is that row's index. The flag changes between
        // begin and end, which keeps rowCount() in step with the signals.
        beginInsertRows({}, size(), size());
        _footer = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, size(), size());
        _footer = false;
        endRemoveRows();
    }
}

core::Notification NotificationRows::shown(int row) const {
    if (row < 0 || row >= size()) return {};
    core::Notification n = at(row);
    if (auto it = _copies.constFind(n.id); it != _copies.constEnd() && it->original == n)
        n.read = it->read;
    return n;
}

void NotificationRows::setShownRead(const core::Notification& notification, qint64 read) {
    const int row = rowOf(notification.id);
    if (row < 0) return;
    // The copy keeps the model's own row, not the caller's, because shown() compares it with that
    // row.
    _copies.insert(notification.id, Copy{at(row), read});
    Q_EMIT dataChanged(index(row), index(row));
}

int NotificationRows::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return size() + (_footer ? 1 : 0);
}

}  // namespace notifications
