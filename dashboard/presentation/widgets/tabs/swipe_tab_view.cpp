/*
 * Keeps a strip of tabs and a stack of panes on one index. Taps, drags and sideways wheel motion
 * all end in setCurrentIndex, which recolours the tabs, switches the stack and then emits
 * currentChanged. An animated switch plays on a cover that slides two snapshots, while the real
 * stack underneath has already changed. Input is caught by an event filter on the stack and the
 * widgets inside it, because a child that accepts a mouse event would otherwise keep it from this
 * view.
 */
#include "dashboard/presentation/widgets/tabs/swipe_tab_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace dashboard {

namespace {

// Paints the pane leaving and the pane arriving side by side while they slide.
class SlideCover : public QWidget {
  public:
    using QWidget::QWidget;
    // Snapshots of the two panes, released when a slide runs to its end.
    QPixmap from, to;
    int direction = 1;  // 1: the new pane comes from the right
    double progress = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double w = width();
        // At width 400, direction 1 and progress 0.25 the old pane is drawn at -100 and the new
        // one at 300; at progress 1 the new one sits at 0. Direction -1 mirrors this.
        const double shift = progress * w * direction;
        p.drawPixmap(QPointF(-shift, 0), from);
        p.drawPixmap(QPointF(direction * w - shift, 0), to);
    }
};

}  // namespace

SwipeTabView::SwipeTabView(const QStringList& titles, user_interface::Scale scale, QWidget* parent,
                           int initialIndex)
    : QWidget(parent),
      _scale(std::move(scale)),
      _strip(new QWidget(this)),
      _stack(new QStackedWidget(this)),
      _divider(new QWidget(this)),
      _slideCover(new SlideCover(this)),
      _slideAnimation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("SwipeTabView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout(_strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // An initial index outside the tabs is pulled in: 5 with three tabs becomes 2. Without tabs it
    // stays 0.
    _index = titles.isEmpty() ? 0 : qBound(0, initialIndex, int(titles.size()) - 1);
    for (int i = 0; i < titles.size(); ++i) {
        auto* tab = new CustomTab(
            titles[i], i == _index, i == 0, i == titles.size() - 1,
            [this, i] { setCurrentIndex(i); }, _scale, _strip);
        tab->setObjectName(QStringLiteral("tab_%1").arg(i));
        row->addWidget(tab, 1);
        _tabs.push_back(tab);
        // An empty page per tab keeps stack and tab indices equal from the start, so setPane can
        // fill the tabs in any order.
        auto* placeholder = new QWidget(_stack);
        _stack->addWidget(placeholder);
    }
    column->addWidget(_strip);
    column->addWidget(_stack, 1);
    _stack->setCurrentIndex(_index);
    _watch(_stack);

    // The line lies over the panes, so mouse input on it has to reach what is below.
    _divider->setAttribute(Qt::WA_TransparentForMouseEvents);
    _divider->hide();
    _slideCover->hide();
    _slideAnimation->setDuration(250);
    _slideAnimation->setStartValue(0.0);
    _slideAnimation->setEndValue(1.0);
    _slideAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_slideAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        static_cast<SlideCover*>(_slideCover)->progress = v.toDouble();
        _slideCover->update();
    });
    connect(_slideAnimation, &QVariantAnimation::finished, this, [this] {
        _slideCover->hide();
        auto* cover = static_cast<SlideCover*>(_slideCover);
        cover->from = cover->to = QPixmap();
    });
}

void SwipeTabView::setCurrentIndex(int index, bool animate) {
    // This check also ends the strip for swipes: a move to the previous tab from tab 0 asks for -1
    // and is dropped here.
    if (index < 0 || index >= count() || index == _index) return;
    const int from = _index;
    _index = index;
    for (int i = 0; i < count(); ++i) _tabs[std::size_t(i)]->setSelected(i == index);
    // A hidden view has no slide to show, so it switches at once.
    if (animate && isVisible() && _stack->isVisible()) {
        _slide(from, index);
    } else {
        // A stopped animation does not emit finished, so the cover has to be hidden here by hand.
        _slideAnimation->stop();
        _slideCover->hide();
        _stack->setCurrentIndex(index);
    }
    Q_EMIT currentChanged(index);
}

void SwipeTabView::_slide(int from, int to) {
    auto* cover = static_cast<SlideCover*>(_slideCover);
    _slideAnimation->stop();
    QWidget* leaving = _stack->widget(from);
    QWidget* arriving = _stack->widget(to);
    // The order matters: the leaving pane is grabbed while it is still current, and the arriving
    // one gets its final size before its own grab, since a page that was hidden may not have been
    // laid out at that size.
    cover->from = leaving ? leaving->grab() : QPixmap();
    if (arriving) arriving->setGeometry(_stack->contentsRect());
    _stack->setCurrentIndex(to);
    cover->to = arriving ? arriving->grab() : QPixmap();
    cover->direction = to > from ? 1 : -1;
    cover->progress = 0;
    cover->setGeometry(_stack->geometry());
    cover->show();
    cover->raise();
    // The cover was just raised over everything, so the divider is lifted again to stay visible
    // during the slide.
    _divider->raise();
    _slideAnimation->start();
}

void SwipeTabView::setPane(int index, QWidget* pane) {
    if (index < 0 || index >= count() || !pane) return;
    QWidget* former = _stack->widget(index);
    // The new pane takes the slot first, which pushes the former one to index + 1 until it is
    // removed. Inserting and removing can both shift the stack's current page, hence the reset to
    // _index below.
    _stack->insertWidget(index, pane);
    if (former) {
        _stack->removeWidget(former);
        // Deferred deletion allows a pane to be replaced from within one of its own handlers.
        former->deleteLater();
    }
    _stack->setCurrentIndex(_index);
    _watch(pane);
}

QWidget* SwipeTabView::pane(int index) const { return _stack->widget(index); }

CustomTab* SwipeTabView::tab(int index) const {
    return index >= 0 && index < count() ? _tabs[std::size_t(index)] : nullptr;
}

void SwipeTabView::setTitles(const QStringList& titles) {
    // Surplus titles are ignored, and tabs beyond a shorter list keep their label.
    for (int i = 0; i < count() && i < titles.size(); ++i) {
        _tabs[std::size_t(i)]->setText(titles[i]);
        _tabs[std::size_t(i)]->update();
    }
}

void SwipeTabView::setCorners(CustomTab::Corners corners) {
    for (auto* tab : _tabs) tab->setCorners(corners);
}

void SwipeTabView::setDivider(QColor colour, double thickness) {
    _dividerThickness = thickness;
    _divider->setAutoFillBackground(true);
    QPalette palette = _divider->palette();
    palette.setColor(QPalette::Window, colour);
    _divider->setPalette(palette);
    _divider->setVisible(thickness > 0);
    _placeDivider();
}

void SwipeTabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _placeDivider();
    // A resize during a slide keeps the cover on the stack's new area.
    if (_slideCover->isVisible()) _slideCover->setGeometry(_stack->geometry());
}

void SwipeTabView::_placeDivider() {
    if (_dividerThickness <= 0) return;
    // Drawn over the top edge of the panes, so it takes no height of its own.
    const int height = qMax(1, qRound(_dividerThickness));
    // QRect::bottom() is the last row inside the strip, so a strip 60 high from the top puts the
    // line at 60. A thickness of 0.4 still gives one pixel.
    _divider->setGeometry(0, _strip->geometry().bottom() + 1, width(), height);
    _divider->raise();
}

void SwipeTabView::_watch(QObject* object) {
    if (!object || !object->isWidgetType()) return;
    // Installing the same filter again does not add a second call, so a widget reached twice still
    // reports each event once.
    object->installEventFilter(this);
    for (QObject* child : object->children()) _watch(child);
}

bool SwipeTabView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded: {
            // Widgets made inside a pane later (rows, lazy pages) carry the drag as well.
            auto* child = static_cast<QChildEvent*>(event)->child();
            // The child may still be under construction, so only its widget flag and child list
            // are used. Children it gains later arrive through its own ChildAdded events.
            if (child && child->isWidgetType()) _watch(child);
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                _pressed = true;
                _dragging = false;
                // Screen coordinates are used because the events of one drag may come from widgets
                // with different origins.
                _pressAt = mouse->globalPosition();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!_pressed || !(mouse->buttons() & Qt::LeftButton)) break;
            const QPointF moved = mouse->globalPosition() - _pressAt;
            // Beyond the platform's drag distance, 60 across and 20 down starts a drag, but 60
            // across and 35 down does not. Mostly vertical motion is left to the panes' own
            // scrolling.
            if (!_dragging && qAbs(moved.x()) > QApplication::startDragDistance() &&
                qAbs(moved.x()) > 2 * qAbs(moved.y()))
                _dragging = true;
            // A sideways drag belongs to the panes, not to what lies under the finger.
            if (_dragging) return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (!_pressed) break;
            auto* mouse = static_cast<QMouseEvent*>(event);
            _pressed = false;
            if (!_dragging) break;
            _dragging = false;
            const double moved = mouse->globalPosition().x() - _pressAt.x();
            // Moving 60 to the left goes to the next tab, 60 to the right to the previous one, and
            // 40 changes nothing. The release is swallowed in each case, so a button under the
            // pointer does not take the drag for a click.
            if (qAbs(moved) >= swipeDistance) setCurrentIndex(_index + (moved < 0 ? 1 : -1));
            return true;
        }
        case QEvent::Wheel: {
            // A sideways swipe moves the tab unless what lies under it scrolls sideways.
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (!_scrollsSideways(static_cast<QWidget*>(watched)) && _wheel(wheel)) return true;
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

bool SwipeTabView::_scrollsSideways(QWidget* widget) const {
    // Checks the widget and its ancestors below the stack. A scroll area counts only while its
    // horizontal range is not empty, so one whose content fits does not block the swipe.
    for (QWidget* w = widget; w && w != _stack; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            const QScrollBar* bar = area->horizontalScrollBar();
            if (bar && bar->maximum() > bar->minimum()) return true;
        }
    }
    return false;
}

bool SwipeTabView::_wheel(QWheelEvent* event) {
    const bool pixels = !event->pixelDelta().isNull();
    const QPointF delta = pixels ? QPointF(event->pixelDelta()) : QPointF(event->angleDelta());
    // Mainly vertical motion is handed back, so the panes still scroll; equal parts count as
    // vertical.
    if (qAbs(delta.x()) <= qAbs(delta.y())) return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A pause of more than 300 ms also starts a new gesture, which covers devices that report no
    // scroll phases.
    if (event->phase() == Qt::ScrollBegin || now - _lastWheelMs > 300) {
        _wheelSum = 0;
        _wheelUsed = false;
    }
    _lastWheelMs = now;
    _wheelSum += delta.x();
    // A positive sideways delta scrolls towards the left: the previous tab.
    const double needed = pixels ? swipeDistance : 120;
    // Pixel deltas of -20, -20 and -20 add up to -60 and move to the next tab on the third event.
    // What follows in the same gesture is consumed without moving again.
    if (!_wheelUsed && qAbs(_wheelSum) >= needed) {
        _wheelUsed = true;
        setCurrentIndex(_index + (_wheelSum < 0 ? 1 : -1));
    }
    return true;
}

}  // namespace dashboard

#include "moc_swipe_tab_view.cpp"
