/*
 * Keeps a stack of routes. Push, pop, replace and remove edit the vector first; views, observers,
 * the route's result callback and stackChanged follow. A route comes in through _enter() and goes
 * out through Route::_complete() and then _leave(), which deletes it once its motion is over.
 * _updateVisibility() works out from the stack which views show, so it has to run again after the
 * stack or a route's _entering flag changes. pushForResult() wraps push() as a coroutine.
 */
#include "foundation/nav/navigator.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <algorithm>
#include <coroutine>
#include <memory>
#include <utility>

namespace foundation {

RoutePredicate withName(const QString& name) {
    return [name](const Route& route) { return route.name() == name; };
}

RoutePredicate isFirstRoute() {
    return [](const Route& route) {
        return route.navigator() && route.navigator()->routes().value(0) == &route;
    };
}

RoutePredicate noRoute() {
    return [](const Route&) { return false; };
}

Navigator::Navigator(QWidget* parent) : QWidget(parent) {}

Navigator::~Navigator() {
    // Every route still on the stack completes (without a result) before the views go.
    auto stack = std::move(_stack);
    // With the stack emptied first, a result callback that runs during the deletes finds no
    // current route. The routes are deleted here, top first, while the navigator's members still
    // exist; QWidget's own child cleanup would come after those are gone.
    _stack.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) delete *it;
}

Navigator* Navigator::of(const QWidget* context, bool root) {
    Navigator* found = nullptr;
    for (auto* w = const_cast<QWidget*>(context); w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(w)) {
            // With root set the walk goes on and a later find overwrites this one, so the
            // outermost navigator remains.
            found = nav;
            if (!root) return found;
        }
    }
    return found;
}

Route* Navigator::routeOf(const QWidget* widget) {
    for (auto* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        // A route's view is a direct child of its navigator, so w climbs until its parent is one.
        // If that child is not a route's view (an overlay entry, say), the answer is nullptr and
        // outer navigators are not tried.
        auto* nav = qobject_cast<Navigator*>(w->parentWidget());
        if (!nav) continue;
        for (auto* route : nav->_stack)
            if (route->view() == w) return route;
        return nullptr;
    }
    return nullptr;
}

bool Navigator::closeRouteOf(const QWidget* widget, const QVariant& result) {
    Route* route = routeOf(widget);
    return route && route->navigator() && route->navigator()->removeRoute(route, result);
}

QList<Route*> Navigator::routes() const { return QList<Route*>(_stack.begin(), _stack.end()); }

QStringList Navigator::routeNames() const {
    QStringList names;
    for (auto* route : _stack) names << route->name();
    return names;
}

// Null and repeated observers are ignored. Observers are not owned: remove one before it dies, and
// not from inside a notification, since the loops walk _observers itself.
void Navigator::addObserver(NavigatorObserver* observer) {
    if (observer && std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
        _observers.push_back(observer);
}

void Navigator::removeObserver(NavigatorObserver* observer) {
    _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

void Navigator::addOverlayEntry(QWidget* entry) {
    if (!entry) return;
    entry->setParent(this);
    _overlayEntries.erase(std::remove(_overlayEntries.begin(), _overlayEntries.end(), nullptr),
                          _overlayEntries.end());
    _overlayEntries.emplace_back(entry);
    entry->raise();
}

void Navigator::push(Route* route, Route::ResultCallback onResult) {
    Q_ASSERT(route);
    route->onCompleted(std::move(onResult));
    Route* previous = currentRoute();
    route->setParent(this);
    _stack.push_back(route);
    _enter(route, previous);
    for (auto* observer : _observers) observer->didPush(route, previous);
    Q_EMIT stackChanged();
}

namespace {

// The result of a pushed route, handed over by the route's own completion callback.
// (Awaiting the route's `completed` signal resumes through a queued call whose
// context is the route: a route deleted before that call runs took the result with
// it, and the waiting coroutine never resumed.)
struct RouteResult {
    bool done = false;
    QVariant value;
    // Null until the coroutine suspends; a result that arrives earlier is found through done, and
    // the coroutine then does not suspend.
    std::coroutine_handle<> waiting;
};

struct RouteResultAwaiter {
    std::shared_ptr<RouteResult> result;
    bool await_ready() const noexcept { return result->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { result->waiting = handle; }
    QVariant await_resume() const { return result->value; }
};

}  // namespace

QCoro::Task<QVariant> Navigator::pushForResult(Route* route) {
    auto result = std::make_shared<RouteResult>();
    push(route, [result](const QVariant& value) {
        result->done = true;
        result->value = value;
        if (!result->waiting) return;
        // Resumed on the next turn, never inside the navigator's own pop.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [result] {
                if (auto handle = std::exchange(result->waiting, {})) handle.resume();
            },
            Qt::QueuedConnection);
    });
    RouteResultAwaiter awaiter{result};
    const QVariant value = co_await awaiter;
    co_return value;
}

// The new route takes the old one's slot, so [A, B] becomes [A, C], and even a sole route can be
// replaced. The old view is no longer reached by _updateVisibility() and stays as it is until
// _leave(). On an empty stack this is a plain push and result is not used.
void Navigator::pushReplacement(Route* route, const QVariant& result,
                                Route::ResultCallback onResult) {
    Route* old = currentRoute();
    if (!old) {
        push(route, std::move(onResult));
        return;
    }
    route->onCompleted(std::move(onResult));
    route->setParent(this);
    _stack.back() = route;
    _enter(route, old);
    for (auto* observer : _observers) observer->didReplace(route, old);
    old->_complete(result);
    _leave(old);
    Q_EMIT stackChanged();
}

// With [A, B, C], a new D and a predicate that holds for A, first C and then B go, leaving [A, D].
// An empty predicate removes all routes beneath. stackChanged fires twice: from push() and at the
// end.
void Navigator::pushAndRemoveUntil(Route* route, const RoutePredicate& predicate,
                                   Route::ResultCallback onResult) {
    push(route, std::move(onResult));
    while (_stack.size() > 1) {
        Route* below = _stack[_stack.size() - 2];
        if (predicate && predicate(*below)) break;
        _stack.erase(_stack.end() - 2);
        Route* newBelow = _stack.size() > 1 ? _stack[_stack.size() - 2] : nullptr;
        for (auto* observer : _observers) observer->didRemove(below, newBelow);
        below->_complete(QVariant());
        _leave(below);
    }
    _updateVisibility();
    Q_EMIT stackChanged();
}

bool Navigator::pop(const QVariant& result) {
    if (!canPop()) return false;
    Route* route = _stack.back();
    // Off the stack before anyone is told, so observers and the result callback already see the
    // route beneath as current. The callback runs before _leave(), while the popped route still
    // exists.
    _stack.pop_back();
    Route* previous = currentRoute();
    for (auto* observer : _observers) observer->didPop(route, previous);
    _updateVisibility();
    if (previous && previous->view() && previous->kind() == RouteKind::page)
        previous->view()->setFocus(Qt::OtherFocusReason);
    route->_complete(result);
    _leave(route);
    Q_EMIT stackChanged();
    return true;
}

// The current route is tested before each pop, so nothing happens if it already matches. This uses
// pop(), not maybePop(): neither canLeave() nor the leave guard is asked.
void Navigator::popUntil(const RoutePredicate& predicate) {
    while (canPop() && !(predicate && predicate(*currentRoute()))) pop();
}

bool Navigator::maybePop(const QVariant& result) {
    Route* route = currentRoute();
    if (!route || !route->canLeave() || !route->guardAllowsLeave()) return false;
    return pop(result);
}

bool Navigator::removeRoute(Route* route, const QVariant& result) {
    auto it = std::find(_stack.begin(), _stack.end(), route);
    if (it == _stack.end()) return false;
    if (route == currentRoute()) return pop(result);
    if (_stack.size() < 2) return false;
    // Taken before erase() invalidates the iterator. For B in [A, B, C] the index is 1 and
    // previous becomes A; for A it is 0 and previous is nullptr.
    const auto index = it - _stack.begin();
    _stack.erase(it);
    Route* previous = index > 0 ? _stack[index - 1] : nullptr;
    for (auto* observer : _observers) observer->didRemove(route, previous);
    route->_complete(result);
    _leave(route);
    _updateVisibility();
    Q_EMIT stackChanged();
    return true;
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (auto* route : _stack)
        if (route->view()) route->layoutView(route->view(), rect());
}

void Navigator::_enter(Route* route, Route* previous) {
    route->_attach(this);
    QWidget* view = route->view();
    route->layoutView(view, rect());
    view->raise();
    _raiseOverlayEntries();
    // While this is set the route does not cover those beneath, so they stay visible during the
    // motion. The _updateVisibility() in the callback hides them if the route is opaque.
    route->_entering = true;
    QPointer<Route> guard(route);
    QPointer<Navigator> self(this);
    _updateVisibility();
    route->animate(view, true, [guard, self] {
        if (!guard || !self) return;
        guard->_entering = false;
        self->_updateVisibility();
    });
    if (route->kind() == RouteKind::page && view->isVisible()) view->setFocus(Qt::OtherFocusReason);
    (void)previous;
}

// Expects a route already off the stack. A view that is not visible skips the motion. Deletion is
// deferred because callers further up may still be using the route.
void Navigator::_leave(Route* route) {
    QWidget* view = route->view();
    if (!view || !view->isVisible()) {
        route->deleteLater();
        return;
    }
    view->raise();
    _raiseOverlayEntries();
    view->setEnabled(false);
    QPointer<Route> guard(route);
    route->animate(view, false, [guard] {
        if (guard) {
            if (guard->view()) guard->view()->hide();
            guard->deleteLater();
        }
    });
}

// Walks from the top down and hides what lies under a settled opaque route. In [A, B, C] with only
// A and B opaque, C and B show and A is hidden.
void Navigator::_updateVisibility() {
    bool covered = false;
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) {
        Route* route = *it;
        if (QWidget* view = route->view()) view->setVisible(!covered);
        if (route->opaque() && !route->_entering) covered = true;
    }
}

void Navigator::_raiseOverlayEntries() {
    for (auto& entry : _overlayEntries)
        if (entry) entry->raise();
}

}  // namespace foundation

#include "moc_navigator.cpp"
