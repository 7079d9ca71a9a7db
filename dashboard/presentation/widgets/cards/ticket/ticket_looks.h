#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "core/data/models/preset.h"
#include "core/data/models/ticket.h"
#include "user_interface/presentation/localization/dashboard_strings.h"

namespace dashboard {

// Colours of the ticket screens, as ARGB.
namespace ticket_colors {
inline QColor accent() { return QColor::fromRgba(0xFFFF8A4B); }
inline QColor darkRed() { return QColor::fromRgba(0xFFA81E2C); }
inline QColor pillText() { return QColor::fromRgba(0xFFF2F2F2); }
inline QColor tabPill() { return QColor::fromRgba(0xFFF6F6F6); }
inline QColor backRed() { return QColor::fromRgba(0x66CD1313); }  // 0xFFCD1313 at 40 %
inline QColor grey() { return QColor::fromRgba(0xFFF2F2F2); }
inline QColor link() { return QColor::fromRgba(0xFFC84425); }
inline QColor black(int percent) { return QColor(0, 0, 0, percent * 255 / 100); }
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
