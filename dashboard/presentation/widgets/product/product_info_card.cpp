/*
 * Paints a product card and its loading placeholder with a bare QPainter, holding no state between
 * calls. Both start from cardRect(), and both place the add button through addButtonRect(), so a
 * loaded product takes over its placeholder's outline exactly. The card is built from back to
 * front: shadow, ground, initial, promotion tag, text block, add button and, for a sold-out
 * product, a veil over it all. The text block runs on a cursor `y` that each line moves down.
 * Sizes come from the scale, apart from the fixed gap between cells and the shadow's offset.
 */
#include "dashboard/presentation/widgets/product/product_info_card.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <numeric>

#include "dashboard/data/models/cart/cart.h"
#include "dashboard/presentation/widgets/product/product_style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {

constexpr double kGap = 12;  // between cells, both ways

QColor rgba(QRgb c) { return QColor::fromRgba(c); }

// Up to `maxLines` lines of `text` in `width`, the last cut with an ellipsis.
QStringList linesOf(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList out;
    // The layout breaks the lines; createLine() turns invalid once the text is used up, which ends
    // the loop early for short texts.
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (out.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        out << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (!out.isEmpty()) {
        // The lines follow one another without gaps, so their summed length is the index of the
        // first character left out. With lines of 20 and 18 characters from a text of 50, `shown`
        // is 38, and the last line is joined with the remaining 12 characters before it is cut to
        // the width.
        const qsizetype shown =
            std::accumulate(out.begin(), out.end(), qsizetype(0),
                            [](qsizetype n, const QString& l) { return n + l.size(); });
        if (shown < text.size()) {
            const QFontMetricsF m(font);
            out.back() =
                m.elidedText(out.back().trimmed() + text.mid(shown), Qt::ElideRight, width);
        }
    }
    return out;
}

// Fills `shape` and centres the first letter of the name in `area`. A blank name leaves just the
// ground. The painter's pen and font stay changed, so callers set their own afterwards.
void paintInitial(QPainter& p, const QPainterPath& shape, const QRectF& area, const QString& name,
                  QColor ground, const user_interface::Scale& s) {
    p.fillPath(shape, ground);
    const QString initial = name.trimmed().isEmpty() ? QString() : name.trimmed().left(1).toUpper();
    p.setPen(rgba(product_style::initial));
    p.setFont(user_interface::interFont(s.sy(48), 500));
    p.drawText(area, Qt::AlignCenter, initial);
}

void paintAddButton(QPainter& p, const QRectF& r, QColor color, bool plusIcon, double opacity) {
    // Saved and restored here so that the opacity does not carry over to what is painted next.
    p.save();
    p.setOpacity(opacity);
    QColor ring = color;
    ring.setAlphaF(0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(r);
    // Stroke and icon grow with the circle. At a diameter of 43.2 the stroke is 2.7 wide and the
    // unit `u` is 7.2, so the plus spans 14.4; small circles keep a stroke of at least 1.6.
    QPen pen(color, std::max(1.6, r.width() / 16));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const double u = r.width() / 6;
    if (plusIcon) {
        p.drawLine(QPointF(c.x() - u, c.y()), QPointF(c.x() + u, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - u), QPointF(c.x(), c.y() + u));
    } else {
        // A cart with a plus above its basket.
        QPainterPath cart;
        cart.moveTo(c.x() - 1.6 * u, c.y() - 1.0 * u);
        cart.lineTo(c.x() - 1.1 * u, c.y() - 1.0 * u);
        cart.lineTo(c.x() - 0.6 * u, c.y() + 0.8 * u);
        cart.lineTo(c.x() + 1.2 * u, c.y() + 0.8 * u);
        cart.lineTo(c.x() + 1.5 * u, c.y() - 0.4 * u);
        p.drawPath(cart);
        // The brush is set for the two wheels only; the basket above is an open path and must not
        // be filled.
        p.setBrush(color);
        p.drawEllipse(QPointF(c.x() - 0.4 * u, c.y() + 1.35 * u), u / 5, u / 5);
        p.drawEllipse(QPointF(c.x() + 1.0 * u, c.y() + 1.35 * u), u / 5, u / 5);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(c.x() + 0.3 * u, c.y() - 0.8 * u),
                   QPointF(c.x() + 0.3 * u, c.y() + 0.1 * u));
        p.drawLine(QPointF(c.x() - 0.15 * u, c.y() - 0.35 * u),
                   QPointF(c.x() + 0.75 * u, c.y() - 0.35 * u));
    }
    p.restore();
}

}  // namespace

// Takes half the gap off each side, so two neighbouring cells together leave the full 12 between
// their cards. A cell 194 wide holds a card of 182.
QRectF ProductInfoCard::cardRect(const QRectF& cell, const user_interface::Scale&) {
    return cell.adjusted(kGap / 2, kGap / 2, -kGap / 2, -kGap / 2);
}

// The one source of the button's place: painting, hit testing and the rectangle passed to
// onAddToCart all use it. For a cell of 194 by 332 at the origin and a scale factor of 1, the card
// ends at 188 and 326, the diameter is 43.2 and the button starts at 132.8 and 270.8.
QRectF ProductInfoCard::addButtonRect(const QRectF& cell, const user_interface::Scale& s) {
    const QRectF card = cardRect(cell, s);
    const double d = 0.9 * s.sy(48);
    return QRectF(card.right() - s.sx(12) - d, card.bottom() - s.sy(12) - d, d, d);
}

QString ProductInfoCard::priceText(const Product& product) {
    // Formats unitPriceOf(), not the raw price field, in the product's own currency.
    return money::simpleCurrency(unitPriceOf(product), product.currency);
}

void ProductInfoCard::paint(QPainter& p, const QRectF& cell, const Product& product,
                            const Look& look, const Texts& texts, const user_interface::Scale& s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF card = cardRect(cell, s);
    const double radius = std::min(s.sy(32), card.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(product_style::cardShadow));
    // Drawn first and 2 lower, so the card painted over it leaves just a thin edge showing at the
    // bottom.
    p.drawRoundedRect(card.translated(0, 2), radius, radius);
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    p.fillPath(shape, rgba(product_style::card));

    // The picture area: the record carries no picture, so the initial.
    const QRectF picture(card.left(), card.top(), card.width(), s.sy(160));
    QColor ground = rgba(product_style::addButton);
    ground.setAlphaF(0.25);
    paintInitial(p, user_interface::topRoundedPath(picture, radius), picture, product.name, ground,
                 s);
    if (product.promotion > 0) {
        const QFont tagFont = user_interface::interFont(s.sy(12), 600);
        const QFontMetricsF m(tagFont);
        const double w = m.horizontalAdvance(texts.promotion) + s.sx(16);
        const double h = m.height() + s.sy(8);
        const QRectF tag(picture.right() - w, picture.bottom() - h, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(product_style::promotionTag));
        QPainterPath pill;
        // The pill reaches one corner radius past the tag on the right and is then clipped to the
        // tag. This cuts its right corners off, leaving that side square against the card's edge
        // and the left side round.
        pill.addRoundedRect(tag.adjusted(0, 0, s.sy(12), 0), s.sy(12), s.sy(12));
        p.fillPath(pill.intersected([&] {
            QPainterPath inside;
            inside.addRect(tag);
            return inside;
        }()),
                   rgba(product_style::promotionTag));
        p.setPen(Qt::white);
        p.setFont(tagFont);
        p.drawText(tag, Qt::AlignCenter, texts.promotion);
    }

    // The text block.
    const double pad = s.sx(14);
    // `y` is the top of the next line. Drawing at a point needs the baseline, so each line adds
    // its font's ascent. A name of one line lets the stock and the price move up.
    double y = picture.bottom() + s.sy(10);
    const double width = card.width() - 2 * pad;
    const QFont nameFont = user_interface::interFont(s.sy(15), 500);
    p.setFont(nameFont);
    p.setPen(Qt::black);
    const QFontMetricsF nameMetrics(nameFont);
    for (const QString& line : linesOf(product.name, nameFont, width, 2)) {
        p.drawText(QPointF(card.left() + pad, y + nameMetrics.ascent()), line);
        y += nameMetrics.lineSpacing();
    }
    // A negative quantity means no stock line. Zero still prints the line and also brings the veil
    // below.
    if (product.maxQuantity >= 0) {
        const QFont stockFont = user_interface::interFont(s.sy(13));
        const QFontMetricsF m(stockFont);
        p.setFont(stockFont);
        p.setPen(rgba(product_style::stockText));
        p.drawText(QPointF(card.left() + pad, y + m.ascent()),
                   m.elidedText(
                       texts.quantity + QStringLiteral(": ") + QString::number(product.maxQuantity),
                       Qt::ElideRight, width));
        y += m.lineSpacing();
    }
    y += s.sy(4);
    const QFont priceFont = user_interface::interFont(s.sy(18), 700);
    const QFontMetricsF pm(priceFont);
    p.setFont(priceFont);
    p.setPen(Qt::black);
    // Keeps the price clear of the add button. On a card 182 wide the text width is 154, and with
    // the button 154 - 43.2 - 4 = 106.8, which ends 6 before the button.
    const double priceWidth = look.canAdd ? width - 0.9 * s.sy(48) - s.sx(4) : width;
    p.drawText(QPointF(card.left() + pad, y + pm.ascent()),
               pm.elidedText(priceText(product), Qt::ElideRight, priceWidth));

    if (look.canAdd)
        paintAddButton(p, addButtonRect(cell, s), rgba(product_style::addButton), look.plusIcon,
                       look.pressed ? 0.5 : 1.0);

    // Comes last because it has to cover the button too, matching editorEvent(), which ignores the
    // add button at a quantity of zero.
    if (product.maxQuantity == 0) {
        p.fillPath(shape, rgba(product_style::soldOutVeil));
        p.save();
        p.translate(card.center());
        p.rotate(30);
        p.setPen(rgba(product_style::soldOutText));
        p.setFont(user_interface::interFont(s.sy(24), 600));
        // Centred on the moved origin and twice the card's width, which gives the slanted text
        // room to run past the card's sides.
        p.drawText(QRectF(-card.width(), -card.height() / 2, 2 * card.width(), card.height()),
                   Qt::AlignCenter, texts.soldOut);
        p.restore();
    }
    p.restore();
}

// `phase` runs from 0 to 1 and moves the light across the bars once. The caller supplies it, so
// cells painted with the same phase shimmer together.
void ProductShimmer::paint(QPainter& p, const QRectF& cell, const QString& productWord,
                           double phase, const user_interface::Scale& s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = ProductInfoCard::cardRect(cell, s);
    const double radius = std::min(s.sy(32), card.height() / 2);
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    p.fillPath(shape, rgba(product_style::card));
    const QRectF picture(card.left(), card.top(), card.width(), s.sy(160));
    paintInitial(p, user_interface::topRoundedPath(picture, radius), picture, productWord,
                 rgba(product_style::shimmer), s);
    const double pad = s.sx(14);
    const double barH = s.sy(16);
    // The band is half a card wide. On a card of 182 it spans -91 to 0 at phase 0, 91 to 182 at
    // phase 0.5 and 273 to 364 at phase 1. Both ends lie outside the card, and the gradient begins
    // and ends in the base colour, so the loop restarts without a visible jump.
    QLinearGradient light(card.left() + (phase * 2 - 0.5) * card.width(), 0,
                          card.left() + (phase * 2 + 0.0) * card.width(), 0);
    light.setColorAt(0, rgba(product_style::shimmer));
    light.setColorAt(0.5, rgba(product_style::shimmerLight));
    light.setColorAt(1, rgba(product_style::shimmer));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    const double width = card.width() - 2 * pad;
    double y = picture.bottom() + s.sy(12);
    p.drawRoundedRect(QRectF(card.left() + pad, y, width * 0.8, barH), barH / 2, barH / 2);
    y += barH + s.sy(10);
    p.drawRoundedRect(QRectF(card.left() + pad, y, width * 0.6, barH), barH / 2, barH / 2);
    // A shade darker than the bars. It has the cart shape whichever icon the real cards use, and
    // no press state, since placeholders ignore clicks.
    paintAddButton(p, ProductInfoCard::addButtonRect(cell, s),
                   rgba(product_style::shimmer).darker(110), false, 1.0);
    p.restore();
}

}  // namespace dashboard
