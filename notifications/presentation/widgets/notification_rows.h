#pragma once

#include <QHash>
#include <vector>

#include "core/data/models/notification.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"

namespace notifications {

// The rows of a notification list, on the kit's paged model: the notifications
// of the category shown, in the holder's order, and one more row at the end (the
// progress line) while further pages exist. Each notification may carry its
// card's own copy of its read mark, set when the card marks it read, before the
// server answered; the copy lasts while the list brings the notification
// unchanged (a reload that brings it changed drops it).
class NotificationRows : public user_interface::PagedListModel<core::Notification> {
  public:
    explicit NotificationRows(QObject* parent = nullptr);

    // Shows `rows` with the least change: a further page is appended and a changed
    // notification replaced where it stands, so the view keeps its place; anything
    // else is listed anew (true then). `more`: the progress row follows them.
    bool follow(const std::vector<core::Notification>& rows, bool more);
    bool hasFooter() const { return _footer; }
    bool isFooter(int row) const { return _footer && row == size(); }

    // The notification as its card shows it (its own read copy applied).
    core::Notification shown(int row) const;
    void setShownRead(const core::Notification& notification, qint64 read);

    int rowCount(const QModelIndex& parent = {}) const override;

  private:
    void _setFooter(bool footer);

    bool _footer = false;
    bool _reset = false;  // the rows were listed anew during a follow
    // The card copies, by notification id, with the notification they were made for.
    struct Copy {
        core::Notification original;
        qint64 read = 0;
    };
    QHash<qint64, Copy> _copies;
};

}  // namespace notifications
