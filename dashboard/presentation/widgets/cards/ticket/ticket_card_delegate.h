#pragma once

#include <QCache>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/data/models/ticket.h"
#include "dashboard/presentation/widgets/cards/task/task_card_delegate.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace dashboard {

class CompactTaskRows;

using TicketListModel = user_interface::PagedListModel<core::Ticket>;

// The places of a ticket card that answer a tap.
enum class TicketCardArea { none, title, status, customer, content, tasks, creator, owner };

// The card of one ticket in the ticket lists, painted: number and name, priority and
// status, customer, content (four lines at most), the task summary with one compact row
// per task of the ticket, creator and owner, start and deadline. A card is as tall as
// its task rows make it; a tap is told apart by areaAt() and taskRowAt().
class TicketCardDelegate : public user_interface::RecordRowDelegate<core::Ticket> {
    Q_OBJECT

  public:
    using Strings = std::function<const user_interface::DashboardStrings&()>;
    // `myId`: the signed-in user's id, for the task rows' owners.
    TicketCardDelegate(user_interface::Scale scale, Strings strings, QObject* parent = nullptr,
                       std::function<qint64()> myId = {});
    ~TicketCardDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The height of the card of `ticket`.
    int cardHeight(const core::Ticket& ticket) const;

    // The area of the card painted in `rowRect` under `point` (a card of `taskRows` rows).
    TicketCardArea areaAt(const QRect& rowRect, const QPoint& point, int taskRows = 0) const;
    // The task row of the card of `ticket` under `point`, or -1.
    int taskRowAt(const QRect& rowRect, const QPoint& point, const core::Ticket& ticket) const;
    // Where `point` falls in the task row `row` of that card (its status chip or the row).
    TaskCardArea taskAreaAt(const QRect& rowRect, const QPoint& point, const core::Ticket& ticket,
                            int row) const;

    // Where each section of the card painted in `rowRect` lies; `taskRows` task rows
    // under the task summary.
    struct Layout {
        QRect card, title, status, priority, customer, content, tasks, creator, owner, dates;
        QList<QRect> taskRows;
    };
    Layout layout(const QRect& rowRect, int taskRows = 0) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const core::Ticket& ticket,
                      const QModelIndex& index) const override;

  private:
    Strings _strings;
    mutable QCache<QString, QStringList> _contentLines{4000};
    std::unique_ptr<CompactTaskRows> _taskRows;
};

// The placeholder card of a page on its way.
void paintTicketShimmer(QPainter* p, const QRect& card, const user_interface::Scale& scale);

}  // namespace dashboard
