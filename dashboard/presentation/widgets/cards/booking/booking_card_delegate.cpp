/*
 * Measures, paints and hit-tests booking cards whose height depends on their wrapped note and
 * promotion texts. layout() splits a row into bands, and both _paintRecord() and areaAt() take
 * their rectangles from it, so taps match what is drawn. heightOf() adds up the same bands for
 * sizeHint(); the two have to stay in step, or the last band misses the card's bottom. Text
 * heights in both come from _lines() with the same row width.
 */
#include "dashboard/presentation/widgets/cards/booking/booking_card_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <tuple>

#include "dashboard/presentation/widgets/dashboard_style.h"
#include "user_interface/gen/assets.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {
// Measures before scaling; they go through _x() or _y() where they are used.
constexpr double kTop = 12, kSide = 12, kPad = 16, kBand = 54, kLine = 22, kGap = 4;
// Customer and phone: 16 + 22 + 4 + 22 + 16 = 80.
constexpr double kTwo = kPad + kLine + kGap + kLine + kPad;
// Three icon lines of 24 with two gaps: 16 + 72 + 8 + 16 = 112.
constexpr double kThree = kPad + 3 * 24 + 2 * kGap + kPad;

// The note section's height for a note and promotions of `noteLines` and `promotionLines`
// lines.
double noteHeight(const Booking& b, int noteLines, int promotionLines) {
    if (b.note.isEmpty() && b.promotions.isEmpty()) return 0;
    // The 1 is the section's hairline. A note of 2 lines with promotions of 1 gives 33 + 70 + 48 +
    // 16 = 167, unscaled.
    double h = 1 + 2 * kPad;
    if (!b.note.isEmpty()) h += kLine + kGap + noteLines * kLine;
    if (!b.promotions.isEmpty()) h += kLine + kGap + promotionLines * kLine;
    if (!b.note.isEmpty() && !b.promotions.isEmpty()) h += kPad;
    return h;
}
}  // namespace

int BookingCardDelegate::_lines(const QString& text, int rowWidth) const {
    // The text's width inside the card: the row less the card's and the rows' insets.
    const int width = rowWidth - 2 * _x(kSide) - 2 * _x(kPad);
    if (text.isEmpty() || width <= 0) return 1;
    const QFont font = user_interface::interFont(_y(16));
    // The height limit is set far beyond any real text, so only the width decides where it wraps.
    const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, width, 1 << 20),
                                                    Qt::TextWordWrap | Qt::AlignLeft, text);
    // Counts slots of kLine height, not lines of text: eight lines of 19 measure 152, and 152 / 22
    // rounds up to 7 slots, which is enough to hold them.
    return std::max(1, int(std::ceil(r.height() / double(_y(kLine)))));
}

double BookingCardDelegate::_noteHeight(const Booking& b, int rowWidth) const {
    return noteHeight(b, _lines(b.note, rowWidth), _lines(b.promotions, rowWidth));
}

QString bookingGuests(qint64 count, const user_interface::DashboardStrings& t) {
    // 0 and 1 both take the singular word, and 2 is the first count with the plural.
    return QString::number(count) + QLatin1Char(' ') + (count < 2 ? t.guest : t.guests).toLower();
}

BookingCardDelegate::BookingCardDelegate(user_interface::Scale scale, Strings strings,
                                         QObject* parent)
    : RecordRowDelegate(std::move(scale), parent), _strings(std::move(strings)) {}

// An empty booking has no note section, so this is the fixed part of a card.
int BookingCardDelegate::_rowHeight() const { return heightOf(Booking{}); }

int BookingCardDelegate::heightOf(const Booking& b, int rowWidth) const {
    // Without a note this is 12 + 54 + 1 + 80 + 1 + 54 + 1 + 112 + 1 + 54 = 370 before scaling,
    // each 1 being a hairline between two bands.
    return _y(kTop + kBand + 1 + kTwo + 1 + kBand + 1 + kThree + 1 + kBand) +
           _y(_noteHeight(b, rowWidth));
}

QSize BookingCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const auto* model = dynamic_cast<const user_interface::PagedListModel<Booking>*>(index.model());
    // A different kind of model, or a row past the loaded records, has no booking to measure and
    // gets the fixed height.
    if (!model || index.row() >= model->size()) return {option.rect.width(), _rowHeight()};
    return {option.rect.width(), heightOf(model->at(index.row()), option.rect.width())};
}

BookingCardDelegate::Layout BookingCardDelegate::layout(const Booking& b,
                                                        const QRect& rowRect) const {
    Layout l;
    // The top margin is the only vertical space in a row; the card reaches down to the row's end,
    // so the margin of the next row separates the two.
    l.card = QRect(rowRect.left() + _x(kSide), rowRect.top() + _y(kTop),
                   rowRect.width() - 2 * _x(kSide), rowRect.height() - _y(kTop));
    const int left = l.card.left() + _x(kPad), width = l.card.width() - 2 * _x(kPad);
    int y = l.card.top();
    // Cuts the next band off the card and skips one unit for the hairline under it, so the bands
    // must be taken from top to bottom in drawing order.
    const auto take = [&](double h) {
        const QRect r(left, y, width, _y(h));
        y += _y(h) + _y(1);
        return r;
    };
    l.name = take(kBand);
    const QRect customer = take(kTwo);
    l.customer = QRect(left, customer.top() + _y(kPad), width, _y(kLine));
    // QRect::bottom() is the last row inside the rectangle, so the + 1 steps just past it.
    l.phone = QRect(left, l.customer.bottom() + 1 + _y(kGap), width, _y(kLine));
    l.creator = take(kBand);
    l.dates = take(kThree);
    // The loop has a y of its own that hides the outer one, so the position for the next band
    // stays put. Icons start at 16, 44 and 72 in the band.
    for (int i = 0, y = l.dates.top() + _y(kPad); i < 3; ++i, y += _y(24 + kGap))
        l.dateIcons.emplace_back(l.dates.left(), y, _y(24), _y(24));
    // The computed height already contains the hairline that take() adds itself, hence h - 1.
    // Without texts l.note stays a null rectangle, which painting tests.
    if (const double h = _noteHeight(b, rowRect.width()); h > 0) l.note = take(h - 1);
    l.bottom = take(kBand);
    return l;
}

BookingCardArea BookingCardDelegate::areaAt(const Booking& b, const QRect& rowRect,
                                            const QPoint& point) const {
    const Layout l = layout(b, rowRect);
    // Only the phone's text line reacts, but the creator reacts over its whole band of 54.
    if (l.phone.contains(point)) return BookingCardArea::phone;
    if (l.creator.contains(point)) return BookingCardArea::creator;
    return BookingCardArea::none;
}

void BookingCardDelegate::_paintRecord(QPainter* p, const QRect& rect, const Booking& b,
                                       const QModelIndex&) const {
    // Asked for on each paint, so a card is drawn with the strings the callable gives at that
    // moment.
    const auto& t = _strings();
    const Layout l = layout(b, rect);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(user_interface::blackPercent(4));
    // A faint rim 2 wider than the card on every side; its radius of 34 is the card's 32 plus
    // those 2, which keeps the corners parallel.
    p->drawRoundedRect(QRectF(l.card).adjusted(-_x(2), -_y(2), _x(2), _y(2)), _y(34), _y(34));
    _paintCard(p, l.card, Qt::white, _y(32));
    const QFont regular = user_interface::interFont(_y(16));
    const QFont semi = user_interface::interFont(_y(16), 600);
    QFont link = user_interface::interFont(_y(16), 400, true);
    link.setUnderline(true);
    // Fills the gap that take() left below a band, over the whole card rather than the inset text
    // width.
    const auto hair = [&](const QRect& above) {
        p->fillRect(QRect(l.card.left(), above.bottom() + 1, l.card.width(), 1),
                    user_interface::blackPercent(8));
    };
    const auto labelled = [&](const QRect& r, const QString& label, const QString& value,
                              const QFont& valueFont) {
        const int w = QFontMetrics(semi).horizontalAdvance(label) + _x(2);
        _paintLine(p, QRect(r.left(), r.top(), w, r.height()), label, semi, Qt::black);
        _paintLine(p, r.adjusted(w, 0, 0, 0), value, valueFont, Qt::black);
    };

    const QString code = QLatin1Char('[') + b.code + QLatin1Char(']');
    // Capped at the band's width, so a very long code cannot leave a negative width for the store
    // name.
    const int cw = std::min(QFontMetrics(semi).horizontalAdvance(code) + _x(2), l.name.width());
    _paintLine(p, QRect(l.name.left(), l.name.top(), cw, l.name.height()), code, semi,
               QColor::fromRgba(user_interface::colors::brand));
    _paintLine(p, l.name.adjusted(cw, 0, 0, 0), QStringLiteral(" - ") + b.storeName, semi,
               Qt::black);
    hair(l.name);
    labelled(l.customer, t.customer + QStringLiteral(": "), b.customerName, regular);
    labelled(l.phone, t.phoneNumber + QStringLiteral(": "), b.customerPhone, link);
    // There is no stored rectangle for the customer and phone band, so one is made that ends at
    // the same place: the phone line plus the lower padding. Only its bottom matters.
    hair(QRect(l.card.left(), l.phone.top(), 1, l.phone.height() + _y(kPad)));
    labelled(l.creator, t.creator + QStringLiteral(": "), b.createdBy.fullName, regular);
    hair(l.creator);
    {
        // Each line: its icon, the label and the value at the right end.
        int i = 0;
        // The order here has to match that of l.dateIcons, and a fourth entry would need a fourth
        // icon rectangle from layout().
        for (const auto& [glyph, label, value] :
             {std::tuple{user_interface::glyphs::calendarRange, t.bookingDate, b.bookingDate},
              std::tuple{user_interface::glyphs::timer, t.time, b.bookingHour},
              std::tuple{user_interface::glyphs::table, t.table, b.tableName}}) {
            const QRect icon = l.dateIcons[std::size_t(i++)];
            p->drawPixmap(icon.topLeft(),
                          user_interface::assetPixmap(glyph, QSizeF(icon.size()), Qt::black,
                                                      p->device()->devicePixelRatioF()));
            // Spans the full line so that the value can sit at the right end, while the label
            // starts 4 after the icon.
            const QRect r(l.dates.left(), icon.top(), l.dates.width(), icon.height());
            _paintLine(p, r.adjusted(icon.width() + _x(4), 0, 0, 0), label + QLatin1Char(':'), semi,
                       Qt::black);
            _paintLine(p, r, value, regular, Qt::black, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    hair(l.dates);
    if (!l.note.isNull()) {
        int y = l.note.top() + _y(kPad);
        for (const auto& [label, value] :
             {std::pair{t.note, b.note}, std::pair{t.promotions, b.promotions}}) {
            // A missing text takes no space at all, as in noteHeight().
            if (value.isEmpty()) continue;
            _paintLine(p, QRect(l.note.left(), y, l.note.width(), _y(kLine)), label, semi,
                       Qt::black);
            // The whole text, wrapped over as many lines as it takes.
            const int lines = _lines(value, rect.width());
            p->setFont(regular);
            p->setPen(Qt::black);
            p->drawText(
                QRect(l.note.left(), y + _y(kLine + kGap), l.note.width(), lines * _y(kLine)),
                Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, value);
            // Label, gap, text and padding: after a note of 2 lines the promotions start 16 + 22 +
            // 4 + 44 + 16 = 102 below the section's top.
            y += _y(kLine + kGap + kPad) + lines * _y(kLine);
        }
        hair(l.note);
    }
    {
        const QString status = b.bookingStatus;
        const int pw = QFontMetrics(semi).horizontalAdvance(status) + 2 * _x(12);
        // Insets of 10 above and below leave a pill 54 - 20 = 34 high.
        const QRect pill(l.bottom.left(), l.bottom.top() + _y(10), pw, l.bottom.height() - _y(20));
        p->setPen(Qt::NoPen);
        p->setBrush(QColor::fromRgba(user_interface::colors::green));
        p->drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
        _paintLine(p, pill, status, semi, Qt::white, Qt::AlignCenter);
        // The guests get what remains beyond the pill and a gap of 8, aligned to the right end.
        _paintLine(p, l.bottom.adjusted(pw + _x(8), 0, 0, 0), bookingGuests(b.guestsNumber, t),
                   semi, QColor::fromRgba(style::taskAccent), Qt::AlignRight | Qt::AlignVCenter);
    }
    p->restore();
}

}  // namespace dashboard

#include "moc_booking_card_delegate.cpp"
