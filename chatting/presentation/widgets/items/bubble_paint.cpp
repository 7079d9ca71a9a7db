/*
 * Paints one bubble from geometry that is already worked out in the BubbleLayout members, without
 * changing the layout. The paint method runs through the stored boxes, avatar, pictures, icons,
 * documents, texts and reactions in a fixed order, and that order is the stacking order. Pictures
 * are requested through callbacks in BubbleResources, with a placeholder drawn while one is not
 * ready. The small helpers above it draw rounded shapes, borders and the marks laid over pictures.
 */
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "chatting/presentation/widgets/items/bubble_layout.h"
#include "chatting/presentation/widgets/popup/reaction_summary.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/images/network_picture.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

using namespace Qt::StringLiterals;

namespace chatting {

namespace {

using user_interface::interFont;

namespace colors = user_interface::colors;

// Builds the outline clockwise from the top left, with radii in the order top-left, top-right,
// bottom-right, bottom-left. Each radius is capped at half the width and half the height so that
// neighbouring arcs cannot overlap: radius 10 on a box 30 by 12 becomes 6.
QPainterPath roundedPath(const QRectF& r, const double c[4]) {
    QPainterPath path;
    const double tl = std::min({c[0], r.width() / 2, r.height() / 2});
    const double tr = std::min({c[1], r.width() / 2, r.height() / 2});
    const double br = std::min({c[2], r.width() / 2, r.height() / 2});
    const double bl = std::min({c[3], r.width() / 2, r.height() / 2});
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Qt measures arc angles counter-clockwise from three o'clock, so starting at 90 with a sweep
    // of -90 runs from the top to the right side. With a radius of 0 the arc is skipped and the
    // lines meet in a square corner.
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// The shadow goes down before the fill so that the box covers it. It takes one radius, the
// top-left one, even where the corners differ. The border is not drawn here; paint adds the
// bubble's own at the end.
void paintBox(QPainter& p, const BubbleLayout::Box& b) {
    const QPainterPath path = roundedPath(b.rect, b.corners);
    if (b.shadow)
        user_interface::paintCachedShadow(p, b.rect, b.corners[0],
                                          QColor::fromRgba(colors::black20), 3, 0, {0, 1},
                                          b.fill.alpha() == 255);
    p.fillPath(path, b.fill);
}

void paintBorder(QPainter& p, const BubbleLayout::Box& b) {
    if (!b.border.isValid() || b.borderWidth <= 0) return;
    // A pen draws half its width on each side of the path, so the path moves inwards by that half
    // to keep the line inside the box: a border of 2 is inset by 1.
    const double half = b.borderWidth / 2;
    p.setPen(QPen(b.border, b.borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedPath(b.rect.adjusted(half, half, -half, -half), b.corners));
}

void paintPlay(QPainter& p, const QRectF& r, double size) {
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colors::white204));
    p.drawEllipse(c, size / 2, size / 2);
    QPolygonF tri;
    // For a size of 50 the flat side lies 7.5 left of the centre and reaches 11 up and down, with
    // the tip 12.5 to the right. The uneven offsets keep the triangle's weight near the middle of
    // the disc.
    tri << QPointF(c.x() - size * 0.15, c.y() - size * 0.22)
        << QPointF(c.x() - size * 0.15, c.y() + size * 0.22) << QPointF(c.x() + size * 0.25, c.y());
    p.setBrush(QColor::fromRgba(colors::black160));
    p.drawPolygon(tri);
}

void paintProgress(QPainter& p, const QRectF& r, double value) {
    p.fillRect(r, QColor::fromRgba(colors::black128));
    // The ring takes 40 percent of the shorter side, so a picture of 200 by 100 gets a ring 40
    // across.
    const double d = std::min(r.width(), r.height()) * 0.4;
    QRectF ring(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(QPen(QColor::fromRgba(colors::white80), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    const double frac = std::clamp(value / 100.0, 0.0, 1.0);
    p.setPen(QPen(QColor::fromRgba(user_interface::colors::brand), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree. The arc starts at twelve o'clock and a negative
    // span runs clockwise: a value of 25 gives -1440, a quarter turn.
    p.drawArc(ring, 90 * 16, -int(frac * 360 * 16));
    p.setPen(Qt::white);
    p.setFont(interFont(d * 0.28, 600));
    p.drawText(ring, Qt::AlignCenter, QString::number(std::lround(value)) + QLatin1Char('%'));
}

void paintBroken(QPainter& p, const QRectF& r, const QString& text, double size) {
    p.fillRect(r, QColor::fromRgba(colors::grey100));
    p.setPen(QColor(Qt::red));
    p.setFont(interFont(size));
    p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
               user_interface::symbols::warning() + QLatin1Char('\n') + text);
}

}  // namespace

// Stored rectangles are relative to the bubble, and the translation by origin puts them in place.
// The outer save and restore give the painter back with its earlier state. The picture and
// covering callbacks may be unset, so each is tested before it is called.
void BubbleLayout::paint(QPainter& p, const QPointF& origin, const BubbleResources& res,
                         bool hovered, const TextSelection* selection) const {
    p.save();
    p.translate(origin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& b : _boxes) paintBox(p, b);
    // A fully transparent bubble skips both fill and shadow, yet its border is still drawn at the
    // end.
    if (_hasBubble && _bubble.fill.alpha() > 0) paintBox(p, _bubble);
    if (_avatar) {
        const QRectF a = *_avatar;
        QPainterPath circle;
        circle.addEllipse(a);
        BubblePicture pic;
        if (!_avatarUrl.isEmpty() && res.picture) pic = res.picture(networkKey(_avatarUrl));
        // Anything but a ready picture, including a failed one or an empty address, falls back to
        // the initial on a coloured disc.
        if (pic.status == BubblePicture::Status::ready) {
            p.save();
            p.setClipPath(circle);
            user_interface::paintCovering(p, a, pic.image);
            p.restore();
        } else {
            p.fillPath(circle, QColor::fromRgba(user_interface::colors::brand));
            p.setPen(Qt::white);
            p.setFont(interFont(a.height() * 0.4, 600));
            p.drawText(a, Qt::AlignCenter, _avatarInitial);
        }
    }
    const auto& strings =
        user_interface::ChattingStrings::forLanguage(user_interface::languageOf(nullptr));
    for (const auto& pic : _pictures) {
        QPainterPath clip;
        clip.addRoundedRect(pic.rect, pic.radius, pic.radius);
        p.save();
        p.setClipPath(clip);
        BubblePicture got;
        if (!pic.key.isEmpty() && res.picture) got = res.picture(pic.key);
        // This test comes before the picture's state, so a video that is off shows its sign even
        // when a picture is ready.
        if (pic.videoOff) {
            p.fillRect(pic.rect, QColor::fromRgba(colors::black51));
            p.setPen(QColor::fromRgba(colors::black102));
            p.setFont(interFont(pic.rect.height() * 0.2));
            p.drawText(pic.rect, Qt::AlignCenter, user_interface::symbols::noEntry());
        } else if (got.status == BubblePicture::Status::ready) {
            // The cover is requested in device pixels to stay sharp: a rectangle of 100 by 80 at
            // ratio 2 asks for 200 by 160. When no scaled copy comes back, the full image is
            // painted to cover the rectangle instead.
            const qreal dpr = p.device()->devicePixelRatioF();
            const QSize px = (pic.rect.size() * dpr).toSize();
            QPixmap scaled = res.covering ? res.covering(pic.key, px) : QPixmap();
            if (!scaled.isNull())
                p.drawPixmap(pic.rect, scaled, QRectF(QPointF(0, 0), QSizeF(scaled.size())));
            else
                user_interface::paintCovering(p, pic.rect, got.image);
        } else if (got.status == BubblePicture::Status::failed) {
            paintBroken(p, pic.rect, strings.cannotLoadTheImage,
                        std::min(14.0, pic.rect.height() / 4));
        } else {
            p.fillRect(pic.rect, QColor::fromRgba(colors::grey200));
        }
        // Progress takes the place of the play mark. The rounded clip is still active, so both
        // overlays stay within the picture's corners.
        if (pic.progress)
            paintProgress(p, pic.rect, *pic.progress);
        else if (pic.play && !pic.videoOff)
            paintPlay(p, pic.rect, std::min(50.0, pic.rect.height() * 0.4));
        p.restore();
    }
    for (const auto& ic : _icons) {
        // These two names are drawn with lines; any other asset name is fetched as a pixmap for
        // the screen's pixel ratio.
        if (ic.asset == u"download"_s || ic.asset == u"copy"_s) {
            p.setPen(QPen(QColor::fromRgba(colors::black110), 2));
            p.setBrush(Qt::NoBrush);
            const QRectF r = ic.rect.adjusted(ic.rect.width() * 0.2, ic.rect.height() * 0.15,
                                              -ic.rect.width() * 0.2, -ic.rect.height() * 0.15);
            if (ic.asset == u"copy"_s) {
                p.drawRoundedRect(r.adjusted(r.width() * 0.25, 0, 0, -r.height() * 0.25), 2, 2);
                p.drawRoundedRect(r.adjusted(0, r.height() * 0.25, -r.width() * 0.25, 0), 2, 2);
            } else {
                p.drawLine(QPointF(r.center().x(), r.top()),
                           QPointF(r.center().x(), r.bottom() - 4));
                p.drawLine(QPointF(r.center().x() - 5, r.bottom() - 9),
                           QPointF(r.center().x(), r.bottom() - 4));
                p.drawLine(QPointF(r.center().x() + 5, r.bottom() - 9),
                           QPointF(r.center().x(), r.bottom() - 4));
                p.drawLine(r.bottomLeft(), r.bottomRight());
            }
        } else {
            p.drawPixmap(ic.rect.topLeft(),
                         user_interface::assetPixmap(ic.asset, ic.rect.size(), QColor(),
                                                     p.device()->devicePixelRatioF()));
        }
    }
    // These boxes come after pictures and icons so that they cover them, and before documents and
    // texts so that writing stays on top.
    for (const auto& b : _overBoxes) paintBox(p, b);
    for (size_t i = 0; i < _docs.size(); ++i) {
        const Doc& d = _docs[i];
        p.save();
        // A document layout draws from its own origin, so the painter moves to the document's
        // corner and the clip starts at 0,0.
        p.translate(d.rect.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, 0, d.rect.width() + 1, d.rect.height());
        if (selection && selection->doc == int(i) && !selection->empty()) {
            QAbstractTextDocumentLayout::Selection chosen;
            chosen.cursor = QTextCursor(d.document.get());
            // The first call drops the anchor and the second moves just the position, so a
            // backward selection works too: anchor 8 and position 3 mark the characters between 3
            // and 8. The highlight lives in the paint context and leaves the document unchanged.
            chosen.cursor.setPosition(selection->anchor);
            chosen.cursor.setPosition(selection->position, QTextCursor::KeepAnchor);
            chosen.format.setBackground(QColor::fromRgba(colors::jumpedToBlue));
            ctx.selections.append(chosen);
        }
        p.setClipRect(ctx.clip);
        d.document->documentLayout()->draw(&p, ctx);
        p.restore();
    }
    for (const auto& t : _texts) {
        QFont f = interFont(t.size, t.weight, t.italic);
        p.setFont(f);
        p.setPen(t.color);
        QString text = t.text;
        // Text that does not wrap is shortened with an ellipsis. The extra 0.5 keeps a rounding
        // difference from cutting text that exactly fits its rectangle.
        if (!(t.flags & Qt::TextWordWrap))
            text = QFontMetricsF(f).elidedText(text, Qt::ElideRight, t.rect.width() + 0.5);
        p.drawText(t.rect, t.flags, text);
    }
    if (_reactionRect) {
        QString shown;
        for (const auto& code : _reactions.topCodes) shown += replaceEmoteCodes(code, res.emotes);
        const QRectF r = *_reactionRect;
        p.setFont(interFont(r.height() * 0.6));
        p.setPen(Qt::black);
        const QFontMetricsF fm(p.font());
        const QString count = QString::number(_reactions.total);
        // The emotes, a space of 4 and the count are centred as one group: widths 30 and 10 make
        // 44, so drawing starts 22 left of the centre and the count begins 34 further on.
        const double tw = fm.horizontalAdvance(shown) + 4 + fm.horizontalAdvance(count);
        double x = r.center().x() - tw / 2;
        p.drawText(QRectF(x, r.top(), fm.horizontalAdvance(shown) + 1, r.height()),
                   Qt::AlignVCenter, shown);
        x += fm.horizontalAdvance(shown) + 4;
        p.setPen(QColor::fromRgba(colors::black153));
        p.drawText(QRectF(x, r.top(), fm.horizontalAdvance(count) + 1, r.height()),
                   Qt::AlignVCenter, count);
    }
    // The layout decides whether a button exists, and the pointer decides whether it shows.
    if (hovered && _reactionButton) {
        const QRectF r = *_reactionButton;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        p.drawPixmap(r.adjusted(3, 3, -3, -3).topLeft(),
                     user_interface::assetPixmap(u"assets/icons/like_border.png"_s,
                                                 r.adjusted(3, 3, -3, -3).size(), QColor(),
                                                 p.device()->devicePixelRatioF()));
    }
    // The border comes after the content so that pictures reaching the bubble's edge do not cover
    // it.
    if (_hasBubble) paintBorder(p, _bubble);
    p.restore();
}

}  // namespace chatting
