#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "core/data/models/notification.h"

namespace notifications {

class NotificationRows;

// What a tap on a notification card does: it opens what the notification names
// (through the app-wide bus and the shell's controller) and marks it read: the
// row looks read and the counters drop at once; a failed read request turns the
// row unread again and brings the counters back from the server.
class NotificationCardActions : public QObject {
    Q_OBJECT

  public:
    // `context` is the list's view (its holders and navigator are looked up from it).
    NotificationCardActions(QWidget* context, NotificationRows* model);

    void onTap(int row);
    // Whether the screen a notification leads to exists in this build: tickets and
    // campaigns open dashboard screens, which stand only where the dashboard brings
    // them. A tap on one that cannot open says so, and leaves the notification unread.
    static bool canOpen(const core::Notification& notification);

    // The bus events of a notification's route, by its type and the user's rights.
    void goToDetails(const core::Notification& notification);
    void markAsRead(const core::Notification& notification);

  private:
    QCoro::Task<> _sendRead(core::Notification notification);

    QPointer<QWidget> _context;
    QPointer<NotificationRows> _model;
};

}  // namespace notifications
