#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "core/data/models/preset.h"
#include "core/data/models/ticket.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/color.h"

namespace dashboard {

// Colours of the ticket screens, as ARGB.
namespace ticket_colors {
inline QColor accent() { return QColor::fromRgba(user_interface::colors::brand); }
inline QColor darkRed() { return QColor::fromRgba(user_interface::colors::deepRed); }
inline QColor pillText() { return QColor::fromRgba(user_interface::colors::shadow); }
inline QColor tabPill() { return QColor::fromRgba(user_interface::colors::tabPill); }
inline QColor backRed() {
    return user_interface::withOpacity(user_interface::colors::solidRed, 0.4);
}
inline QColor grey() { return QColor::fromRgba(user_interface::colors::shimmerBase); }
inline QColor link() { return QColor::fromRgba(user_interface::colors::red); }
inline QColor black(int percent) { return user_interface::blackPercent(percent); }
// A colour as a style sheet reads it, alpha included.
inline QString css(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}
}  // namespace ticket_colors

// The chip colour of a ticket status by its `id_status`; grey for an id outside the known ones.
QColor ticketStatusColor(qint64 idStatus);

// The mark of a priority by its id: the low-priority symbol for 1 and 2, the high one otherwise.
struct PriorityMark {
    bool high = true;
    QColor color;
    bool operator==(const PriorityMark&) const = default;
};
PriorityMark priorityMark(qint64 idPriority);

// The task section of a card: its heading ("Task (3)") and its summary line.
QString ticketTaskHeading(const core::TaskData& tasks, const user_interface::DashboardStrings& t);
QString ticketTaskSummary(const core::TaskData& tasks, const user_interface::DashboardStrings& t);

// The counts shown on the tabs of the held presets: the fetched list's when it has as many
// entries as the held one (it is newer), else the held presets' own.
std::vector<qint64> presetTabCounts(const std::vector<core::Preset>& held,
                                    const std::vector<core::Preset>& fetched);
// A tab's label: the name, followed by " (count)" when the count is above 0.
QString presetTabLabel(const core::Preset& preset, qint64 count);
// Whether the fetched presets differ from the held ones (length or an id at some position).
bool presetsChanged(const std::vector<core::Preset>& fetched,
                    const std::vector<core::Preset>& held);

}  // namespace dashboard
