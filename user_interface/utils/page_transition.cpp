#include "user_interface/utils/page_transition.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <cmath>

#include "foundation/nav/navigator.h"

namespace user_interface {

namespace {

double fastOutSlowIn(double t) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve.valueForProgress(t);
}

QRectF insetRect(QSizeF area, const QMarginsF& insets) {
    return QRectF(QPointF(0, 0), area).marginsRemoved(insets);
}

// Paints a snapshot of the page with the transform of the current frame.
class Surface : public QWidget {
  public:
    explicit Surface(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPixmap snapshot;
    PageTransition::Frame frame;
    PageTransitionType type = PageTransitionType::rotate;
    double radius = 0;  // of a `position` page's corners, as the route eases it

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(frame.opacity);
        if (type == PageTransitionType::position) {
            QPainterPath clip;
            clip.addRoundedRect(frame.rect, radius, radius);
            p.fillPath(clip, Qt::black);
            p.setClipPath(clip);
            p.drawPixmap(frame.rect, snapshot, QRectF(snapshot.rect()));
            return;
        }
        const QPointF c = rect().center();
        p.translate(c);
        p.rotate(frame.turns * 360.0);
        p.scale(frame.scale, frame.scale);
        p.translate(-c);
        p.drawPixmap(rect(), snapshot);
    }
};

}  // namespace

// A strip along the left edge of an iOS-style page: dragging it moves the page and,
// released past the middle, pops it.
class EdgeSwipe : public QWidget {
  public:
    EdgeSwipe(PageTransition* route, QWidget* page) : QWidget(page), _route(route) {
        setCursor(Qt::ArrowCursor);
        setGeometry(0, 0, 16, page->height());
        page->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, 16, parentWidget()->height()), raise();
        return false;
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!_route || !_route->isCurrent()) return e->ignore();
        _startX = e->globalPosition().x();
        _dragging = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!_dragging || !_route) return;
        const double w = std::max(1, parentWidget()->width());
        const double dx = std::clamp(e->globalPosition().x() - _startX, 0.0, w);
        _route->_follow(parentWidget(), dx);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!_dragging || !_route) return;
        _dragging = false;
        const double w = std::max(1, parentWidget()->width());
        const double dx = e->globalPosition().x() - _startX;
        if (dx > w / 2 && _route->navigator()) {
            _route->navigator()->pop();
            return;
        }
        _route->_apply(parentWidget(), 1.0, true);
        if (QWidget* beneath = _route->_beneath()) beneath->hide();  // covered again
    }

  private:
    QPointer<PageTransition> _route;
    double _startX = 0;
    bool _dragging = false;
};

PageTransition::PageTransition(QWidget* child, PageTransitionType type,
                               foundation::RouteSettings settings, std::optional<QMarginsF> begin,
                               std::optional<QMarginsF> end)
    : PageRoute(child, std::move(settings)), _type(type), _begin(begin), _end(end) {
    if (_type == PageTransitionType::position && (!_begin || !_end))
        _type = PageTransitionType::fade;  // a position motion needs both rectangles
}

bool PageTransition::swipeBack() const {
    return _type == PageTransitionType::slideToLeft ||
           _type == PageTransitionType::slideAndFadeToLeft;
}

PageTransition::Frame PageTransition::frameAt(PageTransitionType type, double t, QSizeF area,
                                              bool completed, const std::optional<QMarginsF>& begin,
                                              const std::optional<QMarginsF>& end) {
    Frame f;
    const double w = area.width();
    const double h = area.height();
    f.clip = QRectF(QPointF(0, 0), area);
    f.rect = f.clip;
    switch (type) {
        case PageTransitionType::slideToLeft:
        case PageTransitionType::slideAndFadeToLeft: {
            const double e = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
            f.offset = QPointF((1.0 - e) * w, 0);
            f.beneathOffset = QPointF(-e * w / 3.0, 0);
            if (type == PageTransitionType::slideAndFadeToLeft) f.opacity = t;
            break;
        }
        case PageTransitionType::slideToRight:
            f.offset = QPointF(-(1.0 - t) * w, 0);
            break;
        case PageTransitionType::slideToTop:
            f.offset = QPointF(0, (1.0 - t) * h);
            break;
        case PageTransitionType::slideToBottom:
            f.offset = QPointF(0, -(1.0 - t) * h);
            break;
        case PageTransitionType::size: {
            const double visible = t * h;
            f.clip = QRectF(0, (h - visible) / 2.0, w, visible);
            break;
        }
        case PageTransitionType::rotate:
            f.scale = fastOutSlowIn(t);
            f.turns = t;
            break;
        case PageTransitionType::fade:
            f.opacity = t;
            break;
        case PageTransitionType::position: {
            const double e = fastOutSlowIn(t);
            const QRectF a = insetRect(area, begin.value_or(QMarginsF()));
            const QRectF b = insetRect(area, end.value_or(QMarginsF()));
            f.rect = QRectF(a.left() + (b.left() - a.left()) * e, a.top() + (b.top() - a.top()) * e,
                            a.width() + (b.width() - a.width()) * e,
                            a.height() + (b.height() - a.height()) * e);
            f.opacity = t;
            f.cornerRadius = completed ? 0 : 32;
            break;
        }
    }
    return f;
}

QWidget* PageTransition::createView(QWidget* host) {
    QWidget* page = PageRoute::createView(host);
    page->setAutoFillBackground(true);
    if (swipeBack()) new EdgeSwipe(this, page);
    return page;
}

QWidget* PageTransition::_beneath() const {
    auto* nav = navigator();
    if (!nav) return nullptr;
    const auto routes = nav->routes();
    const int index = routes.indexOf(const_cast<PageTransition*>(this));
    if (index > 0) return routes.at(index - 1)->view();
    if (index < 0 && !routes.isEmpty())  // leaving: the new current route is beneath
        return routes.last()->view();
    return nullptr;
}

void PageTransition::_follow(QWidget* view, double dx) {
    // The page follows the pointer one to one; the reverse motion picks up from here.
    const double w = std::max(1, view->width());
    _value = 1.0 - dx / w;
    view->move(int(dx), 0);
    if (QWidget* beneath = _beneath()) {
        beneath->show();  // in sight while the page is dragged aside
        beneath->move(int(-(w - dx) / 3.0), 0);
    }
    if (_type == PageTransitionType::slideAndFadeToLeft)
        _apply(view, _value, false), view->move(int(dx), 0);
}

void PageTransition::_apply(QWidget* view, double t, bool completed) {
    _value = t;
    const QSizeF area =
        view->parentWidget() ? QSizeF(view->parentWidget()->size()) : QSizeF(view->size());
    const Frame f = frameAt(_type, t, area, completed, _begin, _end);
    const bool snapshotKind =
        _type == PageTransitionType::rotate || _type == PageTransitionType::position;
    if (snapshotKind && !completed) {
        if (!_surface) {
            auto* surface = new Surface(view->parentWidget());
            surface->type = _type;
            surface->snapshot = view->grab();
            surface->setGeometry(QRect(QPoint(0, 0), area.toSize()));
            _surface = surface;
        }
        auto* surface = static_cast<Surface*>(_surface);
        surface->frame = f;
        surface->radius = _cornerRadius;
        surface->show();
        surface->raise();
        view->hide();
        surface->update();
        return;
    }
    if (_surface) {
        delete _surface;
        _surface = nullptr;
    }
    view->move(f.offset.toPoint());
    if (QWidget* beneath = _beneath(); beneath && swipeBack())
        beneath->move(completed && t >= 1.0 ? QPoint(0, 0) : f.beneathOffset.toPoint());
    if (f.opacity < 1.0) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(view);
            view->setGraphicsEffect(effect);
        }
        effect->setOpacity(f.opacity);
    } else {
        view->setGraphicsEffect(nullptr);
    }
    if (_type == PageTransitionType::size && f.clip.height() < area.height())
        view->setMask(f.clip.toAlignedRect());
    else if (_type == PageTransitionType::position && _cornerRadius > 0)
        _setCornerRadius(view, _cornerRadius);
    else
        view->clearMask();
}

void PageTransition::_setCornerRadius(QWidget* view, double radius) {
    _cornerRadius = radius;
    if (_surface) {
        static_cast<Surface*>(_surface)->radius = radius;
        _surface->update();
        return;
    }
    if (!view) return;
    // The settled page itself, cut to its rounded shape until the corners are square.
    if (radius <= 0) {
        view->clearMask();
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(view->rect()), radius, radius);
    view->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void PageTransition::_animateCorners(QWidget* view, double to) {
    if (_corners) _corners->stop();
    if (!foundation::animationsEnabled()) {
        _setCornerRadius(view, to);
        return;
    }
    auto* corners = new QVariantAnimation(this);
    corners->setDuration(cornerMs);
    corners->setStartValue(_cornerRadius);
    corners->setEndValue(to);
    QPointer<QWidget> guard(view);
    QObject::connect(corners, &QVariantAnimation::valueChanged, this,
                     [this, guard](const QVariant& v) { _setCornerRadius(guard, v.toDouble()); });
    _corners = corners;
    corners->start(QAbstractAnimation::DeleteWhenStopped);
}

void PageTransition::animate(QWidget* view, bool forward, std::function<void()> done) {
    // A `position` page's corners: rounded while it moves, eased square once it has
    // settled, rounded again from the first frame it leaves.
    const bool corners = _type == PageTransitionType::position;
    if (corners && !forward) _animateCorners(view, 32);
    if (!foundation::animationsEnabled()) {
        if (forward && corners) _setCornerRadius(nullptr, 0);
        _apply(view, forward ? 1.0 : 0.0, true);
        if (forward)
            view->show();
        else if (QWidget* beneath = _beneath())
            beneath->move(0, 0);
        done();
        return;
    }
    view->show();
    // A pop continues from wherever the page is (an edge swipe may have moved it).
    const double from = forward ? 0.0 : std::min(1.0, _value > 0 ? _value : 1.0);
    auto* motion = new QVariantAnimation(view);
    motion->setDuration(int(durationMs * (forward ? 1.0 : from)));
    motion->setStartValue(from);
    motion->setEndValue(forward ? 1.0 : 0.0);
    QPointer<QWidget> guard(view);
    QObject::connect(motion, &QVariantAnimation::valueChanged, view,
                     [this, guard](const QVariant& v) {
                         if (guard) _apply(guard, v.toDouble(), false);
                     });
    QObject::connect(motion, &QVariantAnimation::finished, view,
                     [this, guard, forward, corners, done] {
                         if (guard) {
                             _apply(guard, forward ? 1.0 : 0.0, forward);
                             if (forward && corners) _animateCorners(guard, 0);
                             if (!forward)
                                 if (QWidget* beneath = _beneath()) beneath->move(0, 0);
                         }
                         done();
                     });
    _apply(view, from, false);
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace user_interface

#include "moc_page_transition.cpp"
