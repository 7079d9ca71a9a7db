/*
 * Paints a ticket as one tall card and tells which part of it a point falls on. layout() is the
 * shared base: painting and hit testing both derive their rectangles from it, so a section answers
 * exactly where it is drawn, provided both pass the same row rectangle and task row count. Heights
 * start as unscaled design values and go through the scale helpers. The rows for a ticket's tasks
 * are handed to an inner compact task delegate, whose height also feeds the card's size. Broken
 * content lines are kept in a cache between paints.
 */
#include "dashboard/presentation/widgets/cards/ticket/ticket_card_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "dashboard/presentation/widgets/cards/task/task_card_delegate.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {

// Design heights of the card's sections, top to bottom.
constexpr double kTop = 12;  // the list's space above each card
constexpr double kTitle = 54;
constexpr double kPriority = 52;
constexpr double kCustomer = 54;
constexpr double kContentLines = 4;
constexpr double kLine = 20;
// Padding 16, heading 22, four lines of 20 and padding 16 make 134. The line count is also the
// limit given to wrappedLines(), so the two change together.
constexpr double kContent = 16 + 22 + kContentLines * kLine + 16;
// 16 padding, 22 heading, 4 gap, 22 summary and 16 padding make 80. This is the section without
// task rows; layout() and cardHeight() add those.
constexpr double kTasks = 16 + 22 + 4 + 22 + 16;
constexpr double kPeople = 16 + 22 + 4 + 22 + 16;
constexpr double kDates = 16 + 22 + 4 + 22 + 16;
constexpr double kHair = 1;
constexpr double kSide = 12;  // the list's space at the sides

// `text` broken into the lines that fit `width`, `maxLines` at most, the last one cut
// with an ellipsis.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
    QStringList out;
    QTextLayout layout(text, font);
    const QFontMetrics fm(font);
    // QTextLayout accepts createLine() only between beginLayout() and endLayout().
    layout.beginLayout();
    while (out.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width must be set before textLength() is read, since it decides how much text the
        // line takes.
        line.setLineWidth(width);
        const int start = line.textStart();
        // On the last permitted line with text left over, everything from its start is elided, not
        // just the part that fits, so the ellipsis appears. With `maxLines` 4 this is tested when
        // `out` holds 3 lines. simplified() turns inner line breaks into spaces, keeping the
        // remainder on one line.
        if (out.size() + 1 == maxLines && start + line.textLength() < text.size())
            out << fm.elidedText(text.mid(start).simplified(), Qt::ElideRight, width);
        else
            out << text.mid(start, line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

void paintHair(QPainter* p, int left, int right, int y, const QColor& color) {
    p->fillRect(QRect(left, y, right - left, 1), color);
}

}  // namespace

// The task card in its compact form, painted inside a ticket card.
class CompactTaskRows : public TaskCardDelegate {
  public:
    // The base is fixed to the compact form here, so height() and paintRow() measure and paint the
    // same kind of row.
    CompactTaskRows(user_interface::Scale scale, Strings strings, std::function<qint64()> myId)
        : TaskCardDelegate(std::move(scale), std::move(strings), std::move(myId), Form::compact) {}
    // Opens the protected row height to the ticket card, which needs it for its own size and
    // layout.
    int height() const { return _rowHeight(); }
    void paintRow(QPainter* p, const QRect& rect, const core::Task& task) const {
        // The task is given directly and comes from no model, hence the empty index.
        _paintRecord(p, rect, task, QModelIndex());
    }
};

namespace {
// Each task row brings this gap with it, in cardHeight() as well as in layout(); a change to one
// sum alone would move the sections below the rows.
constexpr double kTaskRowGap = 4;
}

// `strings` and `scale` are copied rather than moved because the compact rows need them as well;
// `myId` is used by those rows alone and can be moved.
TicketCardDelegate::TicketCardDelegate(user_interface::Scale scale, Strings strings,
                                       QObject* parent, std::function<qint64()> myId)
    : RecordRowDelegate(scale, parent),
      _strings(strings),
      _taskRows(std::make_unique<CompactTaskRows>(scale, strings, std::move(myId))) {}

// Defined here, where CompactTaskRows is complete; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
TicketCardDelegate::~TicketCardDelegate() = default;

// The height of a card without task rows: 12 + 54 + 52 + 54 + 134 + 3 * 80 + 7 hairlines = 553
// design units. One hairline follows each of the seven sections.
int TicketCardDelegate::_rowHeight() const {
    return _y(kTop + kTitle + kPriority + kCustomer + kContent + kTasks + kPeople + kDates +
              7 * kHair);
}

int TicketCardDelegate::cardHeight(const core::Ticket& ticket) const {
    // Counts the tasks held in the ticket, not `countTotal`, because only held tasks can be
    // painted as rows.
    const int rows = int(ticket.tasks.data.size());
    return _rowHeight() + rows * (_taskRows->height() + _y(kTaskRowGap));
}

QSize TicketCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const auto* model = dynamic_cast<const TicketListModel*>(index.model());
    // A foreign model or a row past the loaded records has no ticket to measure, so the base hint
    // is used; calling at() there would read past the records.
    if (!model || index.row() >= model->size()) return PaintedRowDelegate::sizeHint(option, index);
    return QSize(option.rect.width(), cardHeight(model->at(index.row())));
}

int TicketCardDelegate::taskRowAt(const QRect& rowRect, const QPoint& point,
                                  const core::Ticket& ticket) const {
    // Rows do not touch, so a point in the gap between two of them, or on the heading or summary,
    // gives -1.
    const Layout l = layout(rowRect, int(ticket.tasks.data.size()));
    for (int i = 0; i < l.taskRows.size(); ++i)
        if (l.taskRows[i].contains(point)) return i;
    return -1;
}

TaskCardArea TicketCardDelegate::taskAreaAt(const QRect& rowRect, const QPoint& point,
                                            const core::Ticket& ticket, int row) const {
    const Layout l = layout(rowRect, int(ticket.tasks.data.size()));
    // The layout has one rectangle per held task, so this one check bounds both the rectangle list
    // and the task index below. The -1 of taskRowAt() can therefore be passed straight in and
    // yields `none`.
    if (row < 0 || row >= l.taskRows.size()) return TaskCardArea::none;
    return _taskRows->areaAt(l.taskRows[row], point, ticket.tasks.data[std::size_t(row)]);
}

TicketCardDelegate::Layout TicketCardDelegate::layout(const QRect& rowRect, int taskRows) const {
    Layout l;
    // The space above belongs to the row but not to the card, so taps there hit nothing.
    l.card = QRect(rowRect.left() + _x(kSide), rowRect.top() + _y(kTop),
                   rowRect.width() - 2 * _x(kSide), rowRect.height() - _y(kTop));
    int y = l.card.top();
    // Cuts the next section off the card at `y` and moves on past its hairline. Every call shifts
    // what follows, so the calls must stay in top-to-bottom order.
    const auto band = [&](double h) {
        const QRect r(l.card.left(), y, l.card.width(), _y(h));
        y += _y(h) + _y(kHair);
        return r;
    };
    l.title = band(kTitle);
    const QRect priorityRow = band(kPriority);
    l.customer = band(kCustomer);
    l.content = band(kContent);
    const int rowH = _taskRows->height() + _y(kTaskRowGap);
    {
        // band() takes a fixed design height; this section also grows by already scaled task rows,
        // so it is cut by hand with the same hairline step.
        const QRect r(l.card.left(), y, l.card.width(), _y(kTasks) + taskRows * rowH);
        y += r.height() + _y(kHair);
        l.tasks = r;
    }
    // Before scaling, the first row starts 16 + 22 + 4 + 22 + 4 = 68 below the section's top. For
    // n rows, each `rowH` with its gap, the last one ends at 64 + n * rowH, which leaves the 16 of
    // padding within the height of 80 + n * rowH.
    for (int i = 0; i < taskRows; ++i)
        l.taskRows << QRect(l.card.left() + _x(kSide),
                            l.tasks.top() + _y(16 + 22 + 4 + 22) + _y(kTaskRowGap) + i * rowH,
                            l.card.width() - 2 * _x(kSide), _taskRows->height());
    const QRect people = band(kPeople);
    l.dates = band(kDates);
    l.priority = priorityRow;
    const int pillW = _x(140);
    // The pill sits 8 inside the row's right, top and bottom edges: a row of 52 gives a pill 36
    // high.
    l.status = QRect(priorityRow.right() - _x(8) - pillW, priorityRow.top() + _y(8), pillW,
                     priorityRow.height() - 2 * _y(8));
    // setRight() keeps the left edge and narrows the rectangle, so the priority ends before the
    // pill.
    l.priority.setRight(l.status.left() - _x(8));
    l.creator = QRect(people.left(), people.top(), people.width(), people.height() / 2);
    // The owner takes what the halving leaves over, so an odd height loses no pixel: 81 splits
    // into 40 and 41.
    l.owner = QRect(people.left(), people.top() + people.height() / 2, people.width(),
                    people.height() - people.height() / 2);
    return l;
}

TicketCardArea TicketCardDelegate::areaAt(const QRect& rowRect, const QPoint& point,
                                          int taskRows) const {
    // `taskRows` must be the number of rows painted in this card; a smaller one would put the
    // creator and owner areas too high.
    const Layout l = layout(rowRect, taskRows);
    if (!l.card.contains(point)) return TicketCardArea::none;
    if (l.title.contains(point)) return TicketCardArea::title;
    if (l.status.contains(point)) return TicketCardArea::status;
    if (l.customer.contains(point)) return TicketCardArea::customer;
    if (l.content.contains(point)) return TicketCardArea::content;
    // Task rows lie inside this section and also report `tasks`; taskRowAt() tells them apart.
    if (l.tasks.contains(point)) return TicketCardArea::tasks;
    if (l.creator.contains(point)) return TicketCardArea::creator;
    if (l.owner.contains(point)) return TicketCardArea::owner;
    // Reached on hairlines, on the priority beside the pill and on the dates, none of which has an
    // area of its own.
    return TicketCardArea::none;
}

void TicketCardDelegate::_paintRecord(QPainter* p, const QRect& rect, const core::Ticket& ticket,
                                      const QModelIndex&) const {
    // The strings are asked for on each paint, so the card shows whatever set the callable returns
    // at that moment.
    const auto& t = _strings();
    const Layout l = layout(rect, int(ticket.tasks.data.size()));
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // A faint shadow under the white card.
    user_interface::paintRoundedBox(*p, l.card.adjusted(-_x(2), -_y(2), _x(2), _y(2)), _y(34),
                                    ticket_colors::black(4), true);
    _paintCard(p, l.card, Qt::white, _y(32));

    const QFont regular = user_interface::interFont(_y(16));
    const QFont semi = user_interface::interFont(_y(16), 600);
    const QFont italic = user_interface::interFont(_y(16), 400, true);
    const int pad = _x(16);

    // 1. Number pill and name.
    {
        const QString number = QLatin1Char('#') + QString::number(ticket.id);
        const QFontMetrics fm(semi);
        // The pill is as wide as its number plus 8 on either side, so longer ids push the name to
        // the right.
        const int w = fm.horizontalAdvance(number) + 2 * _x(8);
        const QRect pill(l.title.left() + pad, l.title.center().y() - fm.height() / 2 - _y(2), w,
                         fm.height() + _y(4));
        user_interface::paintRoundedBox(*p, pill, _y(20), ticket_colors::accent());
        p->setPen(ticket_colors::pillText());
        p->setFont(semi);
        user_interface::drawCachedText(*p, pill, Qt::AlignCenter, number);
        // The width is chosen so that the name ends exactly `pad` before the title's right edge,
        // however wide the pill is.
        const QRect name(pill.right() + 1, l.title.top(), l.title.right() - pad - pill.right(),
                         l.title.height());
        _paintLine(p, name, QStringLiteral(" - ") + ticket.info.name, semi,
                   ticket_colors::darkRed());
    }
    // QRect::bottom() is the last row inside the rectangle, so one more is the hairline space that
    // layout() left free.
    const auto hairAt = [&](const QRect& above) {
        paintHair(p, l.card.left(), l.card.right(), above.bottom() + 1, ticket_colors::black(8));
    };
    hairAt(l.title);

    // 2. Priority and status.
    {
        const PriorityMark mark = priorityMark(ticket.priority.id);
        const int icon = _y(24);
        const QRect sym(l.priority.left() + pad, l.priority.center().y() - icon / 2, icon, icon);
        p->setPen(QPen(mark.color, _y(2.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(Qt::NoBrush);
        // Chevrons: up for high, down for low.
        const double cx = sym.center().x(), top = sym.top() + icon * 0.3,
                     bottom = sym.top() + icon * 0.7;
        // For an icon of 24 the chevron reaches 7.2 to each side of the centre and runs from 7.2
        // to 16.8 down the square.
        const double half = icon * 0.3;
        QPainterPath chevron;
        if (mark.high) {
            chevron.moveTo(cx - half, bottom);
            chevron.lineTo(cx, top);
            chevron.lineTo(cx + half, bottom);
        } else {
            chevron.moveTo(cx - half, top);
            chevron.lineTo(cx, bottom);
            chevron.lineTo(cx + half, top);
        }
        p->drawPath(chevron);
        _paintLine(p,
                   QRect(sym.right() + _x(4), l.priority.top(), l.priority.right() - sym.right(),
                         l.priority.height()),
                   ticket.priority.name, semi, mark.color);
        // With a pen still set, the status pill would get an outline.
        p->setPen(Qt::NoPen);
        p->setBrush(ticketStatusColor(ticket.info.status.id));
        p->drawRoundedRect(l.status, l.status.height() / 2.0, l.status.height() / 2.0);
        _paintLine(p, l.status.adjusted(_x(12), 0, -_x(12), 0), ticket.info.status.name, semi,
                   Qt::white, Qt::AlignCenter);
    }
    // `l.priority` and `l.status` are both cut down from their row, so its vertical extent is
    // rebuilt from the pill: 36 + 2 * 8 = 52. hairAt() uses only the bottom, so the width of 1 has
    // no effect.
    hairAt(QRect(l.card.left(), l.status.top() - _y(8), 1, l.status.height() + 2 * _y(8)));

    // 3. Customer.
    {
        p->setFont(regular);
        const QString label = t.customer + QStringLiteral(": ");
        // The label is measured so the bold name can start right after it; the two need separate
        // calls because their fonts differ.
        const int w = QFontMetrics(regular).horizontalAdvance(label) + _x(2);
        const QRect r = l.customer.adjusted(pad, 0, -pad, 0);
        _paintLine(p, QRect(r.left(), r.top(), w, r.height()), label, regular, Qt::black);
        _paintLine(p, r.adjusted(w, 0, 0, 0), ticket.customer.name, semi, Qt::black);
    }
    hairAt(l.customer);

    // 4. Content, four lines at most.
    {
        const QRect r = l.content.adjusted(pad, _y(16), -pad, -_y(16));
        _paintLine(p, QRect(r.left(), r.top(), r.width(), _y(22)), t.content, semi, Qt::black);
        p->setPen(Qt::black);
        p->setFont(regular);
        // The lines of a content are broken once per width, not on every frame.
        const QString key =
            QString::number(r.width()) + QLatin1Char('\n') + ticket.info.plainContent;
        // The newline in the key keeps width and text apart: without it, width 12 with text "3a"
        // and width 123 with text "a" would share an entry.
        const QStringList* lines = _contentLines.object(key);
        if (!lines) {
            lines = new QStringList(wrappedLines(ticket.info.plainContent.trimmed(), regular,
                                                 r.width(), int(kContentLines)));
            // The cache takes ownership of the list. Each entry costs the default 1 against a
            // limit of 4000, so the new list is not dropped at once and `lines` stays valid for
            // the loop below, which inserts nothing.
            _contentLines.insert(key, const_cast<QStringList*>(lines));
        }
        const int lineH = QFontMetrics(regular).height();
        int y = r.top() + _y(22);
        for (const QString& line : *lines) {
            user_interface::drawCachedText(*p, QRect(r.left(), y, r.width(), lineH), Qt::AlignLeft,
                                           line);
            y += lineH;
        }
    }
    hairAt(l.content);

    // 5. Tasks.
    {
        const QRect r = l.tasks.adjusted(pad, _y(16), -pad, -_y(16));
        _paintLine(p, QRect(r.left(), r.top(), r.width(), _y(22)),
                   ticketTaskHeading(ticket.tasks, t), semi, Qt::black);
        // The dots share the heading's rectangle, aligned right, and depend on the total count,
        // not on the rows held.
        if (ticket.tasks.countTotal > 0)
            _paintLine(p, QRect(r.left(), r.top(), r.width(), _y(22)),
                       QStringLiteral("\u2022\u2022\u2022"), user_interface::interFont(_y(14), 600),
                       Qt::black, Qt::AlignRight | Qt::AlignVCenter);
        _paintLine(p, QRect(r.left(), r.top() + _y(26), r.width(), _y(22)),
                   ticketTaskSummary(ticket.tasks, t), italic, Qt::black);
        // layout() was given the size of `tasks.data`, so `i` stays within it.
        for (int i = 0; i < l.taskRows.size(); ++i)
            _taskRows->paintRow(p, l.taskRows[i], ticket.tasks.data[std::size_t(i)]);
    }
    hairAt(l.tasks);

    // 6. People.
    {
        // Pulls both lines towards the middle of the section. Unscaled, with halves of 40, the
        // creator's line covers 15 to 36 and the owner's 42 to 63, so they read as a pair.
        const auto person = [&](const QRect& band, const QString& label, const QString& name,
                                bool top) {
            const QRect r(band.left() + pad,
                          top ? band.bottom() - _y(22) - _y(2) : band.top() + _y(2),
                          band.width() - 2 * pad, _y(22));
            const QString head = label + QStringLiteral(": ");
            const int w = QFontMetrics(semi).horizontalAdvance(head) + _x(2);
            _paintLine(p, QRect(r.left(), r.top(), w, r.height()), head, semi, Qt::black);
            _paintLine(p, r.adjusted(w, 0, 0, 0), name, regular, Qt::black);
        };
        person(l.creator, t.creator, ticket.users.requester.fullName, true);
        person(l.owner, t.owner, ticket.users.solver.fullName, false);
    }
    // Joins the two halves again, so the hairline falls under the whole section and not between
    // creator and owner.
    hairAt(QRect(l.card.left(), l.creator.top(), 1, l.creator.height() + l.owner.height()));

    // 7. Start and deadline.
    {
        const QRect r = l.dates.adjusted(pad, _y(16), -pad, -_y(16));
        // Label and value share one line: the label gets up to half the width after the dot, the
        // value is aligned to the right edge. The dot is centred in the line, (22 - 8) / 2 = 7
        // below its top.
        const auto row = [&](int y, const QString& label, const QString& value) {
            const int dot = _y(8);
            p->setPen(Qt::NoPen);
            p->setBrush(ticket_colors::accent());
            p->drawEllipse(QRect(r.left(), y + (_y(22) - dot) / 2, dot, dot));
            const QString head = label + QLatin1Char(':');
            _paintLine(p, QRect(r.left() + dot + _x(4), y, r.width() / 2, _y(22)), head, semi,
                       Qt::black);
            _paintLine(p, QRect(r.left(), y, r.width(), _y(22)), value, regular, Qt::black,
                       Qt::AlignRight | Qt::AlignVCenter);
        };
        row(r.top(), t.start, ticket.time.start);
        row(r.top() + _y(26), t.finish, ticket.time.deadline);
    }
    hairAt(l.dates);
    p->restore();
}

void paintTicketShimmer(QPainter* p, const QRect& card, const user_interface::Scale& scale) {
    // A free function has no delegate helpers, so it scales by itself, using the vertical factor
    // for horizontal measures as well.
    const auto y = [&](double v) { return user_interface::px(scale.sy, v); };
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(Qt::white);
    p->drawRoundedRect(card, y(32), y(32));
    // The gradient spans the whole card, not each bar, so bars further down come out paler.
    QLinearGradient shade(card.topLeft(), card.bottomLeft());
    shade.setColorAt(0, ticket_colors::grey());
    shade.setColorAt(1, Qt::white);
    const int w = card.width() - 2 * y(16);
    int top = card.top() + y(16);
    // `top` is the cursor shared by the three helpers below; each draws at it and moves it on, so
    // call order is drawing order. `gapBelow` arrives already scaled, whereas block() scales its
    // own height.
    const auto bar = [&](double fraction, int gapBelow) {
        p->setBrush(shade);
        p->drawRoundedRect(QRect(card.left() + y(16), top, int(w * fraction), y(16)), y(8), y(8));
        top += y(16) + gapBelow;
    };
    const auto block = [&](double h) {
        p->setBrush(shade);
        p->drawRoundedRect(QRect(card.left() + y(16), top, w, y(h)), y(8), y(8));
        top += y(h) + y(16);
    };
    const auto hair = [&] {
        p->fillRect(QRect(card.left(), top, card.width(), 1), ticket_colors::black(4));
        top += 1 + y(16);
    };
    // The sequence loosely follows the real card, with hairlines between groups, but the heights
    // are its own and are not taken from layout().
    bar(0.5, y(16));
    hair();
    bar(0.8, y(8));
    bar(0.85, y(16));
    hair();
    block(96);
    hair();
    block(60);
    hair();
    bar(0.65, y(8));
    bar(0.6, y(16));
    hair();
    block(40);
    p->restore();
}

}  // namespace dashboard

#include "moc_ticket_card_delegate.cpp"
