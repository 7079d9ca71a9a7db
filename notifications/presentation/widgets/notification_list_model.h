#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <vector>

#include "core/data/models/notification.h"

namespace notifications {

// The rows of one category page. Each row may carry the card's own copy of its
// read mark (set when the card marks it read, before the server answered); a
// reload that brings the notification changed drops the copy.
class NotificationListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    enum Role { NotificationRole = Qt::UserRole + 1, ShownReadRole, FooterRole };

    explicit NotificationListModel(QObject* parent = nullptr);

    // `footer`: one more row, the progress line, while further pages exist.
    void setRows(std::vector<core::Notification> rows, bool footer);
    const std::vector<core::Notification>& rows() const { return _rows; }
    bool hasFooter() const { return _footer; }

    // The notification as its card shows it (its own read copy applied).
    core::Notification shown(int row) const;
    void setShownRead(const core::Notification& notification, qint64 read);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<core::Notification> _rows;
    bool _footer = false;
    // The card copies, by notification id, with the notification they were made for.
    struct Copy {
        core::Notification original;
        qint64 read = 0;
    };
    QHash<qint64, Copy> _copies;
};

}  // namespace notifications

Q_DECLARE_METATYPE(core::Notification)
