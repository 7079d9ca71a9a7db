/*
 * Shows one day's task entries as coloured rows scrolling beneath a fixed header with the day's
 * title and a summary of the finished work. The constructor builds the empty frame and then fills
 * it by rendering; a task update from the bus replaces the matching entry and renders again. Each
 * render takes everything from the stored entries and date: it words the title and summary,
 * deletes the old rows and makes new ones. A tap travels from a row through its callback to the
 * owner's `openTask`.
 */
#include "dashboard/presentation/widgets/list/tasks_calendar/tasks_calendar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/presentation/blocs/app_bloc.h"
#include "core/utils/int_extension.h"
#include "dashboard/data/models/calendar_source/task_calendar_source.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "foundation/time/clock.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/date_time_extension.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

namespace {

// The one status that `dayListSummary` counts; an entry in another status adds neither to the
// count nor to the minutes.
constexpr qint64 kCompleted = 5;

// One entry: its name and time line on its status colour.
class TaskCalendarInfoCard : public QWidget {
  public:
    // The row holds its own copy of the entry, so a later change in the calendar's list does not
    // reach it; `_render` replaces the row instead.
    TaskCalendarInfoCard(TaskCalendar entry, bool vietnamese, std::function<void(qint64)> onTap,
                         QWidget* parent)
        : QWidget(parent), _entry(std::move(entry)), _vi(vietnamese), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("TaskCalendarInfoCard"));
        // Only the height is fixed; the width comes from the layout. With 4 px kept free above and
        // below, 44 px remain for the two lines of text.
        setFixedHeight(52);
        setCursor(Qt::PointingHandCursor);
    }
    const TaskCalendar& entry() const { return _entry; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(taskStatusColor(_entry.status));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        const QRect inner = rect().adjusted(6, 4, -6, -4);
        const QFont name = user_interface::interFont(16), time = user_interface::interFont(14);
        const QFontMetrics nm(name), tm(time);
        p.setPen(Qt::white);
        p.setFont(name);
        p.drawText(QRect(inner.left(), inner.top(), inner.width(), nm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   nm.elidedText(_entry.name, Qt::ElideRight, inner.width()));
        p.setPen(QColor::fromRgba(user_interface::colors::white153));
        p.setFont(time);
        // Today's date is read at each paint, so a repaint after midnight passes the new date to
        // the time line.
        p.drawText(
            QRect(inner.left(), inner.top() + nm.height(), inner.width(), tm.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            tm.elidedText(calendarTimeLine(_entry, foundation::Clock::instance().now().date(), _vi),
                          Qt::ElideRight, inner.width()));
    }
    // The tap counts on release and only inside the row, so a press dragged off the row opens
    // nothing. The callback is tested because calling an empty `std::function` throws.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap)
            _onTap(_entry.id);
    }

  private:
    TaskCalendar _entry;
    bool _vi;
    std::function<void(qint64)> _onTap;
};

}  // namespace

// Adds up count and minutes in one pass. Two completed entries of 30 and 45 minutes beside one in
// another status give a count of 2 and 75 minutes.
DayListSummary dayListSummary(const std::vector<TaskCalendar>& entries, bool vietnamese) {
    int done = 0;
    qint64 minutes = 0;
    for (const auto& e : entries)
        if (e.status == kCompleted) {
            ++done;
            // A negative duration counts as zero, so it cannot eat into the other entries'
            // minutes; its task is still counted.
            minutes += std::max<qint64>(0, e.taskDuration);
        }
    const auto& t = ModuleLocalization::forLanguage(vietnamese ? user_interface::Language::vi
                                                               : user_interface::Language::en);
    DayListSummary out;
    out.completed = t.completed;
    // The spaces belong to the count and time pieces, so the four pieces join without separators.
    // Only exactly 1 takes the singular word; 0 takes the plural.
    out.count = QLatin1Char(' ') + QString::number(done) + QLatin1Char(' ') +
                (done == 1 ? t.dayTask : t.dayTasks) + QLatin1Char(' ');
    out.in = t.dayIn;
    out.time = QLatin1Char(' ') + core::IntExtension::getHM(minutes, vietnamese);
    return out;
}

QString DayListSummary::text() const { return completed + count + in + time; }

// Each piece is escaped so that its characters cannot be read as tags. All four go into one `arg`
// call, which fills the places in a single pass and leaves any percent sign within a piece alone.
QString DayListSummary::richText() const {
    return QStringLiteral("<i>%1<b>%2</b>%3<b>%4</b></i>")
        .arg(completed.toHtmlEscaped(), count.toHtmlEscaped(), in.toHtmlEscaped(),
             time.toHtmlEscaped());
}

TasksCalendar::TasksCalendar(Deps deps, std::vector<TaskCalendar> entries, QDate date,
                             QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _entries(std::move(entries)), _date(date) {
    setObjectName(QStringLiteral("TasksCalendar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header stays while the rows scroll under it.
    auto* header = new QWidget(this);
    header->setAutoFillBackground(true);
    auto* hl = new QVBoxLayout(header);
    hl->setContentsMargins(20, 16, 20, 4);
    _day = new QLabel(header);
    _day->setFont(user_interface::interFont(24, 600));
    _summary = new QLabel(header);
    _summary->setTextFormat(Qt::RichText);
    _summary->setFont(user_interface::interFont(14, 400, true));
    _summary->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(ticket_colors::css(QColor::fromRgba(user_interface::colors::black153))));
    hl->addWidget(_day);
    hl->addWidget(_summary);
    column->addWidget(header);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the width of the scroll area, so the rows stretch with the window and
    // shorten their text to fit.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    _rows = new QVBoxLayout(body);
    _rows->setContentsMargins(8, 8, 8, 75);
    _rows->setSpacing(8);
    // The stretch stays the last item, as rows are inserted before it; it takes up the spare
    // height and keeps a short list at the top.
    _rows->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // Must come after the labels and the row layout exist, since rendering writes to all of them.
    _render();
    if (_d.app)
        _d.app->listen(this, [this](const core::AppState& state) {
            const auto* u = std::get_if<core::TaskInfoUpdated>(&state);
            if (!u) return;
            for (auto& e : _entries) {
                // Entries are matched by id. An update for a task that is not listed changes
                // nothing and causes no render; a match keeps its position in the list.
                if (e.id != u->task.id) continue;
                // The entry takes the task's own times, its end included.
                e = calendarEntryOf(u->task);
                _render();
                return;
            }
        });
}

// Rebuilds the texts and all rows from `_entries` and `_date`, so it can be called again after any
// change to them. The language is read afresh each time.
void TasksCalendar::_render() {
    const auto& t = ModuleLocalization::of(this);
    const bool vi = t.isVietnamese();
    // The day's title reads its noon; seen from the day's end when the day is today, so
    // a morning reads "Today" too (its noon is not yet to come, and never "just now").
    const QDateTime now = foundation::Clock::instance().now();
    const QDateTime noon(_date, QTime(12, 0));
    // At 09:00 today, noon is still three hours ahead; measured from 23:59:59 it lies almost
    // twelve hours back. Other days are measured from the actual time.
    _day->setText(user_interface::longHintTime(
        noon, user_interface::LocalizationFacade<user_interface::UserInterfaceStrings>::of(this),
        _date == now.date() ? QDateTime(_date, QTime(23, 59, 59)) : now));
    // The count and the time in bold within the italic line.
    _summary->setText(dayListSummary(_entries, vi).richText());
    // Deleting a row at once also takes it out of the layout, so only the stretch is left and the
    // new rows can be inserted from index 0. The list is then cleared because its pointers are
    // dead.
    for (QWidget* w : _rowWidgets) delete w;
    _rowWidgets.clear();
    int at = 0;
    for (const auto& e : _entries) {
        auto* row = new TaskCalendarInfoCard(
            e, vi,
            [this](qint64 id) {
                // `openTask` is optional, and it receives the calendar itself, not the tapped row,
                // as its widget.
                if (_d.openTask) _d.openTask(this, id);
            },
            _rows->parentWidget());
        _rows->insertWidget(at++, row);
        _rowWidgets << row;
    }
}

}  // namespace dashboard

#include "moc_tasks_calendar.cpp"
