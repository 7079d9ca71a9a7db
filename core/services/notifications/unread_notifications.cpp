/*
 * Holds one process-wide total and signals a change only when the new value differs from it.
 */
#include "core/services/notifications/unread_notifications.h"

namespace core {

UnreadNotifications& UnreadNotifications::instance() {
    static UnreadNotifications counter;
    return counter;
}

void UnreadNotifications::setTotal(qint64 total) {
    if (total == _total) return;
    _total = total;
    Q_EMIT changed(total);
}

}  // namespace core
