#pragma once

#include <QCache>
#include <QRect>
#include <QStringList>
#include <functional>

#include "core/data/models/ticket.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace dashboard {

using TicketListModel = user_interface::PagedListModel<core::Ticket>;

// The places of a ticket card that answer a tap.
enum class TicketCardArea { none, title, status, customer, content, tasks, creator, owner };

// The card of one ticket in the ticket lists, painted: number and name, priority and
// status, customer, content (four lines at most), the task summary, creator and owner,
// start and deadline. Every card has the same height; a tap is told apart by areaAt().
class TicketCardDelegate : public user_interface::RecordRowDelegate<core::Ticket> {
    Q_OBJECT

  public:
    using Strings = std::function<const user_interface::DashboardStrings&()>;
    TicketCardDelegate(user_interface::Scale scale, Strings strings, QObject* parent = nullptr);

    // The area of the card painted in `rowRect` under `point`.
    TicketCardArea areaAt(const QRect& rowRect, const QPoint& point) const;

    // Where each section of the card painted in `rowRect` lies.
    struct Layout {
        QRect card, title, status, priority, customer, content, tasks, creator, owner, dates;
    };
    Layout layout(const QRect& rowRect) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const core::Ticket& ticket,
                      const QModelIndex& index) const override;

  private:
    Strings _strings;
    mutable QCache<QString, QStringList> _contentLines{4000};
};

// The placeholder card of a page on its way.
void paintTicketShimmer(QPainter* p, const QRect& card, const user_interface::Scale& scale);

}  // namespace dashboard
