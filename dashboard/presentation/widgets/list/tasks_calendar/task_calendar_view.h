#pragma once

#include <QDate>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QVector>
#include <QWidget>

#include "dashboard/data/models/calendar_source/task_calendar_source.h"

namespace dashboard {

// The painted calendar of the task entries: a schedule (an agenda by day under month
// banners), a month (six weeks from Sunday, entries as coloured dots), a week and a day
// (24 hourly slots, the weekend shaded). The header shows the period, offers the four
// views and jumps to a date (`onJump`). The view never moves outside [first, last]. A
// tap on a cell or an entry reports the date and the entries there. Only what is
// visible is painted.
class TaskCalendarView : public QWidget {
    Q_OBJECT

  public:
    enum class View { schedule, month, week, day };
    static constexpr int kHeader = 56;

    explicit TaskCalendarView(QWidget* parent = nullptr);

    void setSource(TaskCalendarSource source);
    const TaskCalendarSource& source() const { return _source; }
    void setRange(QDate first, QDate last);
    QDate first() const { return _first; }
    QDate last() const { return _last; }
    // The date (and, in week and day, the hour) shown; kept within the range.
    void setDisplayDate(const QDateTime& at);
    QDate displayDate() const { return _display; }
    void setView(View view);
    View view() const { return _view; }
    void setLocale(const QLocale& locale);
    // The header's period text, "    MMMM, yyyy".
    QString headerText() const;

    // The entries (indexes into the source) of `date`, by start time.
    QVector<int> entriesOn(QDate date) const { return _byDay.value(date); }
    // Where a tap at `point` lands: the date, and the entries there (none: an empty place).
    struct Hit {
        QDate date;
        QVector<int> entries;
    };
    Hit hitAt(const QPoint& point) const;
    // The header place of each view's button.
    QRect viewButton(View view) const;
    QRect jumpButton() const;
    // The vertical scroll of the schedule, week and day, in pixels.
    int scrollOffset() const { return _scroll; }
    void scrollBy(int dy);

  Q_SIGNALS:
    void tapped(QDate date, QVector<int> entries);
    // The header's jump arrow: the owner picks a date and calls setDisplayDate.
    void jumpAsked();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    struct Row {  // one line of the schedule
        enum Kind { banner, week, day } kind;
        QDate date;
        int y = 0, height = 0;
    };
    void _layoutSchedule();
    void _relayoutInPlace();
    void _scrollToDisplay();
    int _maxScroll() const;
    QRect _body() const;
    void _paintHeader(QPainter& p);
    void _paintSchedule(QPainter& p);
    void _paintMonth(QPainter& p);
    void _paintSlots(QPainter& p, int days);
    void _paintEntry(QPainter& p, const QRectF& box, int index) const;
    // The boxes of `date`'s entries in the column starting at `left`, `width` wide, in
    // content coordinates (y from the top of hour 0): entries that overlap share the
    // column side by side.
    QVector<QPair<int, QRectF>> _slotBoxes(QDate date, double left, double width) const;
    QDate _monthGridStart() const;
    QDate _weekStart() const;

    TaskCalendarSource _source;
    QHash<QDate, QVector<int>> _byDay;
    QDate _first, _last, _display;
    int _displayHour = 7;
    View _view = View::schedule;
    QLocale _locale;
    QVector<Row> _rows;
    int _scroll = 0;
    // The two lines of an entry's box as drawn at a width, kept until the entries or the
    // language change (the text is laid out once, not on every frame).
    struct Lines {
        QString name, time;
        bool two = false;
    };
    mutable QHash<quint64, Lines> _lines;
    QFont _nameFont, _timeFont;
};

}  // namespace dashboard
