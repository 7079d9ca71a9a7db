#pragma once

#include <QMarginsF>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVariantAnimation>
#include <optional>

#include "foundation/nav/route.h"

namespace user_interface {

enum class PageTransitionType {
    fade,
    rotate,
    size,
    position,
    slideToLeft,
    slideToRight,
    slideToTop,
    slideToBottom,
    slideAndFadeToLeft,
};

// The page route the screens are pushed with: the page enters with the motion of its
// type and leaves with the same motion run backwards, 300 ms each way. The two
// iOS-style kinds (`slideToLeft`, `slideAndFadeToLeft`) also move the page beneath and
// can be dragged back out from the left edge.
class PageTransition : public foundation::PageRoute {
    Q_OBJECT

  public:
    static constexpr int durationMs = 300;

    // `begin` and `end` (insets from the navigator's edges) are needed by `position` only.
    PageTransition(QWidget* child, PageTransitionType type, foundation::RouteSettings settings = {},
                   std::optional<QMarginsF> begin = {}, std::optional<QMarginsF> end = {});

    PageTransitionType type() const { return _type; }
    bool swipeBack() const;

    // `position`: the radius of the page's corners as drawn now. 32 while it moves,
    // eased to 0 over cornerMs once it has settled, and back to 32 as it leaves.
    double cornerRadius() const { return _cornerRadius; }
    static constexpr int cornerMs = 200;

    // One frame of the entering motion at animation value `t` (0..1) over `area`.
    struct Frame {
        QPointF offset;  // of the page, in pixels
        double opacity = 1;
        QRectF clip;       // the visible part of the page (its own coordinates)
        double scale = 1;  // about the page's centre
        double turns = 0;  // about the page's centre
        QRectF rect;       // where the page is drawn (`position`)
        double cornerRadius = 0;
        QPointF beneathOffset;  // of the page beneath
    };
    static Frame frameAt(PageTransitionType type, double t, QSizeF area, bool completed,
                         const std::optional<QMarginsF>& begin = {},
                         const std::optional<QMarginsF>& end = {});

  protected:
    QWidget* createView(QWidget* host) override;
    void animate(QWidget* view, bool forward, std::function<void()> done) override;

  private:
    friend class EdgeSwipe;
    void _apply(QWidget* view, double t, bool completed);
    void _animateCorners(QWidget* view, double to);
    void _setCornerRadius(QWidget* view, double radius);
    void _follow(QWidget* view, double dx);
    QWidget* _beneath() const;

    PageTransitionType _type;
    std::optional<QMarginsF> _begin;
    std::optional<QMarginsF> _end;
    double _value = 0;
    QWidget* _surface = nullptr;  // draws a snapshot for the motions a widget cannot do itself
    double _cornerRadius = 32;
    QPointer<QVariantAnimation> _corners;
};

}  // namespace user_interface
