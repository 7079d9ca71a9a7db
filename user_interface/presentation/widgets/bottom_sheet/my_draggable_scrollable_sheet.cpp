/*
 * Hosts content made by a caller's builder and lets the user drag it down or tap above it to close
 * the route. The builder runs twice: in the constructor without a recorded height, then from a
 * queued measurement that records the height and rebuilds. After that the drag offset is the state
 * that moves the content: mouse events and the snap-back animation change it, and _layout turns it
 * into geometry. Tap, drag and release all close through _close, which can be refused by the
 * route's guard.
 */
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>

#include "foundation/nav/navigator.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/utils/main_navigator.h"

namespace user_interface {

namespace {
std::optional<double>& maxSizeCache() {
    static std::optional<double> value;
    return value;
}

}  // namespace

double maxSizeLargeBottomSheet() {
    auto& cached = maxSizeCache();
    // Tries the main navigator's window, then the primary screen, then 700. A window 900 high
    // gives 720, and a later resize does not change that until the cache is reset.
    if (!cached) {
        double height = 700;
        if (auto* main = static_cast<QWidget*>(mainNavigator()))
            height = main->window()->height();
        else if (auto* screen = QGuiApplication::primaryScreen())
            height = screen->availableSize().height();
        cached = 0.8 * height;
    }
    return *cached;
}

void resetMaxSizeLargeBottomSheet() { maxSizeCache().reset(); }

MyDraggableScrollableSheet::MyDraggableScrollableSheet(Builder builder,
                                                       MyDraggableScrollableSheetSize,
                                                       bool measureContent, QWidget* parent)
    : QWidget(parent),
      _builder(std::move(builder)),
      _measureContent(measureContent),
      _tapArea(new Pressable(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The member is declared as a plain QWidget; the cast holds because the initializer above
    // creates a Pressable.
    auto* tap = static_cast<Pressable*>(_tapArea);
    tap->setFeedback(PressFeedback::none);
    tap->setCursor(Qt::ArrowCursor);
    tap->setOnTap([this] { _close(); });
    _build();
    _scheduleMeasure();  // the sheet's own start asks for one measurement
}

double MyDraggableScrollableSheet::extent() const {
    const double height = _recorded.value_or(maxSizeLargeBottomSheet());
    // With a height of 720, an offset of 360 gives 0.5. A height of zero or less returns 0 instead
    // of dividing by it.
    return height <= 0 ? 0 : std::clamp(1.0 - _dragOffset / height, 0.0, 1.0);
}

void MyDraggableScrollableSheet::_build() {
    // Whatever state the first content held is lost here when the second build replaces it.
    delete _content.data();
    const bool scrollControlled = _recorded.has_value();
    QPointer<MyDraggableScrollableSheet> self(this);
    std::function<void()> callback;
    // On the second build the callback stays empty, so a builder must check it before calling.
    if (!scrollControlled)
        callback = [self] {
            if (self) self->_scheduleMeasure();
        };
    _content = _builder ? _builder(this, scrollControlled, callback) : new QWidget;
    if (!_content) _content = new QWidget;
    _content->setParent(this);
    // setParent hides a widget, so it has to be shown again explicitly.
    _content->show();
    _layout();
}

void MyDraggableScrollableSheet::_scheduleMeasure() {
    // The constructor and the content's callback may both ask; the flag merges their requests, and
    // a recorded height ends measuring for good.
    if (_measureScheduled || _recorded) return;
    _measureScheduled = true;
    QPointer<MyDraggableScrollableSheet> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        self->_measureScheduled = false;
        // The measured box is the fixed-height one, so the record equals the large size.
        const double max = maxSizeLargeBottomSheet();
        const double measured =
            self->_measureContent && self->_content ? self->_content->height() : max;
        // A height that isn't positive falls back to the large size, and nothing may exceed it.
        self->_recorded = std::min(measured > 0 ? measured : max, max);
        self->_build();
    });
}

void MyDraggableScrollableSheet::_layout() {
    const double windowHeight = window() ? window()->height() : height();
    const double r = _recorded.value_or(maxSizeLargeBottomSheet());
    // In a window and sheet 900 high with a record of 720, the tap area takes the top 180. A drag
    // of 100 puts the content at 280 with its height still 720, so its lower part slides out of
    // view.
    const int tap =
        int(std::max(0.0, windowHeight - r));  // no top inset or keyboard on the desktop
    const int contentHeight = std::max(0, height() - tap);
    const int shift = int(std::min<double>(_dragOffset, contentHeight));
    _tapArea->setGeometry(0, 0, width(), tap);
    if (_content)
        _content->setGeometry(0, tap + shift, width(),
                              _recorded ? contentHeight : int(maxSizeLargeBottomSheet()));
}

void MyDraggableScrollableSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _layout();
}

void MyDraggableScrollableSheet::_close() {
    if (_closing) return;
    // The content may keep its sheet (it asks the user first): the drag ends and the
    // sheet goes back to its place.
    if (const auto* route = foundation::Navigator::routeOf(this);
        route && !route->guardAllowsLeave()) {
        // Ends the drag even though the button may still be down, so further moves don't pull the
        // sheet again.
        _dragging = false;
        if (_snap) _snap->stop();
        _dragOffset = 0;
        _layout();
        return;
    }
    // Set before the route closes, so a second call during the closing returns at once.
    _closing = true;
    foundation::Navigator::closeRouteOf(this);
}

void MyDraggableScrollableSheet::dragTo(double offset) {
    if (_snap) _snap->stop();
    // Dragging upwards past the resting place counts as no drag.
    _dragOffset = std::max(0.0, offset);
    _layout();
    if (extent() <= 0.1) _close();
}

void MyDraggableScrollableSheet::release() {
    if (_closing) return;
    // At a height of 720, letting go at an offset of 361 closes the sheet, while 360 lets it
    // return.
    if (extent() < 0.5) {
        _close();
        return;
    }
    if (!_snap) {
        _snap = new QVariantAnimation(this);
        _snap->setDuration(240);
        connect(_snap, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            _dragOffset = v.toDouble();
            _layout();
        });
    }
    _snap->stop();
    _snap->setStartValue(_dragOffset);
    _snap->setEndValue(0.0);
    if (foundation::animationsEnabled()) {
        _snap->start();
    } else {
        _dragOffset = 0;
        _layout();
    }
}

void MyDraggableScrollableSheet::mousePressEvent(QMouseEvent* event) {
    event->accept();
    _dragging = true;
    // Stores the pointer's position less the current offset. A press at 300 with the content
    // already 40 down stores 260, and a move to 310 then gives an offset of 50.
    _pressY = event->position().y() - _dragOffset;
}

void MyDraggableScrollableSheet::mouseMoveEvent(QMouseEvent* event) {
    if (_dragging && !_closing) dragTo(event->position().y() - _pressY);
}

void MyDraggableScrollableSheet::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (_dragging) {
        // If a refused close has already cleared the flag during the drag, the release does
        // nothing more.
        _dragging = false;
        release();
    }
}

}  // namespace user_interface

#include "moc_my_draggable_scrollable_sheet.cpp"
