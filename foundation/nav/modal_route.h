#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>

#include "foundation/nav/route.h"

namespace foundation {

// Where a modal route places its panel over the barrier.
enum class PanelPlacement {
    center,  // a dialog: centred, inside `insets`
    bottom,  // a bottom sheet: full width, anchored at the bottom
    fill,    // the whole area (the panel draws its own layout)
};

struct ModalOptions {
    // The barrier's paint. None by default (a barrier that only catches input): the
    // app's openers give the scrim colour of its style.
    QColor barrierColor;
    // A tap on the barrier asks the route to leave (granted only when `canLeave`).
    bool barrierDismissible = true;
    // Esc asks the route to leave (granted only when `canLeave`).
    bool escapeDismissible = true;
    // False refuses every request to leave (barrier tap, Esc, back); only a pop by
    // the opener closes the route.
    bool canLeave = true;
    // The panel may be dragged down to close (bottom sheets).
    bool draggable = false;
    PanelPlacement placement = PanelPlacement::center;
    // Space kept free around a centred panel.
    QMargins insets = QMargins(16, 16, 16, 16);
    // Largest panel height as a share of the area, less `bottomInset` (bottom sheets).
    double maxHeightFactor = 1.0;
    // Lifts a bottom panel (the height an on-screen keyboard takes).
    int bottomInset = 0;
};

class OverlayFrame;

// A route drawn over the routes beneath: a barrier over the whole navigator and one
// panel (the dialog or sheet). The panel is owned by the route.
class ModalRoute : public Route {
    Q_OBJECT

  public:
    ModalRoute(QWidget* panel, ModalOptions options, RouteSettings settings);
    ~ModalRoute() override;

    bool opaque() const override { return false; }
    bool canLeave() const override { return _options.canLeave; }

    const ModalOptions& options() const { return _options; }
    QWidget* panel() const { return _panel; }
    OverlayFrame* frame() const;

    // Where the panel sits inside `area` (before any drag).
    QRect panelGeometry(const QRect& area) const;

    enum class LeaveRequest { barrier, escape, drag, other };
    // The route asks itself to leave: granted when it is current, may leave, and the
    // options allow the request's kind.
    bool requestLeave(LeaveRequest request = LeaveRequest::other);

  protected:
    QWidget* createView(QWidget* host) override;
    void animate(QWidget* view, bool forward, std::function<void()> done) override;
    void layoutView(QWidget* view, const QRect& area) override;

  private:
    QPointer<QWidget> _panel;
    ModalOptions _options;
};

// The view of a modal route: paints the barrier, holds the panel, turns barrier taps,
// Esc and downward drags into leave requests.
class OverlayFrame : public QWidget {
    Q_OBJECT

  public:
    OverlayFrame(ModalRoute* route, QWidget* parent);
    ~OverlayFrame() override;

    ModalRoute* route() const { return _route; }
    // Paint opacity of the barrier during the entering and leaving motion (0..1).
    void setBarrierOpacity(double opacity);
    double barrierOpacity() const { return _barrierOpacity; }
    // Moves the panel down by `offset` pixels from its resting place.
    void setDragOffset(int offset);
    // Fits the panel to its content again (its size hint changed), keeping the drag.
    void refit();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<ModalRoute> _route;
    bool _refitScheduled = false;
    double _barrierOpacity = 1.0;
    int _dragOffset = 0;
    bool _pressOnBarrier = false;
    bool _dragging = false;
    int _pressY = 0;
};

// The modal frame that Esc applies to in `window`: the latest current one.
OverlayFrame* topOverlayFrame(const QWidget* window);

}  // namespace foundation
