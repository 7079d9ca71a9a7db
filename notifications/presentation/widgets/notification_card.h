#pragma once

#include <QCache>
#include <QHash>
#include <QTextDocument>
#include <memory>

#include "core/data/models/notification.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace notifications {

class NotificationRows;

// Paints one notification row of NotificationRows: the title (`object`), the
// content as sanitised HTML with the send icon at its right, the date
// "dd/MM/yyyy" and the check icon of a read row; a read row (read 1) at half
// opacity, with a thin divider below; the progress row as a ring. A row's height
// follows its text at the width it is laid out in: heights are kept per
// notification and width, and the laid-out texts of the rows last painted.
class NotificationCard : public user_interface::RecordRowDelegate<core::Notification> {
    Q_OBJECT

  public:
    explicit NotificationCard(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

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

    // The progress row's.
    int _rowHeight() const override { return 48; }
    int _recordHeight(const core::Notification& n, int width) const override;
    void _paintRow(QPainter* p, const QStyleOptionViewItem& option, const core::Notification& n,
                   const QModelIndex& index) const override;

  private:
    struct Layout {
        QRectF title, content, send;
    };
    Layout _layout(const QRect& rect) const;
    // The content of `n` laid out `width` wide (kept for the rows last painted).
    QTextDocument& _document(const core::Notification& n, double width) const;

    // A notification's height at up to two widths (a scroll bar that comes and goes).
    struct Heights {
        QString content;
        double fontSize = 0;
        int width[2] = {-1, -1};
        int height[2] = {0, 0};
    };
    mutable QHash<qint64, Heights> _heights;
    struct Laid {
        QString content;
        double fontSize = 0;
        std::unique_ptr<QTextDocument> document;
    };
    mutable QCache<QPair<qint64, int>, Laid> _documents{64};
};

}  // namespace notifications
