/*
 * Draws placeholder cards with a band of light sweeping across them and runs the timer that moves
 * it. A timer tick advances the phase and requests a repaint; paintEvent turns the phase into one
 * gradient brush and hands it to the subclass through paintShimmer. ShimmerCard then paints its
 * shape with that brush. The height calculation and the painting walk the sections by the same
 * rules, so a change to the spacing in one has to be made in the other.
 */
#include "user_interface/presentation/widgets/shimmer/shimmer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "user_interface/utils/color.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

namespace {
constexpr int kFrameMs = 60;
constexpr double kStep = 0.04;
constexpr double kHairlineOpacity = 0.08;
constexpr int kShadowAlpha = 10;

// An empty scale function leaves the length as it is.
double scaledY(const Scale& s, double v) { return s.sy ? s.sy(v) : v; }
double scaledX(const Scale& s, double v) { return s.sx ? s.sx(v) : v; }
}  // namespace

// Sums the lengths unscaled, then scales once and rounds up. Two sections of two 16-high bars,
// with padding 16 and gap 8, give 2 * (32 + 16 + 8 + 16) = 144, plus one hairline: 145 at scale 1.
// A hairline never counts for less than one pixel, as in paintShimmerCard.
int ShimmerCardShape::height(const Scale& scale) const {
    double h = 0;
    for (const auto& section : sections) {
        h += 2 * padding;
        for (qsizetype i = 0; i < section.size(); ++i)
            h += section[i].height + (i > 0 ? pieceGap : 0);
    }
    const double lines = sections.isEmpty() ? 0 : double(sections.size() - 1);
    return int(std::ceil(scaledY(scale, h) + lines * std::max(1.0, scaledY(scale, 1))));
}

// The gradient lies in the painter's coordinates, not in those of a piece, so pieces sharing the
// brush show one continuous band. At width 300 and phase 0.5 it runs from 60 to 240 with its peak
// at 150.
QBrush shimmerBrush(double phase, double width, const QColor& base, const QColor& highlight) {
    // The band is a third of the width wide and travels from before the left edge to
    // past the right one.
    QLinearGradient shine(width * (phase - 0.3), 0, width * (phase + 0.3), 0);
    shine.setColorAt(0, base);
    shine.setColorAt(0.5, highlight);
    shine.setColorAt(1, base);
    shine.setSpread(QGradient::PadSpread);
    return QBrush(shine);
}

void paintShimmerPiece(QPainter& p, const QRectF& rect, double radius, const QBrush& shine) {
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // Half the shorter side is the limit: a bar 16 high with radius 16 gets 8, which makes its
    // ends round.
    const double r = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    p.drawRoundedRect(rect, r, r);
}

void paintShimmerCard(QPainter& p, const QRectF& card, const ShimmerCardShape& shape,
                      const QBrush& shine, const Scale& scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (shape.framed) {
        const double radius = scaledY(scale, shape.cornerRadius);
        QColor shade(colors::black);
        shade.setAlpha(kShadowAlpha);
        paintCachedShadow(p, card, radius, shade, scaledY(scale, 8), scaledY(scale, 2), {}, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(colors::white));
        p.drawRoundedRect(card, radius, radius);
    }
    const double padX = scaledX(scale, shape.padding);
    const double padY = scaledY(scale, shape.padding);
    const double gap = scaledY(scale, shape.pieceGap);
    const double line = std::max(1.0, scaledY(scale, 1));
    const double inner = std::max(0.0, card.width() - 2 * padX);
    // From here y runs down by the sections' own lengths; the height of `card` shapes only the
    // frame, so the caller has to pass one that matches shape.height().
    double y = card.top();
    for (qsizetype s = 0; s < shape.sections.size(); ++s) {
        if (s > 0) {
            p.fillRect(QRectF(card.left() + padX, y, inner, line),
                       withOpacity(colors::black, kHairlineOpacity));
            y += line;
        }
        y += padY;
        const auto& section = shape.sections[s];
        for (qsizetype i = 0; i < section.size(); ++i) {
            if (i > 0) y += gap;
            const auto& piece = section[i];
            const double h = scaledY(scale, piece.height);
            paintShimmerPiece(p, QRectF(card.left() + padX, y, inner * piece.width, h),
                              scaledY(scale, piece.radius), shine);
            y += h;
        }
        y += padY;
    }
    p.restore();
}

Shimmer::Shimmer(QColor base, QColor highlight, QWidget* parent)
    : QWidget(parent), _base(std::move(base)), _highlight(std::move(highlight)) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Shimmer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event can come again without a hide event handled in between, as when a window is
    // restored. A second timer would overwrite the first id, which could then no longer be killed.
    if (!_timer) _timer = startTimer(kFrameMs);
}

void Shimmer::hideEvent(QHideEvent* event) {
    if (_timer) killTimer(_timer);
    _timer = 0;
    QWidget::hideEvent(event);
}

void Shimmer::timerEvent(QTimerEvent*) {
    _phase += kStep;
    // At -0.4 and 1.4 the band lies wholly outside the width, so the jump back is not seen. One
    // pass takes about 45 ticks, or 2.7 seconds.
    if (_phase > 1.4) _phase = -0.4;
    update();
}

void Shimmer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintShimmer(p, shimmerBrush(_phase, width(), _base, _highlight));
}

ShimmerCard::ShimmerCard(ShimmerCardShape shape, QMarginsF margin, Scale scale, QWidget* parent)
    : Shimmer(QColor(colors::shimmerBase), QColor(colors::white), parent),
      _shape(std::move(shape)),
      _margin(margin),
      _scale(std::move(scale)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ShimmerCard::sizeHint() const {
    const int h = _shape.height(_scale) + int(scaledY(_scale, _margin.top() + _margin.bottom()));
    return QSize(int(scaledX(_scale, 320)), h);
}

QRectF ShimmerCard::cardRect() const {
    return QRectF(rect()).adjusted(scaledX(_scale, _margin.left()), scaledY(_scale, _margin.top()),
                                   -scaledX(_scale, _margin.right()),
                                   -scaledY(_scale, _margin.bottom()));
}

void ShimmerCard::paintShimmer(QPainter& p, const QBrush& shine) {
    QRectF card = cardRect();
    // Keeps the card at its own height when the layout makes the view taller than sizeHint.
    card.setHeight(_shape.height(_scale));
    paintShimmerCard(p, card, _shape, shine, _scale);
}

}  // namespace user_interface

#include "moc_shimmer.cpp"
