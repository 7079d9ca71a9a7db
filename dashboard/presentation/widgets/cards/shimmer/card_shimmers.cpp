/*
 * Describes placeholder cards as lists of sections holding bars and blocks, which the ShimmerCard
 * base receives in the constructors together with margins and the current scale. The check-in row
 * is the exception: it hands over an empty shape without a frame and draws its picture square and
 * three bars itself in paintShimmer().
 */
#include "dashboard/presentation/widgets/cards/shimmer/card_shimmers.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

namespace {
using Shape = user_interface::ShimmerCardShape;

// The lists' cards stand 12 from the sides and from the card above.
const QMarginsF kMargin(12, 12, 12, 12);

// Each inner list is one section and each number the width of a bar as a share of 1: {{0.5}, {0.8,
// 0.85}} gives two sections, the second with two bars.
Shape bars(std::initializer_list<std::initializer_list<double>> sections) {
    Shape s;
    for (const auto& section : sections) {
        QList<Shape::Piece> pieces;
        for (double w : section) pieces << Shape::bar(w);
        s.sections << pieces;
    }
    return s;
}

// Written out piece by piece because bars() can't make the blocks this card needs.
Shape contractShape() {
    Shape s;
    s.sections = {{Shape::bar(0.5)},
                  {Shape::block(60), Shape::bar(0.6)},
                  {Shape::bar(1)},
                  {Shape::bar(0.8), Shape::bar(0.85)},
                  {Shape::bar(0.65), Shape::bar(0.6)},
                  {Shape::block(40)}};
    return s;
}

Shape customerShape() {
    Shape s;
    s.sections = {{Shape::bar(0.5)},
                  {Shape::bar(0.8), Shape::bar(0.85)},
                  {Shape::block(96)},
                  {Shape::block(60)}};
    return s;
}

// No sections and no frame, since CheckInShimmer::paintShimmer() draws the whole row.
Shape checkInShape() {
    Shape s;
    s.framed = false;
    return s;
}

constexpr double kPicture = 120, kPictureRadius = 32, kBar = 16;
}  // namespace

OrderShimmer::OrderShimmer(QWidget* parent)
    : ShimmerCard(bars({{0.5}, {0.8, 0.85}, {0.65, 0.6}}), kMargin,
                  user_interface::Scale::current(), parent) {
    setObjectName(QStringLiteral("OrderShimmer"));
}

CampaignShimmer::CampaignShimmer(QWidget* parent)
    : ShimmerCard(bars({{0.5}, {0.8, 0.85}, {0.6}, {1, 0.65}, {0.6}}), kMargin,
                  user_interface::Scale::current(), parent) {
    setObjectName(QStringLiteral("CampaignShimmer"));
}

BookingShimmer::BookingShimmer(QWidget* parent)
    : ShimmerCard(bars({{0.5}, {0.8, 0.85}, {0.6, 0.7, 0.6}, {0.5}, {1}}), kMargin,
                  user_interface::Scale::current(), parent) {
    setObjectName(QStringLiteral("BookingShimmer"));
}

ContractShimmer::ContractShimmer(QWidget* parent)
    : ShimmerCard(contractShape(), kMargin, user_interface::Scale::current(), parent) {
    setObjectName(QStringLiteral("ContractShimmer"));
}

CustomerShimmer::CustomerShimmer(QWidget* parent)
    : ShimmerCard(customerShape(), kMargin, user_interface::Scale::current(), parent) {
    setObjectName(QStringLiteral("CustomerShimmer"));
}

// The bottom margin is 0 here, unlike kMargin, and sizeHint() counts only the 12 above the
// picture.
CheckInShimmer::CheckInShimmer(std::function<QString()> title, QWidget* parent)
    : ShimmerCard(checkInShape(), QMarginsF(12, 12, 12, 0), user_interface::Scale::current(),
                  parent),
      _title(std::move(title)) {
    setObjectName(QStringLiteral("CheckInShimmer"));
}

// Asks for the title at each call, so a changed title shows at the next paint. Blanks in front are
// skipped: "  visits" gives "V"; an unset function or a blank title gives an empty string.
QString CheckInShimmer::letter() const {
    return _title ? _title().trimmed().left(1).toUpper() : QString();
}

QSize CheckInShimmer::sizeHint() const {
    const auto& s = scale();
    // The height is the top margin and the picture, 132 at scale 1, rounded up so that a fraction
    // doesn't cut the picture's last row.
    return QSize(int(s.sx(320)), int(std::ceil(s.sy(12 + kPicture))));
}

void CheckInShimmer::paintShimmer(QPainter& p, const QBrush& shine) {
    const auto& s = scale();
    const QRectF row = cardRect();
    // Both sides use the vertical scale, which keeps the picture square when the two scales
    // differ.
    const double side = s.sy(kPicture);
    const QRectF picture(row.left(), row.top(), side, side);
    QPainterPath clip;
    clip.addRoundedRect(picture, s.sy(kPictureRadius), s.sy(kPictureRadius));
    p.fillPath(clip, user_interface::withOpacity(user_interface::colors::black, 0.08));
    p.setFont(user_interface::interFont(s.sy(40), 600));
    p.setPen(user_interface::withOpacity(user_interface::colors::black, 0.4));
    p.drawText(picture, Qt::AlignCenter, letter());

    const double left = picture.right() + s.sx(8);
    // As tall as the picture, so the bars line up with its edges; the width stops at 0 when the
    // row has no room beside it.
    const QRectF column(left, picture.top(), std::max(0.0, row.right() - s.sx(4) - left), side);
    const double bar = s.sy(kBar);
    const double gap = s.sy(8);
    // At scale 1 the bars start 8, 32 and 104 below the picture's top: 32 is two gaps and a bar,
    // 104 is 120 less the bar's 16.
    user_interface::paintShimmerPiece(
        p, QRectF(column.left(), column.top() + gap, column.width() * 0.6, bar), bar, shine);
    user_interface::paintShimmerPiece(
        p, QRectF(column.left(), column.top() + 2 * gap + bar, column.width() * 0.8, bar), bar,
        shine);
    user_interface::paintShimmerPiece(
        p, QRectF(column.left(), column.bottom() - bar, column.width(), bar), s.sy(8), shine);
}

}  // namespace dashboard

#include "moc_card_shimmers.cpp"
