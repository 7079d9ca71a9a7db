/*
 * Carries a route through its life: _attach() builds the view when a navigator takes the route in,
 * _complete() hands out the result once, and the destructor completes a route that has not done so
 * yet and deletes its view. PageRoute supplies a ready widget as that view.
 */
#include "foundation/nav/route.h"

#include "foundation/log/logger.h"
#include "foundation/nav/navigator.h"

namespace foundation {

namespace {
bool gAnimations = true;
}

bool animationsEnabled() { return gAnimations; }
void setAnimationsEnabled(bool enabled) { gAnimations = enabled; }

QString routeKindName(RouteKind kind) {
    switch (kind) {
        case RouteKind::page:
            return QStringLiteral("page");
        case RouteKind::dialog:
            return QStringLiteral("dialog");
        case RouteKind::sheet:
            return QStringLiteral("sheet");
    }
    return {};
}

Route::Route(RouteSettings settings) : _settings(std::move(settings)) {}

Route::~Route() {
    // A route that dies without leaving a stack still tells its pusher.
    _complete(QVariant());
    delete _view.data();
}

Navigator* Route::navigator() const { return _navigator.data(); }
bool Route::isActive() const { return _navigator && !_completed; }

bool Route::isCurrent() const { return _navigator && _navigator->currentRoute() == this; }

void Route::onCompleted(ResultCallback callback) {
    if (!callback) return;
    if (_completed) {
        callback(_result);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

// done runs before this returns, so under _enter() the route has already settled when the call
// ends.
void Route::animate(QWidget* view, bool forward, std::function<void()> done) {
    if (forward) view->show();
    done();
}

void Route::layoutView(QWidget* view, const QRect& area) { view->setGeometry(area); }

void Route::_attach(Navigator* navigator) {
    _navigator = navigator;
    if (!_view) {
        _view = createView(navigator);
        _view->setParent(navigator);
    }
}

void Route::_complete(const QVariant& result) {
    if (_completed) return;
    // Flag and result are set before the callbacks run: a nested _complete() returns at once, and
    // a callback added meanwhile is answered directly by onCompleted().
    _completed = true;
    _result = result;
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    // A callback may delete the route, hence the check before the signal.
    QPointer<Route> self(this);
    for (auto& callback : callbacks) {
        // A route often completes from a destructor (its navigator or its own
        // going away): a callback that throws is reported, never let through.
        try {
            callback(result);
        } catch (...) {
            Logger::instance().error(QStringLiteral("Uncaught app exception"),
                                     std::current_exception());
        }
    }
    if (self) Q_EMIT completed(result);
}

PageRoute::PageRoute(QWidget* page, RouteSettings settings)
    : Route(std::move(settings)), _page(page) {
    if (_page) _page->hide();
}

// Once createView() has run, page and view are the same widget and ~Route deletes it.
PageRoute::~PageRoute() {
    // Before the route's view is attached, the page is still ours alone.
    if (_page && !view()) delete _page.data();
}

QWidget* PageRoute::createView(QWidget* host) {
    // A page that is null or already destroyed gives way to an empty widget, so the navigator
    // still gets a view to lay out.
    if (!_page) _page = new QWidget;
    _page->setParent(host);
    _page->setAutoFillBackground(_page->autoFillBackground());
    return _page;
}

}  // namespace foundation

#include "moc_route.cpp"
