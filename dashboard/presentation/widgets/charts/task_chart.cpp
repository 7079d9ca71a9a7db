/*
 * Draws task statistics as a ring of slices around the total, with a legend below, and opens the
 * tasks behind a slice or legend entry on a tap. `showingSections` and `legend` turn the data into
 * drawable values in the same order, so one index means the same status in drawing, hit tests,
 * `_highlighted` and `statusTapped`. Mouse events change the highlight, which triggers a repaint.
 * Sizes come from `holeRadius`, `_chartHeight` and `_legendRects`, shared by layout, painting and
 * hit tests so that they agree.
 */
#include "dashboard/presentation/widgets/charts/task_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/dashboard_style.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {
using user_interface::sy;
// A legend entry held this long or longer is highlighted while pressed but does not count as a
// tap.
constexpr qint64 longPressMs = 500;
}  // namespace

TaskChart::TaskChart(core::DailyTasks tasks, QWidget* parent)
    : QWidget(parent), _tasks(std::move(tasks)) {
    setObjectName(QStringLiteral("TaskChart"));
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The chart answers its own signal, so a tap opens the list even when nobody else is
    // connected.
    connect(this, &TaskChart::statusTapped, this, [this](int index) { _open(index); });
}

QColor TaskChart::statusColour(qint64 id) {
    switch (id) {
        case 1:
            return QColor::fromRgba(style::statusNew);
        case 7:
            return QColor::fromRgba(style::statusSeven);
        case 3:
            return QColor::fromRgba(style::statusThree);
        case 9:
            return QColor::fromRgba(style::statusNine);
        case 5:
            return QColor::fromRgba(style::statusDone);
        default:
            return QColor::fromRgba(style::statusOther);
    }
}

void TaskChart::setHighlighted(int index) {
    if (index == _highlighted) return;
    _highlighted = index;
    update();
}

// Makes the hole fit the total: half the number's width plus a margin, so a number 30 wide gives
// 15 + 16 = 31 unscaled. A total below 1 gives no hole, and the slices meet in the centre.
double TaskChart::holeRadius() const {
    if (_tasks.total < 1) return 0;
    const QFontMetricsF fm(user_interface::interFont(sy(18), 600));
    return fm.horizontalAdvance(QString::number(_tasks.total)) / 2 + sy(16);
}

// 224 is twice the highlighted slice's radius of 112, so a slice that grows under the pointer has
// its room already and the legend does not move.
double TaskChart::_chartHeight() const { return sy(224) + 2 * holeRadius(); }

QPointF TaskChart::centre() const { return {width() / 2.0, _chartHeight() / 2}; }

QList<TaskChart::Slice> TaskChart::showingSections() const {
    QList<Slice> out;
    const auto slice = [&](bool on, double value, QColor colour, QString title) {
        Slice s;
        s.value = value;
        s.colour = colour;
        s.radius = on ? sy(112) : sy(100);
        s.title = std::move(title);
        s.titleSize = on ? sy(16) : sy(14);
        s.borderWidth = on ? sy(4) : sy(1);
        out.append(s);
    };
    // Without statistics a single placeholder slice stands for the whole ring; it can be
    // highlighted as index 0, but the mouse handlers check for the empty list and emit no tap.
    if (_tasks.statistic.empty()) {
        QColor c = QColor::fromRgba(style::chartPlaceholder);
        c.setAlphaF(_highlighted == 0 ? 0.6 : 0.4);
        slice(_highlighted == 0, 100, c, QString());
        return out;
    }
    for (int i = 0; i < int(_tasks.statistic.size()); ++i) {
        const auto& s = _tasks.statistic.at(std::size_t(i));
        slice(i == _highlighted, s.percent, statusColour(s.status.id),
              QString::number(s.percent, 'f', 1) + QLatin1Char('%'));
    }
    return out;
}

QList<TaskChart::Entry> TaskChart::legend() const {
    QList<Entry> out;
    if (_tasks.statistic.empty()) {
        Entry e;
        e.colour = QColor::fromRgba(style::chartPlaceholder);
        e.colour.setAlphaF(_highlighted == 0 ? 0.6 : 0.4);
        e.text = ModuleLocalization::of(this).noTask;
        e.dot = _highlighted == 0 ? sy(18) : sy(16);
        e.weight = _highlighted == 0 ? 600 : 500;
        e.alpha = _highlighted == 0 ? 255 : 102;
        out.append(e);
        return out;
    }
    for (int i = 0; i < int(_tasks.statistic.size()); ++i) {
        const auto& s = _tasks.statistic.at(std::size_t(i));
        Entry e;
        e.colour = statusColour(s.status.id);
        e.text = s.status.name + QStringLiteral(" - ") + QString::number(s.tasks.size());
        e.dot = i == _highlighted ? sy(18) : sy(16);
        e.weight = i == _highlighted ? 600 : 500;
        e.alpha = i == _highlighted ? 255 : 102;
        out.append(e);
    }
    return out;
}

// Flows the entries into rows and centres them. Widths are taken with the largest dot and the
// heavier weight, so a highlight cannot move an entry to another row. With width 320 and three
// entries of 150, the second ends at 312 and stays; the third would end at 474, so it wraps to a
// row 26 lower. The rows are then shifted by (320 - 312) / 2 = 4 and (320 - 150) / 2 = 85.
QList<QRectF> TaskChart::_legendRects(int width) const {
    QList<QRectF> out;
    const QFontMetricsF fm(user_interface::interFont(sy(14), 600));
    const double gap = sy(12);
    double x = 0, y = _chartHeight() + sy(8), rowHeight = sy(20);
    for (const Entry& e : legend()) {
        const double w = sy(18) + sy(4) + fm.horizontalAdvance(e.text);
        if (x > 0 && x + w > width) {
            x = 0;
            y += rowHeight + gap / 2;
        }
        out.append(QRectF(x, y, w, rowHeight));
        x += w + gap;
    }
    // Centre each row.
    QList<QRectF> centred;
    for (int i = 0; i < out.size();) {
        int j = i;
        while (j < out.size() && out.at(j).top() == out.at(i).top()) ++j;
        const double used = out.at(j - 1).right() - out.at(i).left();
        const double shift = (width - used) / 2;
        for (int k = i; k < j; ++k) centred.append(out.at(k).translated(shift, 0));
        i = j;
    }
    return centred;
}

QRectF TaskChart::legendRect(int index) const { return _legendRects(width()).value(index); }

int TaskChart::heightForWidth(int width) const {
    const auto rects = _legendRects(width);
    const double bottom = rects.isEmpty() ? _chartHeight() : rects.last().bottom();
    return int(std::ceil(bottom + sy(4)));
}

QSize TaskChart::sizeHint() const { return {int(sy(320)), heightForWidth(int(sy(320)))}; }

// Returns the slice under a point, or -1 in the hole, outside the ring or without a positive
// value. With values 25 and 75 the spans are 0 to 90 and 90 to 360 degrees; a point straight below
// the centre has angle 90 and belongs to the second slice, since a span excludes its end.
int TaskChart::sliceAt(const QPointF& point) const {
    const QPointF d = point - centre();
    const double r = std::hypot(d.x(), d.y());
    if (r < holeRadius()) return -1;
    // Clockwise from three o'clock, as the slices are drawn.
    double angle = qRadiansToDegrees(std::atan2(d.y(), d.x()));
    if (angle < 0) angle += 360;
    const QList<Slice> slices = showingSections();
    double sum = 0;
    // Dividing by the real sum instead of 100 lets rounded percentages still fill the circle; a
    // negative value counts as 0. `_paint` uses the same rule, so hits match the drawing.
    for (const Slice& s : slices) sum += std::max(0.0, s.value);
    if (sum <= 0) return -1;
    double start = 0;
    for (int i = 0; i < slices.size(); ++i) {
        const double span = 360 * std::max(0.0, slices.at(i).value) / sum;
        if (span > 0 && angle >= start && angle < start + span)
            return r <= holeRadius() + slices.at(i).radius ? i : -1;
        start += span;
    }
    return -1;
}

void TaskChart::paintEvent(QPaintEvent*) {
    // The ring is drawn once per size, highlight and language, then copied: scrolling the
    // page over it repaints nothing of it.
    const qreal dpr = devicePixelRatioF();
    // Anything new that `_paint` depends on has to join this key, or an outdated picture is
    // copied.
    const QString key = QStringLiteral("%1x%2@%3-%4-%5")
                            .arg(width())
                            .arg(height())
                            .arg(dpr)
                            .arg(_highlighted)
                            .arg(int(user_interface::languageOf(this)));
    if (key != _cacheKey) {
        _cache = QPixmap(size() * dpr);
        _cache.setDevicePixelRatio(dpr);
        _cache.fill(Qt::transparent);
        QPainter into(&_cache);
        _paint(into);
        _cacheKey = key;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, _cache);
}

void TaskChart::_paint(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();
    const double hole = holeRadius();
    const QList<Slice> slices = showingSections();
    double sum = 0;
    for (const Slice& s : slices) sum += std::max(0.0, s.value);
    double start = 0;
    for (const Slice& s : slices) {
        const double span = sum > 0 ? 360 * std::max(0.0, s.value) / sum : 0;
        if (span <= 0) continue;
        const double outer = hole + s.radius;
        const QRectF outerBox(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
        QPainterPath path;
        // Qt's angles turn counter-clockwise; the ring turns clockwise.
        path.arcMoveTo(outerBox, -start);
        path.arcTo(outerBox, -start, -span);
        if (hole > 0) {
            const QRectF innerBox(c.x() - hole, c.y() - hole, 2 * hole, 2 * hole);
            // The inner arc runs backwards to where the outer one began: for a start of 90 and a
            // span of 270 it goes from -360 by +270 to -90. `arcTo` adds the straight edge between
            // the arcs by itself.
            path.arcTo(innerBox, -(start + span), span);
        } else {
            path.lineTo(c);
        }
        path.closeSubpath();
        p.setPen(QPen(QColor::fromRgba(style::chartBorder), s.borderWidth));
        p.setBrush(s.colour);
        p.drawPath(path);
        if (!s.title.isEmpty()) {
            // Widget y grows downwards, so plain cosine and sine already turn clockwise here. The
            // title sits halfway across the slice: a hole of 31 and a radius of 100 put it 81 from
            // the centre.
            const double mid = qDegreesToRadians(start + span / 2);
            const double at = hole + s.radius / 2;
            const QPointF pos(c.x() + at * std::cos(mid), c.y() + at * std::sin(mid));
            QFont font = user_interface::interFont(s.titleSize, 600);
            p.setFont(font);
            const QRectF box(pos.x() - 40, pos.y() - 12, 80, 24);
            p.setPen(QColor::fromRgba(user_interface::colors::black31));
            p.drawText(box.translated(0, 1), Qt::AlignCenter, s.title);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, s.title);
        }
        start += span;
    }
    if (_tasks.total > 0) {
        p.setFont(user_interface::interFont(sy(18), 600));
        p.setPen(Qt::black);
        p.drawText(QRectF(c.x() - hole, c.y() - hole, 2 * hole, 2 * hole), Qt::AlignCenter,
                   QString::number(_tasks.total));
    }
    const QList<Entry> entries = legend();
    const QList<QRectF> rects = _legendRects(width());
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& e = entries.at(i);
        const QRectF r = rects.at(i);
        p.setPen(Qt::NoPen);
        p.setBrush(e.colour);
        p.drawEllipse(
            QRectF(r.left() + (sy(18) - e.dot) / 2, r.center().y() - e.dot / 2, e.dot, e.dot));
        p.setFont(user_interface::interFont(sy(14), e.weight));
        p.setPen(user_interface::withAlpha(user_interface::colors::black, e.alpha));
        p.drawText(r.adjusted(sy(18) + sy(4), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, e.text);
    }
}

void TaskChart::mouseMoveEvent(QMouseEvent* event) {
    // While a legend entry is pressed the highlight belongs to it; moving over the ring does not
    // take it away.
    if (_pressedLegend >= 0) return;
    setHighlighted(sliceAt(event->position()));
}

void TaskChart::leaveEvent(QEvent*) {
    if (_pressedLegend < 0) setHighlighted(-1);
}

void TaskChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QList<QRectF> rects = _legendRects(width());
    for (int i = 0; i < rects.size(); ++i) {
        if (!rects.at(i).contains(event->position())) continue;
        _pressedLegend = i;
        _pressTime.start();
        setHighlighted(i);
        return;
    }
    setHighlighted(sliceAt(event->position()));
}

void TaskChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (_pressedLegend >= 0) {
        const int index = _pressedLegend;
        const bool tap =
            _pressTime.elapsed() < longPressMs && legendRect(index).contains(event->position());
        // The press is cleared before the signal, so its handlers find the chart at rest.
        _pressedLegend = -1;
        setHighlighted(-1);
        if (tap && !_tasks.statistic.empty()) Q_EMIT statusTapped(index);
        return;
    }
    // Outside the legend the slice under the release counts, whatever slice lay under the press
    // and however long it was held.
    const int slice = sliceAt(event->position());
    if (slice >= 0 && !_tasks.statistic.empty()) Q_EMIT statusTapped(slice);
    setHighlighted(slice);
}

void TaskChart::_open(int index) {
    // An index that fits no statistic, such as -1, is ignored.
    if (index < 0 || index >= int(_tasks.statistic.size())) return;
    MyDashboardBottomSheet::TaskListOptions options;
    const auto& tasks = _tasks.statistic.at(std::size_t(index)).tasks;
    options.tasks = QList<core::Task>(tasks.begin(), tasks.end());
    MyDashboardBottomSheet::showTaskList(this, std::move(options));
}

}  // namespace dashboard
