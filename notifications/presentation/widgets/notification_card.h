#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <memory>

#include "core/data/models/notification.h"

namespace notifications {

class NotificationListModel;

// Paints one notification row: the title (`object`), the content as sanitised
// HTML with the send icon at its right, the date "dd/MM/yyyy" and the check icon
// of a read row; a read row (read 1) at half opacity, with a thin divider below.
class NotificationCard : public QStyledItemDelegate {
    Q_OBJECT

  public:
    explicit NotificationCard(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The link under `pos` (row coordinates of `rect`), or "" for none.
    QString linkAt(const QModelIndex& index, const QRect& rect, const QPoint& pos) const;

    // "dd/MM/yyyy" of `createdAt` seconds since the epoch, local time.
    static QString dateText(qint64 createdAt);

  Q_SIGNALS:
    // A tap on the row outside a link.
    void tapped(const QModelIndex& index);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  private:
    struct Layout {
        QRectF title, content, date, check, send;
        double height = 0;
    };
    Layout _layout(const QRect& rect) const;
    std::unique_ptr<QTextDocument> _document(const core::Notification& n, double width) const;
};

}  // namespace notifications
