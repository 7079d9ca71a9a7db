/*
 * Draws tasks as a schedule list, a month grid or hour columns for a week or a day, all painted by
 * hand in one widget, and turns clicks into a date plus entry indices. Entries are handled as
 * indices into the source, filed by start date in _byDay, which both painting and hit testing
 * read. The schedule also needs _rows, laid out again when the source or the range changes. The
 * views share one display date and one scroll offset, whose content differs by view, so a change
 * of view, size or layout must recompute or clamp it. Hit testing mirrors the painting geometry,
 * so the two must change together.
 */
#include "dashboard/presentation/widgets/list/tasks_calendar/task_calendar_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "foundation/time/clock.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

namespace {

namespace colors = user_interface::colors;

constexpr int kBanner = 120;
constexpr int kWeekLine = 30;
constexpr int kDayColumn = 72;
constexpr int kEntry = 52;  // an entry's box with its gap, in the schedule
// Height of one hour in the week and day views: a whole day is 24 * 40 = 960 px, or 1004 with the
// 44 px days' header above it.
constexpr int kSlot = 40;
constexpr int kHourColumn = 52;
constexpr int kDaysHeader = 44;
const QColor kAccent = QColor::fromRgba(colors::brand);

// Sunday first: the Sunday on or before `d`.
QDate sundayOf(QDate d) { return d.addDays(-(d.dayOfWeek() % 7)); }

}  // namespace

TaskCalendarView::TaskCalendarView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TaskCalendarView"));
    // Qt skips erasing the background because of this, so paintEvent has to cover the whole
    // widget; its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QDate today = foundation::Clock::instance().now().date();
    _first = today.addMonths(-1);
    _last = today;
    _display = today;
    _nameFont = user_interface::interFont(16);
    _timeFont = user_interface::interFont(14);
}

// Entries are grouped under their start date alone, so one that runs over several days is listed
// once, on the day it starts.
void TaskCalendarView::setSource(TaskCalendarSource source) {
    _source = std::move(source);
    // The cached lines are keyed by entry index, and the same index may mean another task in the
    // new source.
    _lines.clear();
    _byDay.clear();
    for (int i = 0; i < _source.count(); ++i) _byDay[_source.getStartTime(i).date()].append(i);
    // _slotBoxes relies on this order by start time. The stable sort keeps entries that start
    // together in the source's order.
    for (auto& list : _byDay)
        std::stable_sort(list.begin(), list.end(), [this](int a, int b) {
            return _source.getStartTime(a) < _source.getStartTime(b);
        });
    _relayoutInPlace();
    update();
}

void TaskCalendarView::setRange(QDate first, QDate last) {
    // An invalid or reversed range is ignored and the old one stays; the clamp below also needs
    // first <= last.
    if (!first.isValid() || !last.isValid() || last < first) return;
    _first = first;
    _last = last;
    _display = std::clamp(_display, _first, _last);
    _relayoutInPlace();
    update();
}

void TaskCalendarView::_relayoutInPlace() {
    // New entries or a new range keep the agent's place: the schedule's top line stays on
    // top (its date, so far into it), the hours stay; the first layout opens on the date.
    const bool first = _rows.isEmpty();
    const Row* top = nullptr;
    for (const Row& r : _rows)
        if (_scroll >= r.y && _scroll < r.y + r.height) top = &r;
    // The row is copied because _layoutSchedule clears _rows, which would leave the pointer
    // dangling.
    const std::optional<Row> place = top ? std::optional<Row>(*top) : std::nullopt;
    const int into = top ? _scroll - top->y : 0;
    _layoutSchedule();
    // The rows are rebuilt in any view, but outside the schedule the offset counts hours, so it is
    // only kept within bounds.
    if (first || !place || _view != View::schedule) {
        if (first) _scrollToDisplay();
        _scroll = std::clamp(_scroll, 0, _maxScroll());
        return;
    }
    // Stands when the loop finds no row at or after the old place, for example when the new range
    // ends earlier. Rows compare by date, then by kind, which needs the kinds' enum order to match
    // the layout order within a date: banner, week, day.
    _scroll = _maxScroll();
    for (const Row& r : _rows)
        if (r.date > place->date || (r.date == place->date && r.kind >= place->kind)) {
            const bool same = r.date == place->date && r.kind == place->kind;
            // The row may have shrunk. Scrolled 100 px into a day of three entries (164 px) that
            // now has one (60 px), the view lands 59 px in, still on that day; a different row is
            // shown from its top.
            _scroll = r.y + (same ? std::min(into, r.height - 1) : 0);
            break;
        }
    _scroll = std::clamp(_scroll, 0, _maxScroll());
}

void TaskCalendarView::setDisplayDate(const QDateTime& at) {
    if (!at.isValid()) return;
    // A date outside the range moves to its nearest end. The hour is kept apart, since only the
    // week and day views scroll by it.
    _display = std::clamp(at.date(), _first, _last);
    _displayHour = at.time().hour();
    _scrollToDisplay();
    update();
}

void TaskCalendarView::setView(View view) {
    _view = view;
    // The old offset was measured in another view's content, so it is worked out afresh from the
    // shared display date and hour.
    _scrollToDisplay();
    update();
}

void TaskCalendarView::setLocale(const QLocale& locale) {
    _locale = locale;
    // The cached time lines are worded in the old language.
    _lines.clear();
    update();
}

QString TaskCalendarView::headerText() const {
    return QStringLiteral("    ") + _locale.toString(_display, QStringLiteral("MMMM, yyyy"));
}

QRect TaskCalendarView::_body() const { return rect().adjusted(0, kHeader, 0, 0); }

// The buttons are placed from the right edge by the view's enum value, 0 to 3. In an 800 px wide
// widget they start at 536, 600, 664 and 728, each 60 px wide with a 4 px gap.
QRect TaskCalendarView::viewButton(View view) const {
    const int w = 64;
    const int i = int(view);
    return QRect(width() - (4 - i) * w - 8, 12, w - 4, kHeader - 24);
}

// Takes the header left of the buttons, ending 8 px before the first: 528 px of an 800 px width.
// The 64 has to match the button step in viewButton.
QRect TaskCalendarView::jumpButton() const { return QRect(0, 0, width() - 4 * 64 - 16, kHeader); }

// Builds the rows from top to bottom without gaps, each starting where the last one ends. The
// binary search in _paintSchedule depends on that order.
void TaskCalendarView::_layoutSchedule() {
    _rows.clear();
    int y = 0;
    // No real month is -1, so the first day opens with a banner. Days are walked one by one, so
    // comparing the month number alone also catches a new year.
    int month = -1;
    for (QDate d = _first; d.isValid() && d <= _last; d = d.addDays(1)) {
        if (d.month() != month) {
            month = d.month();
            _rows.append({Row::banner, d, y, kBanner});
            y += kBanner;
        }
        // The first day gets a week line even in midweek, so a range that starts on a Wednesday
        // still opens with a label.
        if (d.dayOfWeek() == 7 || d == _first) {
            _rows.append({Row::week, d, y, kWeekLine});
            y += kWeekLine;
        }
        const auto it = _byDay.constFind(d);
        // Days without entries take no row at all, so the next row may be many days later.
        if (it == _byDay.constEnd() || it->isEmpty()) continue;
        // Three entries give 3 * 52 + 8 = 164 px; the extra 8 px hold the 4 px above the first box
        // and some room below the last.
        const int h = int(it->size()) * kEntry + 8;
        _rows.append({Row::day, d, y, h});
        y += h;
    }
}

// The furthest offset that still fills the body, or 0 when the content fits. With a 600 px body
// the hours scroll up to 1004 - 600 = 404; the month grid is sized to the body and does not
// scroll.
int TaskCalendarView::_maxScroll() const {
    const int bodyH = _body().height();
    if (_view == View::schedule)
        return std::max(0, (_rows.isEmpty() ? 0 : _rows.back().y + _rows.back().height) - bodyH);
    if (_view == View::week || _view == View::day)
        return std::max(0, kDaysHeader + 24 * kSlot - bodyH);
    return 0;
}

void TaskCalendarView::_scrollToDisplay() {
    if (_view == View::schedule) {
        // Nothing listed from the date on (the range ends before its next entry): the
        // schedule shows its end, the days just before it.
        _scroll = _maxScroll();
        // Stops at the first week line or day on or after the date. Banners are passed over: on
        // the first day of the range the banner fills 0 to 120, so the offset becomes 120 and the
        // week line is on top.
        for (const Row& r : _rows)
            if (r.date >= _display && r.kind != Row::banner) {
                _scroll = r.y;
                break;
            }
    } else {
        // The days' header is not added because it stays fixed over the top 44 px: hour 7 gives
        // 280, and its line at 44 + 280 = 324 falls just below the header.
        _scroll = _displayHour * kSlot;
    }
    _scroll = std::clamp(_scroll, 0, _maxScroll());
}

void TaskCalendarView::scrollBy(int dy) {
    _scroll = std::clamp(_scroll + dy, 0, _maxScroll());
    update();
}

void TaskCalendarView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A taller body lowers the furthest offset; without this the view could show blank space past
    // the end.
    _scroll = std::clamp(_scroll, 0, _maxScroll());
}

void TaskCalendarView::wheelEvent(QWheelEvent* e) {
    if (_view == View::month) {
        // The month grid has nothing to scroll, so the wheel steps by months instead. addMonths
        // shortens the day where needed (31 January becomes the last day of February), and
        // setDisplayDate keeps the result in range. The 7:00 becomes the hour a later week or day
        // view opens on.
        const int step = e->angleDelta().y() > 0 ? -1 : 1;
        setDisplayDate(QDateTime(_display.addMonths(step), QTime(7, 0)));
    } else {
        // Wheel up is positive and must lower the offset, hence the minus. A usual notch of 120
        // moves 60 px.
        scrollBy(-e->angleDelta().y() / 2);
    }
    e->accept();
}

// Lays one day's entries side by side where they overlap. Boxes are in content coordinates, with
// the days' header at 0 to 44 and the scroll not applied, so painting and hitAt each convert for
// themselves. Entries at 9:00-10:00, 9:30-11:00 and 10:00-10:30 form one cluster of two columns:
// the third reuses the first column, free from 10:00, and each box gets half the width.
QVector<QPair<int, QRectF>> TaskCalendarView::_slotBoxes(QDate date, double left,
                                                         double width) const {
    QVector<QPair<int, QRectF>> out;
    const auto it = _byDay.constFind(date);
    if (it == _byDay.constEnd()) return out;
    struct Placed {
        int index;
        double y0, y1;
        int column;
    };
    QVector<Placed> cluster;
    QVector<double> columnEnds;
    double clusterEnd = -1;
    // A box's width depends on how many columns its cluster ends up with, so boxes are written out
    // only once the cluster is complete. The first call finds an empty cluster, and the max avoids
    // dividing by zero.
    const auto flush = [&] {
        const double w = width / std::max<qsizetype>(1, columnEnds.size());
        for (const Placed& e : cluster)
            out.append({e.index, QRectF(left + e.column * w + 1, e.y0, w - 2, e.y1 - e.y0 - 1)});
        cluster.clear();
        columnEnds.clear();
    };
    const double dayEnd = kDaysHeader + 24.0 * kSlot;
    for (int i : *it) {  // by start time
        const QTime s = _source.getStartTime(i).time(), e = _source.getEndTime(i).time();
        double y0 = kDaysHeader + (s.msecsSinceStartOfDay() / 3600000.0) * kSlot;
        // At least 18 px high: 9:00 to 9:15 would span 404 to 414 and is stretched to 422. The
        // painted box is 1 px less, which still passes _paintEntry's limit for showing a name.
        double y1 = std::max(y0 + 18, kDaysHeader + (e.msecsSinceStartOfDay() / 3600000.0) * kSlot);
        // A short entry late in the day keeps its least height within the day, which the
        // view can scroll to, instead of running past its end.
        if (y1 > dayEnd) {
            // An entry at 23:45 starts at 994 and would reach 1012, so it is moved up to 986 to
            // 1004.
            y1 = dayEnd;
            y0 = std::min(y0, dayEnd - 18);
        }
        // Starts at or after everything placed so far, so it shares no width with the earlier
        // entries.
        if (y0 >= clusterEnd) flush();
        // Takes the leftmost column whose last entry has ended; one ending exactly at this start
        // counts as free.
        int column = 0;
        while (column < columnEnds.size() && columnEnds[column] > y0) ++column;
        if (column == columnEnds.size())
            columnEnds.append(y1);
        else
            columnEnds[column] = y1;
        cluster.append({i, y0, y1, column});
        clusterEnd = std::max(clusterEnd, y1);
    }
    // No later entry comes to close the last cluster.
    flush();
    return out;
}

// The leading days number at most 6, so with 31 days of the month at most 37 of the grid's 42
// cells are needed.
QDate TaskCalendarView::_monthGridStart() const {
    return sundayOf(QDate(_display.year(), _display.month(), 1));
}
QDate TaskCalendarView::_weekStart() const { return sundayOf(_display); }

void TaskCalendarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    // Rows and boxes partly scrolled out would otherwise paint over the header, which is drawn
    // after the clip is lifted.
    p.setClipRect(_body());
    switch (_view) {
        case View::schedule:
            _paintSchedule(p);
            break;
        case View::month:
            _paintMonth(p);
            break;
        case View::week:
            _paintSlots(p, 7);
            break;
        case View::day:
            _paintSlots(p, 1);
            break;
    }
    p.restore();
    _paintHeader(p);
}

void TaskCalendarView::_paintHeader(QPainter& p) {
    p.fillRect(QRect(0, 0, width(), kHeader), Qt::white);
    p.setPen(Qt::black);
    p.setFont(user_interface::interFont(20, 600));
    const QRect jump = jumpButton();
    p.drawText(jump, Qt::AlignLeft | Qt::AlignVCenter, headerText() + QStringLiteral(" \u25BE"));
    // Button names exist here in Vietnamese or English, so any other locale gets English ones,
    // while dates still follow the locale itself.
    const auto& t = ModuleLocalization::forLanguage(_locale.language() == QLocale::Vietnamese
                                                        ? user_interface::Language::vi
                                                        : user_interface::Language::en);
    // The order has to match the View enum, since the loop turns the index into a View.
    const QString names[4] = {t.calendarSchedule, t.calendarMonth, t.calendarWeek, t.calendarDay};
    p.setFont(user_interface::interFont(12, 600));
    for (int i = 0; i < 4; ++i) {
        const QRect r = viewButton(View(i));
        const bool on = int(_view) == i;
        p.setPen(Qt::NoPen);
        p.setBrush(on ? kAccent : QColor::fromRgba(colors::shadow));
        p.drawRoundedRect(r, 4, 4);
        p.setPen(on ? Qt::white : Qt::black);
        p.drawText(r, Qt::AlignCenter, names[i]);
    }
    p.fillRect(QRect(0, kHeader - 1, width(), 1), QColor::fromRgba(colors::black20));
}

void TaskCalendarView::_paintEntry(QPainter& p, const QRectF& box, int i) const {
    p.setPen(Qt::NoPen);
    p.setBrush(_source.getColor(i));
    p.drawRoundedRect(box, 4, 4);
    // Too low for text, so the coloured box alone is shown.
    if (box.height() < 14) return;
    const QRectF inner = box.adjusted(6, 2, -6, -2);
    const QFontMetrics nm(_nameFont), tm(_timeFont);
    const int width = int(inner.width());
    // Packs index, inner width and inner height into one key (32, 16 and 16 bits). A resized box
    // therefore misses the cache and is shortened anew, while plain scrolling reuses the text.
    const quint64 key = (quint64(quint32(i)) << 32) | (quint64(quint16(width)) << 16) |
                        quint16(int(inner.height()));
    auto it = _lines.find(key);
    if (it == _lines.end()) {
        Lines l;
        // A narrow box (a week's column) shows the name alone.
        l.two = inner.height() >= nm.height() + tm.height() && width >= 90;
        l.name = nm.elidedText(_source.getSubject(i), Qt::ElideRight, width);
        if (l.two)
            l.time = tm.elidedText(calendarTimeLine(_source.entries()[std::size_t(i)],
                                                    foundation::Clock::instance().now().date(),
                                                    _locale.language() == QLocale::Vietnamese),
                                   Qt::ElideRight, width);
        it = _lines.insert(key, l);
    }
    // Centres the name and time as one block, or the name alone.
    const double top =
        inner.center().y() - (it->two ? (nm.height() + tm.height()) / 2.0 : nm.height() / 2.0);
    p.setPen(Qt::white);
    p.setFont(_nameFont);
    p.drawText(QRectF(inner.left(), top, inner.width(), nm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, it->name);
    if (!it->two) return;
    p.setPen(QColor::fromRgba(colors::white153));
    p.setFont(_timeFont);
    p.drawText(QRectF(inner.left(), top + nm.height(), inner.width(), tm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, it->time);
}

void TaskCalendarView::_paintSchedule(QPainter& p) {
    const QRect body = _body();
    const int top = _scroll, bottom = _scroll + body.height();
    // The first row that reaches into view, found by halving.
    auto it = std::lower_bound(_rows.cbegin(), _rows.cend(), top,
                               [](const Row& r, int y) { return r.y + r.height <= y; });
    const QDate today = foundation::Clock::instance().now().date();
    for (; it != _rows.cend() && it->y < bottom; ++it) {
        // Converts the row from content to widget coordinates; hitAt does the reverse.
        const QRect r(0, body.top() + it->y - _scroll, width(), it->height);
        switch (it->kind) {
            case Row::banner:
                p.fillRect(r, QColor::fromRgba(colors::sage));
                p.setPen(Qt::white);
                p.setFont(user_interface::interFont(20, 600));
                p.drawText(r.adjusted(16, 0, -16, -12), Qt::AlignLeft | Qt::AlignBottom,
                           _locale.toString(it->date, QStringLiteral("MMMM, yyyy")));
                break;
            case Row::week: {
                // A label starts at the row's own date and ends on Saturday or at the range's end:
                // a range opening on Wednesday the 10th shows "10 - 13".
                const QDate end = std::min(sundayOf(it->date).addDays(6), _last);
                p.setPen(QColor::fromRgba(colors::black130));
                p.setFont(user_interface::interFont(12));
                p.drawText(r.adjusted(kDayColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           _locale.toString(it->date, QStringLiteral("dd")) +
                               QStringLiteral(" - ") + _locale.toString(end, QStringLiteral("dd")));
                break;
            }
            case Row::day: {
                const bool isToday = it->date == today;
                p.setFont(user_interface::interFont(11));
                p.setPen(isToday ? kAccent : QColor::fromRgba(colors::black150));
                p.drawText(QRect(0, r.top() + 4, kDayColumn, 16), Qt::AlignCenter,
                           _locale.toString(it->date, QStringLiteral("dddd")));
                p.setFont(user_interface::interFont(18, 600));
                p.drawText(QRect(0, r.top() + 20, kDayColumn, 24), Qt::AlignCenter,
                           QString::number(it->date.day()));
                // Day rows exist only for dates that have entries, so this lookup adds no empty
                // list to the map.
                const auto& entries = _byDay[it->date];
                int y = r.top() + 4;
                for (int i : entries) {
                    _paintEntry(p, QRectF(kDayColumn, y, width() - kDayColumn - 12, kEntry - 6), i);
                    y += kEntry;
                }
                break;
            }
        }
    }
}

void TaskCalendarView::_paintMonth(QPainter& p) {
    const QRect body = _body();
    const QDate start = _monthGridStart();
    // hitAt repeats this height and the cell sizes below; they must stay equal or clicks land on
    // the wrong day.
    const int headH = 28;
    const double cw = body.width() / 7.0;
    const double ch = (body.height() - headH) / 6.0;
    p.setFont(user_interface::interFont(12, 600));
    p.setPen(QColor::fromRgba(colors::black150));
    // Qt numbers Monday 1 to Sunday 7, so the first column asks for 7 and the others for their own
    // index.
    for (int c = 0; c < 7; ++c)
        p.drawText(QRectF(c * cw, body.top(), cw, headH), Qt::AlignCenter,
                   _locale.dayName(c == 0 ? 7 : c, QLocale::ShortFormat));
    const QDate today = foundation::Clock::instance().now().date();
    for (int cell = 0; cell < 42; ++cell) {
        const QDate d = start.addDays(cell);
        const QRectF r((cell % 7) * cw, body.top() + headH + (cell / 7) * ch, cw, ch);
        const bool inMonth = d.month() == _display.month();
        const bool inRange = d >= _first && d <= _last;
        p.setPen(QColor::fromRgba(colors::black15));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        if (d == _display) {
            p.setPen(QPen(kAccent, 2));
            p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 4, 4);
        }
        const QRectF num(r.center().x() - 14, r.top() + 4, 28, 24);
        if (d == today) {
            p.setPen(Qt::NoPen);
            p.setBrush(kAccent);
            p.drawEllipse(num);
        }
        p.setFont(user_interface::interFont(13, d == today ? 700 : 400));
        p.setPen(d == today
                     ? Qt::white
                     : QColor::fromRgba(inMonth && inRange ? colors::black222 : colors::black80));
        p.drawText(num, Qt::AlignCenter, QString::number(d.day()));
        const auto it = _byDay.constFind(d);
        if (it == _byDay.constEnd()) continue;
        // A busy day shows its first five entries by start time. Three dots take 3 * 6 + 2 * 3 =
        // 24 px, so they start 12 px left of the cell's centre.
        const int dots = std::min<int>(int(it->size()), 5);
        const double dot = 6, gap = 3;
        double x = r.center().x() - (dots * dot + (dots - 1) * gap) / 2;
        p.setPen(Qt::NoPen);
        for (int k = 0; k < dots; ++k, x += dot + gap) {
            p.setBrush(_source.getColor((*it)[k]));
            p.drawEllipse(QRectF(x, num.bottom() + 6, dot, dot));
        }
    }
}

void TaskCalendarView::_paintSlots(QPainter& p, int days) {
    const QRect body = _body();
    const QDate start = days == 7 ? _weekStart() : _display;
    const double cw = double(body.width() - kHourColumn) / days;
    // Where midnight falls in the widget; it lies above the body once scrolled, and the clip hides
    // that part.
    const int top = body.top() + kDaysHeader - _scroll;
    // Hour lines and labels, the weekend shaded: only the hours in view.
    const int firstHour = std::max(0, (_scroll - kDaysHeader) / kSlot);
    // May include a line or so below the view, which the clip drops. 24 is the day's closing line.
    const int lastHour = std::min(24, (_scroll + body.height()) / kSlot + 1);
    for (int c = 0; c < days; ++c) {
        const QDate d = start.addDays(c);
        if (d.dayOfWeek() >= 6)
            p.fillRect(QRectF(kHourColumn + c * cw, top, cw, 24 * kSlot),
                       QColor::fromRgba(colors::black10));
    }
    p.setFont(user_interface::interFont(11));
    for (int h = firstHour; h <= lastHour; ++h) {
        const int y = top + h * kSlot;
        p.setPen(QColor::fromRgba(colors::black25));
        p.drawLine(kHourColumn, y, width(), y);
        // Both midnights go without a label: the first would be half under the days' header, and
        // QTime(24, 0) is not a valid time.
        if (h == 0 || h == 24) continue;
        p.setPen(QColor::fromRgba(colors::black130));
        p.drawText(QRect(0, y - 8, kHourColumn - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   _locale.toString(QTime(h, 0), QStringLiteral("h AP")));
    }
    // The boxes are still in content coordinates here, so they are tested against the scroll range
    // before being moved into place.
    const int visTop = _scroll, visBottom = _scroll + body.height();
    for (int c = 0; c < days; ++c) {
        for (const auto& [i, box] : _slotBoxes(start.addDays(c), kHourColumn + c * cw, cw)) {
            if (box.bottom() < visTop || box.top() > visBottom) continue;
            _paintEntry(p, box.translated(0, body.top() - _scroll), i);
        }
    }
    // The days' header stays on top.
    p.fillRect(QRect(0, body.top(), width(), kDaysHeader), Qt::white);
    const QDate today = foundation::Clock::instance().now().date();
    for (int c = 0; c < days; ++c) {
        const QDate d = start.addDays(c);
        const QRectF r(kHourColumn + c * cw, body.top(), cw, kDaysHeader);
        p.setPen(d == today ? kAccent : QColor::fromRgba(colors::black150));
        p.setFont(user_interface::interFont(11));
        p.drawText(r.adjusted(0, 2, 0, -kDaysHeader / 2), Qt::AlignCenter,
                   _locale.toString(d, QStringLiteral("ddd")));
        p.setFont(user_interface::interFont(15, 600));
        p.drawText(r.adjusted(0, kDaysHeader / 2 - 4, 0, 0), Qt::AlignCenter,
                   QString::number(d.day()));
    }
}

// Finds the date and entries under a point by undoing the scroll. An invalid date means nothing
// was hit; a valid date without entries means an empty part of that day.
TaskCalendarView::Hit TaskCalendarView::hitAt(const QPoint& point) const {
    Hit hit;
    const QRect body = _body();
    if (!body.contains(point)) return hit;
    switch (_view) {
        case View::schedule: {
            const int y = point.y() - body.top() + _scroll;
            for (const Row& r : _rows) {
                if (y < r.y || y >= r.y + r.height) continue;
                if (r.kind != Row::day) return hit;
                hit.date = r.date;
                const auto& entries = _byDay[r.date];
                // The date column stands for the whole day, so it gives all of its entries.
                if (point.x() < kDayColumn) {
                    hit.entries = entries;
                } else {
                    // 120 px into a row gives (120 - 4) / 52 = 2, the third entry. The gap under a
                    // box counts as that box, and the 4 px above the first round to 0. Past the
                    // last entry, only the date is returned.
                    const int k = (y - r.y - 4) / kEntry;
                    if (k >= 0 && k < entries.size()) hit.entries = {entries[k]};
                }
                return hit;
            }
            return hit;
        }
        case View::month: {
            const int headH = 28;
            if (point.y() < body.top() + headH) return hit;
            const double cw = body.width() / 7.0, ch = (body.height() - headH) / 6.0;
            const int col = std::clamp(int(point.x() / cw), 0, 6);
            const int row = std::clamp(int((point.y() - body.top() - headH) / ch), 0, 5);
            hit.date = _monthGridStart().addDays(row * 7 + col);
            // value() gives an empty list for a day without entries, so the date is still
            // reported.
            hit.entries = _byDay.value(hit.date);
            return hit;
        }
        case View::week:
        case View::day: {
            const int days = _view == View::week ? 7 : 1;
            if (point.x() < kHourColumn || point.y() < body.top() + kDaysHeader) return hit;
            const double cw = double(body.width() - kHourColumn) / days;
            const int col = std::clamp(int((point.x() - kHourColumn) / cw), 0, days - 1);
            hit.date = (days == 7 ? _weekStart() : _display).addDays(col);
            // Puts the click into the same content coordinates that _slotBoxes uses.
            const QPointF at(point.x(), point.y() - body.top() + _scroll);
            for (const auto& [i, box] : _slotBoxes(hit.date, kHourColumn + col * cw, cw))
                if (box.contains(at)) hit.entries.append(i);
            return hit;
        }
    }
    return hit;
}

void TaskCalendarView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (e->button() != Qt::LeftButton) return;
    for (int i = 0; i < 4; ++i)
        if (viewButton(View(i)).contains(at)) {
            setView(View(i));
            return;
        }
    // Only asks for a jump; the display date stays as it is until setDisplayDate is called.
    if (jumpButton().contains(at)) {
        Q_EMIT jumpAsked();
        return;
    }
    const Hit hit = hitAt(at);
    // The indices refer to the current source and lose their meaning once setSource replaces it.
    if (hit.date.isValid()) Q_EMIT tapped(hit.date, hit.entries);
}

}  // namespace dashboard

#include "moc_task_calendar_view.cpp"
