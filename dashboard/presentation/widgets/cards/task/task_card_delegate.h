#pragma once

#include <QRect>
#include <functional>

#include "core/data/models/task.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace dashboard {

using TaskListModel = user_interface::PagedListModel<core::Task>;

// The places of a task card that answer a tap: the status chip and the owner take their
// own taps; anywhere else on the card opens the task.
enum class TaskCardArea { none, card, status, owner };

// The card of one task, painted. The full form (lists): number and name, status chip and
// owner, progress bar, priority with start and deadline, the overtime tab. The compact
// form (a ticket's rows): one line with the status chip, the owner and the name.
class TaskCardDelegate : public user_interface::RecordRowDelegate<core::Task> {
    Q_OBJECT

  public:
    using Strings = std::function<const user_interface::DashboardStrings&()>;
    enum class Form { full, compact };

    // `myId`: the signed-in user's id (the owner reads "You" on that user's tasks).
    TaskCardDelegate(user_interface::Scale scale, Strings strings, std::function<qint64()> myId,
                     Form form = Form::full, QObject* parent = nullptr);

    Form form() const { return _form; }

    // Where each section of the card painted in `rowRect` lies.
    struct Layout {
        QRect card, title, status, owner, bar, priority, dates, overtime;
    };
    Layout layout(const QRect& rowRect, const core::Task& task) const;
    // The area of the card of `task` painted in `rowRect` under `point`.
    TaskCardArea areaAt(const QRect& rowRect, const QPoint& point, const core::Task& task) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const core::Task& task,
                      const QModelIndex& index) const override;

  private:
    void _paintFull(QPainter* p, const QRect& rect, const core::Task& task) const;
    void _paintCompact(QPainter* p, const QRect& rect, const core::Task& task) const;
    int _chipWidth(const QString& name, const QFont& font) const;
    QRect _ownerName(const QRect& owner, const core::Task& task) const;

    Strings _strings;
    std::function<qint64()> _myId;
    Form _form;
};

// The placeholder card of a page on its way: four shimmering bars.
void paintTaskShimmer(QPainter* p, const QRect& card, const user_interface::Scale& scale);

}  // namespace dashboard
