#pragma once

#include <QObject>

namespace core {

// The agent's total of unread notifications, as the notifications module counts it, for
// the views of other modules that show it (the dashboard's bell). The home window feeds
// it from the notification counters; a sign-out sets it back to 0.
class UnreadNotifications : public QObject {
    Q_OBJECT

  public:
    static UnreadNotifications& instance();

    qint64 total() const { return _total; }
    void setTotal(qint64 total);

  Q_SIGNALS:
    void changed(qint64 total);

  private:
    UnreadNotifications() = default;
    qint64 _total = 0;
};

}  // namespace core
