#pragma once

#include <QRect>
#include <functional>
#include <vector>

#include "dashboard/data/models/booking/booking.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace dashboard {

// "12 khách" / "1 guest", "2 guests".
QString bookingGuests(qint64 count, const user_interface::DashboardStrings& t);

enum class BookingCardArea { none, phone, creator };

// The card of one reservation, painted: code and restaurant, customer and phone (a tap
// calls), creator (a tap opens the profile), date, time and table, the note and
// promotions when there are some, the status pill and the guests.
class BookingCardDelegate : public user_interface::RecordRowDelegate<Booking> {
    Q_OBJECT

  public:
    using Strings = std::function<const user_interface::DashboardStrings&()>;
    BookingCardDelegate(user_interface::Scale scale, Strings strings, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The card's height in a row `rowWidth` wide (0: the note and promotions on one line).
    int heightOf(const Booking& b, int rowWidth = 0) const;

    struct Layout {
        QRect card, name, customer, phone, creator, dates, note, bottom;
        std::vector<QRect> dateIcons;  // the date's, the time's and the table's icons
    };
    Layout layout(const Booking& b, const QRect& rowRect) const;
    BookingCardArea areaAt(const Booking& b, const QRect& rowRect, const QPoint& point) const;

  protected:
    int _rowHeight() const override;
    // How many lines `text` takes in the note section of a row `rowWidth` wide.
    int _lines(const QString& text, int rowWidth) const;
    double _noteHeight(const Booking& b, int rowWidth) const;
    void _paintRecord(QPainter* p, const QRect& rect, const Booking& b,
                      const QModelIndex& index) const override;

  private:
    Strings _strings;
};

}  // namespace dashboard
