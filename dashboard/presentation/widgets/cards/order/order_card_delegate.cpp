/*
 * Turns an order into a painted card and answers how tall it is and what lies under a point. The
 * geometry comes from layout(): sizeHint() reaches it through _heightOf(), while areaAt() and
 * _paintRecord() call it with the row's rectangle, so a change there moves the height, the tap
 * areas and the drawing together. Text heights and card heights are kept in two mutable hashes,
 * which the const methods fill as rows are asked for. The painter repeats some of layout()'s
 * spacings to place text inside its rectangles, so those numbers have to be changed in both
 * places.
 */
#include "dashboard/presentation/widgets/cards/order/order_card_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "dashboard/utils/money.h"
#include "user_interface/style/symbols.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

// A missing id becomes -1, which matches no case and so ends in the default colour.
QRgb order_looks::statusColor(std::optional<qint64> id) {
    switch (id.value_or(-1)) {
        case 1:
            return statusNew;
        case 3:
            return statusConfirmed;
        case 5:
            return statusCancelled;
        case 6:
            return statusShipping;
        case 7:
            return statusDone;
        default:
            return statusOther;
    }
}

namespace {
// Used both to measure the wrapped texts and to draw them; with different flags the lines could
// break elsewhere and no longer fit the measured height.
constexpr int kWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// Two entries a and b give "a, b"; an empty list gives an empty string, which layout() takes as no
// months section.
QString monthsText(const Order& o) {
    QStringList months;
    for (const QString& m : o.serviceMonth) months << m;
    return months.join(QStringLiteral(", "));
}

// An empty history and a first note without text give the same empty string, so both leave the
// note out of the card.
QString firstNote(const Order& o) {
    return o.noteHistory.empty() ? QString() : o.noteHistory.front().note;
}

// Alpha runs from 0 to 255, so the dividers' ink(20) is black at about 8 %.
QColor ink(int alpha = 255) {
    QColor c(user_interface::colors::black);
    c.setAlpha(alpha);
    return c;
}
}  // namespace

// The strings come through a function that is called at every paint, so the delegate keeps no copy
// of the labels.
OrderCardDelegate::OrderCardDelegate(user_interface::Scale scale, Strings strings, QObject* parent)
    : RecordRowDelegate(std::move(scale), parent), _strings(std::move(strings)) {}

// A fixed height for rows whose order can't be read; sizeHint() measures the others through
// _heightOf().
int OrderCardDelegate::_rowHeight() const { return _y(240); }

// Texts are measured once per width: a one-line text by its advance, a longer one by
// breaking it into lines.
int OrderCardDelegate::_noteHeight(const QString& text, int width) const {
    const QPair<QString, int> key(text, width);
    if (auto it = _textHeights.constFind(key); it != _textHeights.constEnd()) return *it;
    const QFontMetrics fm(user_interface::interFont(_y(16)));
    // A line break rules out the one-line shortcut even when the advance fits. The wrapped case
    // keeps a width of at least 1 for very narrow cards, and the 100000 only gives the lines room
    // to run down.
    const int h =
        fm.horizontalAdvance(text) <= width && !text.contains(QLatin1Char('\n'))
            ? fm.height()
            : fm.boundingRect(QRect(0, 0, std::max(1, width), 100000), kWrap, text).height();
    // The hash is emptied as a whole before the insert, so it never holds more than 20001 entries.
    if (_textHeights.size() > 20000) _textHeights.clear();
    _textHeights.insert(key, h);
    return h;
}

// The months are drawn in the same font and with the same wrapping as the note, so they can share
// its measuring and its cache.
int OrderCardDelegate::_monthsHeight(const QString& text, int width) const {
    return _noteHeight(text, width);
}

// Walks down the card with y as the next free pixel row. QRect::bottom() is the last row inside a
// rectangle, hence the + 1 after each part. Only the left, top and width of rowRect are used, so
// its height may be 0, as _heightOf() passes it.
OrderCardDelegate::Layout OrderCardDelegate::layout(const QRect& rowRect,
                                                    const Order& order) const {
    Layout l;
    const int margin = _y(12);
    const int pad = _x(16), vpad = _y(16);
    const QFontMetrics fm(user_interface::interFont(_y(16)));
    const int line = fm.height();
    // The height stays 0 until the last part is placed. At scale 1 a row 400 wide gives a card of
    // 376 and an inner width of 344.
    l.card =
        QRect(rowRect.left() + _x(12), rowRect.top() + margin, rowRect.width() - 2 * _x(12), 0);
    const int inner = l.card.width() - 2 * pad;
    int y = l.card.top();
    l.name = QRect(l.card.left(), y, l.card.width(), vpad + line + vpad);
    y = l.name.bottom() + 1;
    l.divider1 = QRect(l.card.left() + pad, y, inner, std::max(1, _y(1)));
    y = l.divider1.bottom() + 1;
    // The two rows touch: each holds 2 of the gap between the lines, so there is no dead strip
    // between their tap areas.
    l.creator = QRect(l.card.left(), y, l.card.width(), vpad + line + _y(2));
    l.updater = QRect(l.card.left(), l.creator.bottom() + 1, l.card.width(), _y(2) + line + vpad);
    y = l.updater.bottom() + 1;
    const QString note = firstNote(order);
    const QString months = monthsText(order);
    l.hasNote = !note.isEmpty();
    l.hasMonths = !months.isEmpty();
    // Without note and months these rectangles stay null, and divider3 follows the updater
    // directly.
    if (l.hasNote || l.hasMonths) {
        l.divider2 = QRect(l.card.left() + pad, y, inner, std::max(1, _y(1)));
        y = l.divider2.bottom() + 1;
        const int top = y;
        y += vpad;
        if (l.hasNote) {
            l.noteTitle = QRect(l.card.left() + pad, y, inner, line);
            y += line + _y(4);
            l.noteText = QRect(l.card.left() + pad, y, inner, _noteHeight(note, inner));
            y = l.noteText.bottom() + 1;
            // The extra gap only separates the two texts; a note standing alone goes straight to
            // the closing padding.
            if (l.hasMonths) y += _y(16);
        }
        if (l.hasMonths) {
            // Title line, a gap of 4 and the wrapped text in one rectangle; _paintRecord() splits
            // it again with the same numbers.
            l.months =
                QRect(l.card.left() + pad, y, inner, line + _y(4) + _monthsHeight(months, inner));
            y = l.months.bottom() + 1;
        }
        y += vpad;
        l.note = QRect(l.card.left(), top, l.card.width(), y - top);
    }
    l.divider3 = QRect(l.card.left() + pad, y, inner, std::max(1, _y(1)));
    y = l.divider3.bottom() + 1;
    // The 8 added to the line is the same 8 that makes the status pill taller than its text.
    l.bottom = QRect(l.card.left(), y, l.card.width(), vpad + line + _y(8) + vpad);
    y = l.bottom.bottom() + 1;
    // setBottom() takes the last row inside the card, which is one above the free row in y.
    l.card.setBottom(y - 1);
    return l;
}

// Only the note and the months can change a card's height, so the key is made of these texts and
// the width, and an edited note is measured anew. The separator keeps "ab" with "c" apart from "a"
// with "bc".
int OrderCardDelegate::_heightOf(const Order& order, int width) const {
    const QPair<qint64, int> key(qint64(qHash(firstNote(order) + QChar(0x1f) + monthsText(order))),
                                 width);
    if (auto it = _heights.constFind(key); it != _heights.constEnd()) return *it;
    const Layout l = layout(QRect(0, 0, width, 0), order);
    // The row starts at 0, so this counts the margin above the card. None is added below, as the
    // next card brings its own.
    const int h = l.card.bottom() + 1;
    if (_heights.size() > 20000) _heights.clear();
    _heights.insert(key, h);
    return h;
}

QSize OrderCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const auto* model = dynamic_cast<const OrderListModel*>(index.model());
    const int width = option.rect.width() > 0 ? option.rect.width() : _x(400);
    // An invalid index has no model and ends here too, before at() is called with its row.
    if (!model || index.row() >= model->size()) return QSize(width, _rowHeight());
    return QSize(width, _heightOf(model->at(index.row()), width));
}

// Needs the same rowRect the card was painted with. The margins give none; the dividers, the
// status row and a note section with fewer than two notes give card.
OrderCardArea OrderCardDelegate::areaAt(const QRect& rowRect, const Order& order,
                                        const QPoint& point) const {
    const Layout l = layout(rowRect, order);
    if (!l.card.contains(point)) return OrderCardArea::none;
    if (l.name.contains(point)) return OrderCardArea::name;
    if (l.creator.contains(point)) return OrderCardArea::creator;
    if (l.updater.contains(point)) return OrderCardArea::updater;
    if ((l.hasNote || l.hasMonths) && l.note.contains(point) && notesOpen(order))
        return OrderCardArea::note;
    return OrderCardArea::card;
}

void OrderCardDelegate::_paintRecord(QPainter* p, const QRect& rect, const Order& order,
                                     const QModelIndex&) const {
    const auto& s = _strings();
    const Layout l = layout(rect, order);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const double radius = _y(32);
    user_interface::paintCachedShadow(*p, l.card, radius, ink(10), _y(8), _y(2), {}, true);
    _paintCard(p, l.card, QColor(user_interface::colors::white), radius);
    const int pad = _x(16), vpad = _y(16);
    const QFont base = user_interface::interFont(_y(16));
    const QFont bold = user_interface::interFont(_y(16), 600);
    const QFontMetrics fmBold(bold);

    // [code] - customer
    const QRect nameLine(l.name.left() + pad, l.name.top() + vpad, l.name.width() - 2 * pad,
                         l.name.height() - 2 * vpad);
    const QString code = QLatin1Char('[') + order.code + QLatin1Char(']');
    // Capped at the whole line, so the width left for the customer can't fall below zero.
    const int codeWidth = std::min(nameLine.width(), fmBold.horizontalAdvance(code) + _x(4));
    _paintLine(p, QRect(nameLine.left(), nameLine.top(), codeWidth, nameLine.height()), code, bold,
               QColor::fromRgba(order_looks::code));
    _paintLine(p,
               QRect(nameLine.left() + codeWidth, nameLine.top(), nameLine.width() - codeWidth,
                     nameLine.height()),
               QStringLiteral(" - ") + order.customerName, bold, ink());
    p->fillRect(l.divider1, ink(20));

    // The label is measured in the bold font it is painted with, and the name starts right after
    // it; a label wider than the line leaves the name a width of 0.
    const auto person = [&](const QRect& row, int top, const QString& label, const QString& who) {
        const QString head = label + QStringLiteral(": ");
        const int w = fmBold.horizontalAdvance(head) + _x(2);
        const QRect line(row.left() + pad, top, row.width() - 2 * pad, QFontMetrics(base).height());
        _paintLine(p, QRect(line.left(), line.top(), std::min(w, line.width()), line.height()),
                   head, bold, ink());
        _paintLine(p,
                   QRect(line.left() + w, line.top(), std::max(0, line.width() - w), line.height()),
                   who, base, ink());
    };
    person(l.creator, l.creator.top() + vpad, s.creator, order.creator.fullName);
    person(l.updater, l.updater.top() + _y(2), s.updater, order.updater.fullName);

    if (l.hasNote || l.hasMonths) {
        p->fillRect(l.divider2, ink(20));
        p->setPen(ink());
        if (l.hasNote) {
            _paintLine(p, l.noteTitle, s.note, bold, ink());
            // The same condition as notesOpen(), so the dots show just when a tap opens the notes.
            if (order.noteHistory.size() > 1)
                _paintLine(p, l.noteTitle, user_interface::symbols::threeDots(),
                           user_interface::interFont(_y(14), 600), ink(),
                           Qt::AlignRight | Qt::AlignVCenter);
            p->setFont(base);
            user_interface::drawCachedText(*p, l.noteText, kWrap, firstNote(order));
        }
        if (l.hasMonths) {
            const int line = QFontMetrics(base).height();
            _paintLine(p, QRect(l.months.left(), l.months.top(), l.months.width(), line),
                       s.serviceMonth, bold, ink());
            // drawCachedText() is handed neither font nor colour here, so both are set on the
            // painter first.
            p->setFont(base);
            p->setPen(ink());
            user_interface::drawCachedText(
                *p,
                QRect(l.months.left(), l.months.top() + line + _y(4), l.months.width(),
                      l.months.height() - line - _y(4)),
                kWrap, monthsText(order));
        }
    }
    p->fillRect(l.divider3, ink(20));

    // Status pill and total.
    const QFontMetrics fmPill(bold);
    const int pillH = fmPill.height() + _y(8);
    // A name 60 wide gives 60 + 28 + 6 = 94 at scale 1; a long one stops at half the row, which
    // leaves room for the total.
    const int pillW = std::min(l.bottom.width() / 2,
                               fmPill.horizontalAdvance(order.status.name) + 2 * _x(14) + _x(6));
    const QRect pill(l.bottom.left() + pad, l.bottom.top() + vpad, pillW, pillH);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(pill), _y(40), _y(40));
    p->fillPath(shape, QColor::fromRgba(order_looks::statusColor(order.statusId())));
    _paintLine(p, pill.adjusted(_x(10), 0, -_x(10), 0), order.status.name, bold,
               QColor(user_interface::colors::white), Qt::AlignCenter);
    // Runs from 12 after the pill to the card's inner padding, so a wider pill narrows the total.
    const QRect total(pill.right() + _x(12), pill.top(),
                      l.bottom.right() - pad - pill.right() - _x(12), pillH);
    _paintLine(p, total, money::simpleCurrency(order.totalPriceTax, order.currency), bold,
               QColor::fromRgba(order_looks::total), Qt::AlignRight | Qt::AlignVCenter);
    p->restore();
}

}  // namespace dashboard

#include "moc_order_card_delegate.cpp"
