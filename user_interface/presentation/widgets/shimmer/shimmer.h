#pragma once

#include <QBrush>
#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>

#include "user_interface/utils/relative_builder.h"

class QPainter;

namespace user_interface {

// The outline of a card standing in for one that is on its way: sections one under
// another, parted by hairlines, each a column of bars and blocks. Lengths are in the
// kit's scaled units, widths in parts of the card's inner width.
struct ShimmerCardShape {
    struct Piece {
        double width = 1;    // part of the inner width
        double height = 16;  // scaled units
        double radius = 16;
    };
    // A bar 16 high with round ends, `width` of the inner width.
    static Piece bar(double width) { return {width, 16, 16}; }
    // A block `height` high with corners of 8.
    static Piece block(double height, double width = 1) { return {width, height, 8}; }

    QList<QList<Piece>> sections;
    bool framed = true;  // a white card with corners of `cornerRadius` and a faint shadow
    double cornerRadius = 32;
    double padding = 16;  // around every piece
    double pieceGap = 8;  // between the pieces of a section

    // The card's height on `scale`, in window pixels.
    int height(const Scale& scale) const;
};

// The moving light of a placeholder over `width` pixels: a band of `highlight` sweeping
// across `base`, at `phase` (0..1) of its way.
QBrush shimmerBrush(double phase, double width, const QColor& base, const QColor& highlight);

// One rounded shape filled with the sweep.
void paintShimmerPiece(QPainter& p, const QRectF& rect, double radius, const QBrush& shine);

// The card of `shape` in `card`: its frame (when framed), its pieces in the sweep and its
// hairlines.
void paintShimmerCard(QPainter& p, const QRectF& card, const ShimmerCardShape& shape,
                      const QBrush& shine, const Scale& scale);

// A placeholder that shimmers while it is shown: the sweep runs only while the view is
// visible and stops when it is hidden. Subclasses paint their shapes with the brush.
class Shimmer : public QWidget {
    Q_OBJECT

  public:
    explicit Shimmer(QColor base, QColor highlight = QColor(Qt::white), QWidget* parent = nullptr);

    bool isAnimating() const { return _timer != 0; }
    double phase() const { return _phase; }

  protected:
    virtual void paintShimmer(QPainter& p, const QBrush& shine) = 0;

    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QColor _base;
    QColor _highlight;
    int _timer = 0;
    double _phase = 0;
};

// A placeholder card of a list: `shape` inside `margin` (scaled units), as wide as the view.
class ShimmerCard : public Shimmer {
    Q_OBJECT

  public:
    ShimmerCard(ShimmerCardShape shape, QMarginsF margin, Scale scale = Scale::current(),
                QWidget* parent = nullptr);

    const ShimmerCardShape& shape() const { return _shape; }
    QSize sizeHint() const override;

  protected:
    void paintShimmer(QPainter& p, const QBrush& shine) override;
    const Scale& scale() const { return _scale; }
    // The card's rectangle inside the margin.
    QRectF cardRect() const;

  private:
    ShimmerCardShape _shape;
    QMarginsF _margin;
    Scale _scale;
};

}  // namespace user_interface
