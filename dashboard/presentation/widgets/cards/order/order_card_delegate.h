#pragma once

#include <QtGui/qrgb.h>

#include <QHash>
#include <QRect>
#include <functional>

#include "dashboard/data/models/order/order.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/lists/chunked_list_model.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"
#include "user_interface/style/style.h"

namespace dashboard {

namespace order_looks {
inline constexpr QRgb code = user_interface::colors::brand;             // "[code]" of the name row
inline constexpr QRgb total = user_interface::colors::counterOrange;    // the total with tax
inline constexpr QRgb statusNew = user_interface::colors::statusAmber;  // 1
inline constexpr QRgb statusConfirmed = user_interface::colors::validGreen;      // 3
inline constexpr QRgb statusCancelled = user_interface::colors::statusRed;       // 5
inline constexpr QRgb statusShipping = user_interface::colors::statusDarkGreen;  // 6
inline constexpr QRgb statusDone = user_interface::colors::green;                // 7
inline constexpr QRgb statusOther = user_interface::colors::statusGrey;
// The pill colour of an order's status id (grey for any other id or a non-integer one).
QRgb statusColor(std::optional<qint64> id);
}  // namespace order_looks

using OrderListModel = user_interface::ChunkedListModel<Order>;

// The places of an order card that answer a tap.
enum class OrderCardArea { none, name, creator, updater, note, card };

// One sales order as a painted card of the order list: "[code] - customer", the
// creator and the updater, the latest note and the service months (when there are
// any), the status pill and the total with tax. Cards are as tall as their note needs;
// heights are kept per order and width.
class OrderCardDelegate : public user_interface::RecordRowDelegate<Order> {
    Q_OBJECT

  public:
    using Strings = std::function<const user_interface::DashboardStrings&()>;
    OrderCardDelegate(user_interface::Scale scale, Strings strings, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    struct Layout {
        QRect card, name, divider1, creator, updater, divider2, note, noteTitle, noteText, months,
            divider3, bottom;
        bool hasNote = false;  // the first note's text
        bool hasMonths = false;
    };
    Layout layout(const QRect& rowRect, const Order& order) const;
    OrderCardArea areaAt(const QRect& rowRect, const Order& order, const QPoint& point) const;
    // The note section opens the notes sheet only with two notes or more.
    static bool notesOpen(const Order& order) { return order.noteHistory.size() >= 2; }

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const Order& order,
                      const QModelIndex& index) const override;

  private:
    int _heightOf(const Order& order, int width) const;
    int _noteHeight(const QString& text, int width) const;
    int _monthsHeight(const QString& text, int width) const;

    Strings _strings;
    mutable QHash<QPair<qint64, int>, int> _heights;
    mutable QHash<QPair<QString, int>, int> _textHeights;
};

}  // namespace dashboard
