/*
 * One application-wide event filter hands a vertical wheel turn from a scroll area that can move
 * no further to the nearest enclosing area that still can. chainWheelTo() installs the filter on
 * its first call and marks the given area with a property, which the filter reads to know where
 * the climb stops. Inner areas are found from the widget parents at each wheel event, so they need
 * no registration.
 */
#include "user_interface/presentation/widgets/lists/wheel_chain.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace user_interface {

namespace {

constexpr const char* kPageProperty = "pelmWheelPage";

// The scroll area whose viewport holds `w`, or nullptr.
QAbstractScrollArea* scrollAreaOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
        // The scroll bars of an area are its children too, but only what lies in the viewport
        // counts as its content.
        if (area && area->viewport() == p) return area;
    }
    return nullptr;
}

bool canMove(const QAbstractScrollArea* area, int dy) {
    const QScrollBar* bar = area->verticalScrollBar();
    if (!bar || bar->minimum() == bar->maximum()) return false;
    // A negative dy scrolls down: at value 100 of 0 to 100, -120 finds no room and 120 does.
    return dy < 0 ? bar->value() < bar->maximum() : bar->value() > bar->minimum();
}

class WheelChain : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        const int dy = delta.y();
        if (dy == 0 || std::abs(delta.x()) > std::abs(dy)) return false;
        auto* widget = static_cast<QWidget*>(watched);
        QAbstractScrollArea* inner = scrollAreaOf(widget);
        // A page keeps its own wheel even at its end, so nothing around it moves.
        if (!inner || inner->property(kPageProperty).toBool() || canMove(inner, dy)) return false;
        // The nearest area around it that can still move that way, up to a page.
        for (QAbstractScrollArea* outer = scrollAreaOf(inner); outer; outer = scrollAreaOf(outer)) {
            if (!canMove(outer, dy)) {
                if (outer->property(kPageProperty).toBool()) return false;
                continue;
            }
            QWidget* target = outer->viewport();
            const QPointF at = target->mapFromGlobal(wheel->globalPosition());
            QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), delta,
                               wheel->buttons(), wheel->modifiers(), wheel->phase(),
                               wheel->inverted(), wheel->source(), wheel->pointingDevice());
            // The copy runs through this filter again, which lets it pass because `outer` can
            // move; returning true then ends the original event.
            QApplication::sendEvent(target, &passed);
            return true;
        }
        return false;
    }
};

}  // namespace

void chainWheelTo(QAbstractScrollArea* page) {
    static WheelChain* chain = [] {
        auto* c = new WheelChain(qApp);
        qApp->installEventFilter(c);
        return c;
    }();
    (void)chain;
    page->setProperty(kPageProperty, true);
}

}  // namespace user_interface
