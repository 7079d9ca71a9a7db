#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "user_interface/utils/relative_builder.h"

class QVariantAnimation;

namespace dashboard {

// The floating cart button of the catalogue: a circle with a white cart, or, while the
// saved cart has lines, a pill with the cart and a badge counting the lines. Its size
// changes over 200 ms; a press dims it.
class ProductCartButton : public QWidget {
    Q_OBJECT

  public:
    ProductCartButton(user_interface::Scale scale, std::function<void()> onTap,
                      QWidget* parent = nullptr);

    void setCount(int lines);
    int count() const { return _count; }
    // Where the marker lands, in the button's coordinates: the badge, or the button.
    QRectF target() const;
    QColor targetColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QSize _sizeFor(int count) const;

    user_interface::Scale _scale;
    std::function<void()> _onTap;
    int _count = 0;
    bool _pressed = false;
    QVariantAnimation* _grow = nullptr;
};

// The fly-to-cart marker: a round box whose place, size and colour move linearly.
class FlyMarker : public QWidget {
    Q_OBJECT

  public:
    explicit FlyMarker(QWidget* parent = nullptr);

    // Shown at `from` at once; sent to `to` over `ms` after `delayMs`; gone `ms` later.
    void fly(QRectF from, QColor fromColor, std::function<QRectF()> to,
             std::function<QColor()> toColor, int delayMs, int ms);
    bool flying() const { return isVisible(); }
    QColor color() const { return _color; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor _color;
    QVariantAnimation* _move = nullptr;
    int _serial = 0;
};

}  // namespace dashboard
