/*
 * Paints a task either as a full card or as a one-line compact row, chosen once by the form given
 * to the constructor. layout() places the parts for both forms, and areaAt() and the two paint
 * methods start from it. The owner's name is the part whose tap area is measured apart, in
 * _ownerName(), which has to repeat the font and line breaking of _paintFull(). The signed-in
 * user's id and the strings are asked for through functions at each use. A separate function at
 * the end draws a still placeholder for a loading card.
 */
#include "dashboard/presentation/widgets/cards/task/task_card_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "dashboard/data/models/calendar_source/task_calendar_source.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {

// Design sizes of the full card, top to bottom.
constexpr double kTop = 12;   // the list's space above each card
constexpr double kSide = 12;  // the list's space at the sides
constexpr double kPad = 16;
constexpr double kTitle = 36;
constexpr double kGap = 10;
// Holds the owner's label and two name lines: the lines start 22 down and take 20 each, 62 in all.
constexpr double kStatusRow = 64;
constexpr double kBar = 16;
// Two lines of kLine with a gap of 4 between them: 22 + 4 + 22.
constexpr double kDates = 48;
constexpr double kLine = 22;
constexpr double kChip = 32;
// The compact row.
constexpr double kCompact = 40;
constexpr double kCompactChip = 28;

// The owner's name broken into two lines at most, the last cut with an ellipsis.
QStringList twoLines(const QString& text, const QFont& font, int width) {
    QStringList out;
    QTextLayout layout(text, font);
    const QFontMetrics fm(font);
    // createLine() may only be called between beginLayout() and endLayout().
    layout.beginLayout();
    while (out.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The line is broken to this width here, so its start and length may be read only
        // afterwards.
        line.setLineWidth(width);
        const int start = line.textStart();
        // On the second line with text still left over, the whole rest is taken and shortened, so
        // the ellipsis shows that something is missing. simplified() turns line breaks into blanks
        // first, which keeps the result on one line.
        if (out.size() == 1 && start + line.textLength() < text.size())
            out << fm.elidedText(text.mid(start).simplified(), Qt::ElideRight, width);
        else
            out << text.mid(start, line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

// Every measure is a share of the symbol's size, so the mark scales with it; the stroke is given
// apart.
void paintPriorityMark(QPainter* p, const QRect& sym, const PriorityMark& mark, double stroke) {
    p->save();
    p->setPen(QPen(mark.color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    const double cx = sym.center().x();
    if (mark.high) {
        // An exclamation mark in a circle.
        p->drawEllipse(QRectF(sym).adjusted(stroke, stroke, -stroke, -stroke));
        // In a symbol 22 high the stroke runs from about 6.2 to 12.8 and the dot sits at about
        // 15.8. The round cap of the pen makes the single point a round dot.
        p->drawLine(QPointF(cx, sym.top() + sym.height() * 0.28),
                    QPointF(cx, sym.top() + sym.height() * 0.58));
        p->drawPoint(QPointF(cx, sym.top() + sym.height() * 0.72));
    } else {
        // A downward arrow.
        const double top = sym.top() + sym.height() * 0.2, bottom = sym.top() + sym.height() * 0.8;
        // The arms go as far up as sideways, so the head opens at 45 degrees to the shaft on each
        // side.
        const double half = sym.width() * 0.28;
        p->drawLine(QPointF(cx, top), QPointF(cx, bottom));
        QPainterPath head;
        head.moveTo(cx - half, bottom - half);
        head.lineTo(cx, bottom);
        head.lineTo(cx + half, bottom - half);
        p->drawPath(head);
    }
    p->restore();
}

// A clock (or, with `timer`, a stopwatch) drawn in `r`.
void paintClock(QPainter* p, const QRectF& r, const QColor& color, double stroke, bool timer) {
    p->save();
    p->setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
    p->setBrush(Qt::NoBrush);
    // Drawn in by the stroke, so that the outline's outer half stays inside r.
    QRectF face = r.adjusted(stroke, stroke, -stroke, -stroke);
    // The face's top moves down by 18 % to make room for the stopwatch's button, a short line at
    // the top of r.
    if (timer) {
        face.setTop(face.top() + face.height() * 0.18);
        p->drawLine(QPointF(face.center().x() - face.width() * 0.15, r.top() + stroke),
                    QPointF(face.center().x() + face.width() * 0.15, r.top() + stroke));
    }
    p->drawEllipse(face);
    const QPointF c = face.center();
    p->drawLine(c, QPointF(c.x(), face.top() + face.height() * 0.22));
    // The second hand of the drawing belongs to the clock only; the stopwatch has just the upright
    // one.
    if (!timer) p->drawLine(c, QPointF(c.x() + face.width() * 0.25, c.y()));
    p->restore();
}

}  // namespace

// myId may be an empty function: it is tested before each call, and -1 then stands for no known
// user.
TaskCardDelegate::TaskCardDelegate(user_interface::Scale scale, Strings strings,
                                   std::function<qint64()> myId, Form form, QObject* parent)
    : RecordRowDelegate(std::move(scale), parent),
      _strings(std::move(strings)),
      _myId(std::move(myId)),
      _form(form) {}

// The same for each task of a form: 40 for the compact row, 238 for the full card at scale 1. The
// sum follows the steps layout() takes, so a part added there has to be added here.
int TaskCardDelegate::_rowHeight() const {
    if (_form == Form::compact) return _y(kCompact);
    return _y(kTop + kPad + kTitle + kGap + kStatusRow + kGap + kBar + kGap + kDates + kPad);
}

// 12 on each side of the name. The painters draw the text in the chip less 8 on each side, which
// leaves it 8 more than its own advance.
int TaskCardDelegate::_chipWidth(const QString& name, const QFont& font) const {
    return QFontMetrics(font).horizontalAdvance(name) + 2 * _x(12);
}

// The compact form fills only the card and the status chip; the other rectangles stay null. The
// full form walks down from the card's padding with y as the top of the next part.
TaskCardDelegate::Layout TaskCardDelegate::layout(const QRect& rowRect,
                                                  const core::Task& task) const {
    Layout l;
    if (_form == Form::compact) {
        l.card = rowRect;
        const QFont semi = user_interface::interFont(_y(14), 600);
        // At most half the row, so a long status name still leaves room for the owner and the
        // task.
        const int w = qMin(_chipWidth(task.info.status.name, semi), rowRect.width() / 2);
        l.status = QRect(rowRect.left() + _x(4), rowRect.center().y() - _y(kCompactChip) / 2, w,
                         _y(kCompactChip));
        return l;
    }
    // Only the space above is taken off the height, so the card ends at the row's bottom and the
    // gap to the next one comes from that card's top.
    l.card = QRect(rowRect.left() + _x(kSide), rowRect.top() + _y(kTop),
                   rowRect.width() - 2 * _x(kSide), rowRect.height() - _y(kTop));
    const int left = l.card.left() + _x(kPad);
    const int width = l.card.width() - 2 * _x(kPad);
    int y = l.card.top() + _y(kPad);
    l.title = QRect(left, y, width, _y(kTitle));
    y += _y(kTitle) + _y(kGap);
    const QRect statusRow(left, y, width, _y(kStatusRow));
    const QFont chip = user_interface::interFont(_y(16), 600);
    // At scale 1 a row 400 wide has an inner width of 344: the chip stops at 164 and the owner's
    // column starts at 172, which keeps 8 between them.
    const int chipW = qMin(_chipWidth(task.info.status.name, chip), width / 2 - _x(8));
    l.status = QRect(left, y, chipW, _y(kChip));
    // The owner's half takes the odd pixel: a width of 345 splits into 172 and 173.
    l.owner = QRect(statusRow.left() + width / 2, y, width - width / 2, statusRow.height());
    y += _y(kStatusRow) + _y(kGap);
    l.bar = QRect(left, y, width, _y(kBar));
    y += _y(kBar) + _y(kGap);
    l.dates = QRect(left, y, width, _y(kDates));
    // The priority shares its band with the dates: it takes the left half, and _paintFull() puts
    // the times in the right one.
    l.priority = QRect(left, y, width / 2, _y(kDates));
    // The + 1 makes up for QRect::right() being the last column inside, so the tab ends flush with
    // the card. It is placed for each task but painted only for overtime ones.
    l.overtime = QRect(l.card.right() - _x(64) + 1, l.card.top(), _x(64), _y(44));
    return l;
}

// The part of the owner's column beside or below the name counts as card, and so does the label
// above it. The owner is tested in the full form only, where layout() gives it a place.
TaskCardArea TaskCardDelegate::areaAt(const QRect& rowRect, const QPoint& point,
                                      const core::Task& task) const {
    const Layout l = layout(rowRect, task);
    if (!l.card.contains(point)) return TaskCardArea::none;
    if (l.status.contains(point)) return TaskCardArea::status;
    if (_form == Form::full && _ownerName(l.owner, task).contains(point))
        return TaskCardArea::owner;
    return TaskCardArea::card;
}

QRect TaskCardDelegate::_ownerName(const QRect& owner, const core::Task& task) const {
    // The name's lines as painted (right-aligned under the label), not the column around them.
    const qint64 me = _myId ? _myId() : -1;
    // Without the test for me >= 0, an unknown user's -1 would match a solver whose id is -1.
    const bool mine = me >= 0 && task.users.solver.id == me;
    const QFontMetrics fm(user_interface::interFont(_y(14), mine ? 500 : 400));
    const QStringList lines =
        twoLines(taskOwnerName(task, me, _strings()),
                 user_interface::interFont(_y(14), mine ? 500 : 400), owner.width());
    // The widest line sets the width: lines of 90 and 60 give a rectangle 90 wide and 40 high at
    // scale 1, ending at the column's right edge.
    int width = 0;
    for (const QString& line : lines) width = qMax(width, fm.horizontalAdvance(line));
    return QRect(owner.right() + 1 - width, owner.top() + _y(22), width,
                 int(lines.size()) * _y(20));
}

void TaskCardDelegate::_paintRecord(QPainter* p, const QRect& rect, const core::Task& task,
                                    const QModelIndex&) const {
    // The pens, brushes and hint set for this row are undone at the end, so they don't carry over
    // to what the painter draws next.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (_form == Form::compact)
        _paintCompact(p, rect, task);
    else
        _paintFull(p, rect, task);
    p->restore();
}

// One line: the status chip, the owner and then the task's name. The user's own tasks stand out by
// a bolder owner, 600 against 400.
void TaskCardDelegate::_paintCompact(QPainter* p, const QRect& rect, const core::Task& task) const {
    const auto& t = _strings();
    const Layout l = layout(rect, task);
    const QFont chipFont = user_interface::interFont(_y(14), 600);
    p->setPen(Qt::NoPen);
    p->setBrush(taskStatusColor(task.info.status.id));
    p->drawRoundedRect(l.status, l.status.height() / 2.0, l.status.height() / 2.0);
    _paintLine(p, l.status.adjusted(_x(8), 0, -_x(8), 0), task.info.status.name, chipFont,
               Qt::white, Qt::AlignCenter);
    const bool mine = _myId && _myId() >= 0 && task.users.solver.id == _myId();
    const QFont owner = user_interface::interFont(_y(16), mine ? 600 : 400);
    const QFont regular = user_interface::interFont(_y(16));
    const QString who = taskOwnerName(task, _myId ? _myId() : -1, t);
    // Measured in the owner's own weight, since the bolder text is wider and the task's name
    // starts where it ends.
    const int whoW = QFontMetrics(owner).horizontalAdvance(who);
    QRect r(l.status.right() + _x(8), rect.top(), rect.right() - l.status.right() - _x(8),
            rect.height());
    _paintLine(p, r, who, owner, Qt::black);
    // setLeft() keeps the right edge, so r shrinks by the owner's width and may drop to zero or
    // below; the task's name is then left out.
    r.setLeft(r.left() + whoW);
    if (r.width() > 0) _paintLine(p, r, QStringLiteral(" - ") + task.info.name, regular, Qt::black);
}

// Works from the back to the front: the shadow, the white card, the overtime tab, then the four
// bands of content from top to bottom.
void TaskCardDelegate::_paintFull(QPainter* p, const QRect& rect, const core::Task& task) const {
    const auto& t = _strings();
    const Layout l = layout(rect, task);
    const QColor statusColor = taskStatusColor(task.info.status.id);
    // A soft shadow under the white card.
    user_interface::paintRoundedBox(*p, l.card.adjusted(-_x(2), -_y(1), _x(2), _y(3)), _y(34),
                                    ticket_colors::black(4), true);
    _paintCard(p, l.card, Qt::white, _y(32));
    p->setPen(Qt::NoPen);

    const QFont semi16 = user_interface::interFont(_y(16), 600);
    const QFont semi14 = user_interface::interFont(_y(14), 600);
    const QFont regular14 = user_interface::interFont(_y(14));

    // The overtime tab, in the card's top right corner.
    const bool overtime = task.info.isOvertime;
    if (overtime) {
        p->save();
        // The tab is a plain rectangle in a rounded corner; the clip cuts it along the card's
        // curve, so its radius has to stay that of the card. The inner save and restore end the
        // clip before the texts are drawn.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(l.card), _y(32), _y(32));
        p->setClipPath(clip);
        p->fillRect(l.overtime, ticket_colors::grey());
        p->setPen(QPen(statusColor, _x(2)));
        // Three edges in the status colour: top, left and bottom. The right one lies on the card's
        // own edge and is left open.
        p->drawLine(l.overtime.topLeft(), l.overtime.topRight());
        p->drawLine(l.overtime.topLeft(), l.overtime.bottomLeft());
        p->drawLine(l.overtime.bottomLeft(), l.overtime.bottomRight());
        const int h = _y(32);
        // The device's pixel ratio is passed along so that the icon suits the screen it is painted
        // on.
        const QPixmap ot =
            user_interface::assetPixmap(QStringLiteral("assets/icons/ot.png"), QSizeF(h, h),
                                        QColor(), p->device()->devicePixelRatioF());
        p->drawPixmap(QPointF(l.overtime.center().x() - h / 2.0, l.overtime.center().y() - h / 2.0),
                      ot);
        p->restore();
    }

    // 1. Number pill and name.
    {
        const QString number = QLatin1Char('#') + QString::number(task.id);
        const QFontMetrics fm(semi14);
        const int w = fm.horizontalAdvance(number) + 2 * _x(8);
        const QRect pill(l.title.left(), l.title.center().y() - fm.height() / 2 - _y(2), w,
                         fm.height() + _y(4));
        p->setPen(Qt::NoPen);
        p->setBrush(ticket_colors::accent());
        p->drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
        _paintLine(p, pill, number, semi14, ticket_colors::pillText(), Qt::AlignCenter);
        // Starts one column after the pill and ends with the title: with the pill's right at 80
        // and the title's at 359, it is 279 wide from 81.
        QRect name(pill.right() + 1, l.title.top(), l.title.right() - pill.right(),
                   l.title.height());
        // The tab reaches 44 down from the card's top and the title starts at 16, so the name has
        // to stop short of it.
        if (overtime) name.setRight(l.overtime.left() - _x(4));
        _paintLine(p, name, QStringLiteral(" - ") + task.info.name, semi16, Qt::black);
    }

    // 2. Status chip and owner.
    {
        p->setPen(Qt::NoPen);
        p->setBrush(statusColor);
        p->drawRoundedRect(l.status, l.status.height() / 2.0, l.status.height() / 2.0);
        _paintLine(p, l.status.adjusted(_x(8), 0, -_x(8), 0), task.info.status.name, semi16,
                   Qt::white, Qt::AlignCenter);
        _paintLine(p, QRect(l.owner.left(), l.owner.top(), l.owner.width(), _y(20)),
                   t.owner + QStringLiteral(": "), semi14, Qt::black,
                   Qt::AlignRight | Qt::AlignVCenter);
        const qint64 me = _myId ? _myId() : -1;
        const bool mine = me >= 0 && task.users.solver.id == me;
        const QFont ownerFont = user_interface::interFont(_y(14), mine ? 500 : 400);
        const QStringList lines = twoLines(taskOwnerName(task, me, t), ownerFont, l.owner.width());
        // The start of 22 and the step of 20 are those of _ownerName(); changed on one side only,
        // taps would miss the painted name.
        int y = l.owner.top() + _y(22);
        for (const QString& line : lines) {
            _paintLine(p, QRect(l.owner.left(), y, l.owner.width(), _y(20)), line, ownerFont,
                       Qt::black, Qt::AlignRight | Qt::AlignVCenter);
            y += _y(20);
        }
    }

    // 3. Progress bar.
    {
        const qint64 percent = task.info.progress.percent;
        const QRectF bar(l.bar);
        const double r = bar.height() / 2.0;
        p->setPen(Qt::NoPen);
        p->setBrush(ticket_colors::black(20));
        p->drawRoundedRect(bar, r, r);
        const double fill = bar.width() * taskProgressFraction(percent);
        // With nothing filled the coloured part is skipped and the bar shows just its grey ground.
        if (fill > 0) {
            p->setBrush(taskProgressColor(percent, task.info.status.id));
            p->drawRoundedRect(QRectF(bar.left(), bar.top(), fill, bar.height()), r, r);
        }
        const QFont text = user_interface::interFont(bar.height() * 0.75, 600);
        // From 30 % on, the text is centred in the filled part; up to 29 % that part is short, so
        // the text is centred on the whole bar instead.
        const QRect textRect = percent > 29
                                   ? QRectF(bar.left(), bar.top(), fill, bar.height()).toRect()
                                   : bar.toRect();
        _paintLine(p, textRect, taskProgressText(percent), text, Qt::white, Qt::AlignCenter);
    }

    // 4. Priority, start and deadline.
    {
        const PriorityMark mark = priorityMark(task.priority.id);
        const int icon = _y(22);
        const QRect sym(l.priority.left(), l.priority.center().y() - icon / 2, icon, icon);
        paintPriorityMark(p, sym, mark, _y(2.2));
        _paintLine(p,
                   QRect(sym.right() + _x(6), l.priority.top(), l.priority.right() - sym.right(),
                         l.priority.height()),
                   task.priority.name, semi16, mark.color);
        // Only the deadline takes a colour from the progress; the start stays black.
        const QColor deadline = taskDeadlineColor(task.info.progress.percent);
        const int half = l.dates.width() / 2;
        const QRect right(l.dates.left() + half, l.dates.top(), l.dates.width() - half,
                          l.dates.height());
        // The text is set to the right and the icon goes 6 before it: with the column's right at
        // 359 and a text 80 wide it starts at 359 - 80 - 6 - 16 = 257. A text too wide for that
        // keeps the icon at the column's left edge.
        const auto line = [&](int y, const QString& text, const QColor& color, bool timer) {
            const int tw = QFontMetrics(regular14).horizontalAdvance(text);
            const int iconSide = _y(16);
            const QRect textRect(right.left(), y, right.width(), _y(kLine));
            _paintLine(p, textRect, text, regular14, color, Qt::AlignRight | Qt::AlignVCenter);
            const int iconLeft = qMax(right.left(), right.right() - tw - _x(6) - iconSide);
            paintClock(p, QRectF(iconLeft, y + (_y(kLine) - iconSide) / 2.0, iconSide, iconSide),
                       color, _y(1.5), timer);
        };
        line(right.top(), task.time.start, Qt::black, false);
        line(right.top() + _y(kLine) + _y(4), task.time.deadline, deadline, true);
    }
}

// Uses the vertical scale for the side paddings and the radius as well. At scale 1 the last bar
// ends 195 below the card's top.
void paintTaskShimmer(QPainter* p, const QRect& card, const user_interface::Scale& scale) {
    const auto y = [&](double v) { return user_interface::px(scale.sy, v); };
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(Qt::white);
    p->drawRoundedRect(card, y(32), y(32));
    // The shade spans the whole card rather than each bar, so a short bar shows only its darker
    // left part.
    QLinearGradient shade(card.topLeft(), card.topRight());
    shade.setColorAt(0, ticket_colors::grey());
    shade.setColorAt(1, Qt::white);
    const int w = card.width() - 2 * y(16);
    int top = card.top() + y(16);
    // Both helpers move top down past what they drew plus a gap of 10, so the order of the calls
    // below is the order on the card.
    const auto bar = [&](double fraction, double h) {
        p->setBrush(shade);
        p->drawRoundedRect(QRect(card.left() + y(16), top, int(w * fraction), y(h)), y(8), y(8));
        top += y(h) + y(10);
    };
    // One pixel high at any scale and as wide as the card, without the padding the bars keep.
    const auto hair = [&] {
        p->fillRect(QRect(card.left(), top, card.width(), 1), ticket_colors::black(4));
        top += 1 + y(10);
    };
    bar(0.5, 20);
    hair();
    bar(1.0, 60);
    hair();
    bar(0.65, 16);
    hair();
    bar(0.6, 20);
    p->restore();
}

}  // namespace dashboard

#include "moc_task_card_delegate.cpp"
