/*
 * Shows a panel over other routes on a frame of its own and turns barrier taps, Esc and drags into
 * leave requests. ModalRoute creates the OverlayFrame, works out where the panel rests and runs
 * the entering and leaving motion. The frame keeps the barrier opacity and the drag offset, and
 * asks the route for the resting place whenever it moves or refits the panel. Each gesture goes
 * through requestLeave(), which checks the options before asking the navigator to pop. A shared
 * list of frames lets one application-wide filter find the frame that Esc applies to.
 */
#include "foundation/nav/modal_route.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <algorithm>
#include <vector>

#include "foundation/nav/navigator.h"

namespace foundation {

namespace {

// Kept in creation order. A destroyed frame leaves a null entry, which topOverlayFrame() sweeps
// out on its next call.
std::vector<QPointer<OverlayFrame>>& frames() {
    static std::vector<QPointer<OverlayFrame>> list;
    return list;
}

// Turns Esc into a leave request of the window's top modal route, wherever the
// focus is inside that window.
class EscapeFilter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Other receivers, such as the QWindow a key reaches before its widget, are passed over,
        // so one press is not handled twice.
        if (!widget) return false;
        OverlayFrame* frame = topOverlayFrame(widget->window());
        if (!frame || !frame->route()) return false;
        frame->route()->requestLeave(ModalRoute::LeaveRequest::escape);
        // The key is consumed even when the route refuses to leave, so it does not act on the
        // focused widget while a modal route is current.
        return true;
    }
};

void installEscapeFilter() {
    // Guarded: the filter goes with the application object.
    static QPointer<EscapeFilter> filter;
    if (!filter && qApp) {
        filter = new EscapeFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

constexpr int kDialogMotionMs = 150;
constexpr int kSheetMotionMs = 250;

}  // namespace

OverlayFrame* topOverlayFrame(const QWidget* window) {
    auto& list = frames();
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // Searched from the newest frame back, since a later modal route lies over an earlier one.
    // Frames that are hidden, disabled, in another window or whose route is not current are
    // skipped.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        OverlayFrame* frame = *it;
        if (frame->window() == window && frame->route() && frame->route()->isCurrent() &&
            frame->isVisible() && frame->isEnabled())
            return frame;
    }
    return nullptr;
}

ModalRoute::ModalRoute(QWidget* panel, ModalOptions options, RouteSettings settings)
    : Route(std::move(settings)), _panel(panel), _options(options) {
    if (_panel) _panel->hide();
}

ModalRoute::~ModalRoute() {
    // Once createView() has run, the panel is a child of the frame and goes with it. A route that
    // was never shown still owns its panel and deletes it here.
    if (_panel && !view()) delete _panel.data();
}

OverlayFrame* ModalRoute::frame() const { return qobject_cast<OverlayFrame*>(view()); }

QWidget* ModalRoute::createView(QWidget* host) {
    installEscapeFilter();
    auto* frame = new OverlayFrame(this, host);
    if (!_panel) _panel = new QWidget;
    _panel->setParent(frame);
    // A panel whose content grows or shrinks (a list filled, a message wrapped) is
    // fitted again: its layout asks for a new layout pass.
    _panel->installEventFilter(frame);
    // The constructor hid the panel and setParent() hides a widget too, so it has to be shown
    // explicitly.
    _panel->show();
    return frame;
}

QRect ModalRoute::panelGeometry(const QRect& area) const {
    if (!_panel) return {};
    switch (_options.placement) {
        case PanelPlacement::fill:
            return area;
        case PanelPlacement::bottom: {
            // With an area 800 high at y 0, a factor of 0.5 and an inset of 100, the limit is 300:
            // a panel that wants 500 gets 300 and starts at y 400.
            const int maxHeight =
                std::max(0, int(area.height() * _options.maxHeightFactor) - _options.bottomInset);
            int height = _panel->hasHeightForWidth() ? _panel->heightForWidth(area.width())
                                                     : _panel->sizeHint().height();
            if (_panel->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) height = maxHeight;
            // The lower bound is capped at maxHeight because std::clamp is undefined when its low
            // end exceeds its high end.
            height = std::clamp(height, std::min(_panel->minimumHeight(), maxHeight), maxHeight);
            return QRect(area.left(), area.bottom() + 1 - _options.bottomInset - height,
                         area.width(), height);
        }
        case PanelPlacement::center: {
            // A 400 by 300 area at the origin with insets of 16 leaves 368 by 268; a panel of 200
            // by 100 then lands at (100, 100).
            const QRect inner = area.marginsRemoved(_options.insets);
            int width = _panel->sizeHint().width();
            if (_panel->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
                width = inner.width();
            width =
                std::clamp(width, std::min(_panel->minimumWidth(), inner.width()), inner.width());
            // Asked only after the width is settled, so that wrapped text gets the height that
            // this width needs.
            int height = _panel->hasHeightForWidth() ? _panel->heightForWidth(width)
                                                     : _panel->sizeHint().height();
            height = std::clamp(height, std::min(_panel->minimumHeight(), inner.height()),
                                inner.height());
            return QRect(inner.left() + (inner.width() - width) / 2,
                         inner.top() + (inner.height() - height) / 2, width, height);
        }
    }
    return area;
}

void ModalRoute::layoutView(QWidget* view, const QRect& area) {
    view->setGeometry(area);
    // The panel is a child of the view, so it is placed in the view's own coordinates, which start
    // at (0, 0), not in those of `area`.
    if (_panel) _panel->setGeometry(panelGeometry(view->rect()));
}

bool ModalRoute::requestLeave(LeaveRequest request) {
    // These two conditions bind every kind of request; `other` has no option of its own to pass
    // after them.
    if (!isCurrent() || !canLeave()) return false;
    if (request == LeaveRequest::barrier && !_options.barrierDismissible) return false;
    if (request == LeaveRequest::escape && !_options.escapeDismissible) return false;
    if (request == LeaveRequest::drag && !_options.draggable) return false;
    return navigator()->maybePop();
}

void ModalRoute::animate(QWidget* view, bool forward, std::function<void()> done) {
    auto* frame = qobject_cast<OverlayFrame*>(view);
    if (forward) view->show();
    if (!animationsEnabled() || !frame || !_panel) {
        // Without motion the caller still has to hear that the transition is over, so done() runs
        // before animate() returns.
        done();
        return;
    }
    const bool sheet = _options.placement == PanelPlacement::bottom;
    auto* motion = new QVariantAnimation(view);
    motion->setDuration(sheet ? kSheetMotionMs : kDialogMotionMs);
    motion->setStartValue(forward ? 0.0 : 1.0);
    motion->setEndValue(forward ? 1.0 : 0.0);
    motion->setEasingCurve(forward ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    QPointer<QWidget> panel = _panel;
    // Both connections take the view as context, so neither lambda runs once the view is gone, and
    // done() is then not called.
    QObject::connect(motion, &QVariantAnimation::valueChanged, view,
                     [frame, panel, sheet](const QVariant& value) {
                         const double t = value.toDouble();
                         frame->setBarrierOpacity(t);
                         if (!panel) return;
                         if (sheet) {
                             // A sheet 300 high sits 300 below its rest at t = 0, 150 below at t =
                             // 0.5 and in place at t = 1.
                             frame->setDragOffset(int((1.0 - t) * panel->height()));
                         } else {
                             auto* effect =
                                 qobject_cast<QGraphicsOpacityEffect*>(panel->graphicsEffect());
                             if (!effect) {
                                 effect = new QGraphicsOpacityEffect(panel);
                                 panel->setGraphicsEffect(effect);
                             }
                             effect->setOpacity(t);
                         }
                     });
    QObject::connect(motion, &QVariantAnimation::finished, view, [panel, forward, done] {
        // An opacity effect makes the panel paint through an offscreen pixmap, so it is dropped
        // once the panel is fully shown. After leaving it stays, which keeps the panel
        // transparent.
        if (panel && forward) panel->setGraphicsEffect(nullptr);
        done();
    });
    frame->setBarrierOpacity(forward ? 0.0 : 1.0);
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

OverlayFrame::OverlayFrame(ModalRoute* route, QWidget* parent) : QWidget(parent), _route(route) {
    // Qt then fills no background, so the routes beneath show through wherever the barrier is not
    // opaque.
    setAttribute(Qt::WA_NoSystemBackground);
    frames().emplace_back(this);
}

OverlayFrame::~OverlayFrame() = default;

void OverlayFrame::setBarrierOpacity(double opacity) {
    _barrierOpacity = opacity;
    update();
}

void OverlayFrame::setDragOffset(int offset) {
    // An upward drag gives a negative offset, which becomes 0: the panel never rises above its
    // resting place.
    _dragOffset = std::max(0, offset);
    if (_route && _route->panel()) {
        QRect rest = _route->panelGeometry(rect());
        _route->panel()->move(rest.left(), rest.top() + _dragOffset);
    }
}

void OverlayFrame::refit() {
    if (!_route || !_route->panel()) return;
    _route->panel()->setGeometry(_route->panelGeometry(rect()).translated(0, _dragOffset));
}

bool OverlayFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && _route && watched == _route->panel() &&
        !_refitScheduled) {
        // After the panel's own layout has handled the request.
        _refitScheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before fitting, so that a layout request raised by refit() can schedule
                // another pass. Until then, further requests share the one already queued.
                _refitScheduled = false;
                refit();
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayFrame::paintEvent(QPaintEvent*) {
    if (!_route) return;
    QColor color = _route->options().barrierColor;
    if (!color.isValid()) return;
    // The opacity scales the colour's own alpha: a half-transparent scrim at opacity 0.5 is
    // painted with alpha 0.25.
    color.setAlphaF(color.alphaF() * _barrierOpacity);
    QPainter painter(this);
    painter.fillRect(rect(), color);
}

bool OverlayFrame::event(QEvent* event) {
    // The barrier takes every pointer event so that nothing beneath reacts.
    switch (event->type()) {
        case QEvent::Wheel:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
    }
}

void OverlayFrame::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!_route || !_route->panel()) return;
    const QPoint pos = event->position().toPoint();
    // Presses that the panel's widgets ignore travel up to the frame in its coordinates, which is
    // how a drag can begin on the panel.
    _pressOnBarrier = !_route->panel()->geometry().contains(pos);
    _dragging = !_pressOnBarrier && _route->options().draggable;
    _pressY = pos.y();
}

void OverlayFrame::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // Measured from the press in the frame's coordinates, which stay put while the panel moves:
    // pressed at 500 and now at 560 gives 60.
    if (_dragging) setDragOffset(int(event->position().y()) - _pressY);
}

void OverlayFrame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!_route) return;
    // A granted request may destroy this frame, so members are touched afterwards only if the
    // pointer still holds.
    QPointer<OverlayFrame> self(this);
    if (_dragging) {
        _dragging = false;
        // A sheet 300 high must be moved by more than 100 pixels; at exactly 100, or when the
        // request is refused, it returns to its rest.
        const int height = _route->panel() ? _route->panel()->height() : 0;
        // Dragged down over a third of its height: the sheet asks to leave.
        if (_dragOffset > height / 3 && _route->requestLeave(ModalRoute::LeaveRequest::drag))
            return;
        if (self) setDragOffset(0);
        return;
    }
    // Press and release must both fall on the barrier, so a press that slides onto the panel does
    // not count as a tap.
    if (_pressOnBarrier && !_route->panel()->geometry().contains(event->position().toPoint()))
        _route->requestLeave(ModalRoute::LeaveRequest::barrier);
    if (self) _pressOnBarrier = false;
}

}  // namespace foundation

#include "moc_modal_route.cpp"
