#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "foundation/nav/route.h"

namespace foundation {

// Told of every change of a navigator's stack, after the change.
class NavigatorObserver {
  public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(Route* route, Route* previousRoute) { (void)route, (void)previousRoute; }
    virtual void didPop(Route* route, Route* previousRoute) { (void)route, (void)previousRoute; }
    virtual void didReplace(Route* newRoute, Route* oldRoute) { (void)newRoute, (void)oldRoute; }
    virtual void didRemove(Route* route, Route* previousRoute) { (void)route, (void)previousRoute; }
};

using RoutePredicate = std::function<bool(const Route&)>;

// Predicates of popUntil and pushAndRemoveUntil.
RoutePredicate withName(const QString& name);
RoutePredicate isFirstRoute();
RoutePredicate noRoute();  // never true: removes every route beneath

// A stack of routes drawn one above the other. Pages fill the navigator; dialogs and
// sheets draw their barrier and panel above the page beneath. Overlay entries (toasts)
// stay above every route. The bottom route is never popped.
class Navigator : public QWidget {
    Q_OBJECT

  public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The nearest navigator holding `context` (or `context` itself); with `root`, the
    // outermost one of its window. nullptr when there is none.
    static Navigator* of(const QWidget* context, bool root = false);

    // The route whose view holds `widget` (nullptr when none).
    static Route* routeOf(const QWidget* widget);
    // Removes the route that holds `widget` from its navigator (the way a sheet or dialog
    // closes itself). False when there is none or it is the bottom route.
    static bool closeRouteOf(const QWidget* widget, const QVariant& result = {});

    QString debugLabel() const { return _debugLabel; }
    void setDebugLabel(const QString& label) { _debugLabel = label; }

    // Takes ownership of `route`; `onResult` runs with the route's result when it leaves.
    void push(Route* route, Route::ResultCallback onResult = {});
    // Waits for the pushed route's result (a null QVariant when it leaves without one).
    QCoro::Task<QVariant> pushForResult(Route* route);
    // Replaces the current route; the replaced route completes with `result`.
    void pushReplacement(Route* route, const QVariant& result = {},
                         Route::ResultCallback onResult = {});
    // Pushes `route`, then removes the routes beneath it until `predicate` holds.
    void pushAndRemoveUntil(Route* route, const RoutePredicate& predicate,
                            Route::ResultCallback onResult = {});
    // Pops the current route. False (and nothing happens) when it is the only one.
    bool pop(const QVariant& result = {});
    // Pops until the current route satisfies `predicate` (never the bottom route).
    void popUntil(const RoutePredicate& predicate);
    // Pops when the current route lets itself leave and there is a route beneath.
    bool maybePop(const QVariant& result = {});
    // Removes `route` wherever it is in the stack (not the only route).
    bool removeRoute(Route* route, const QVariant& result = {});
    bool canPop() const { return _stack.size() > 1; }

    Route* currentRoute() const { return _stack.empty() ? nullptr : _stack.back(); }
    int depth() const { return int(_stack.size()); }
    QList<Route*> routes() const;
    QStringList routeNames() const;

    void addObserver(NavigatorObserver* observer);
    void removeObserver(NavigatorObserver* observer);

    // Overlay entries stay above every route (toasts); the navigator does not lay them out.
    void addOverlayEntry(QWidget* entry);

  Q_SIGNALS:
    void stackChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _enter(Route* route, Route* previous);
    void _leave(Route* route);
    void _updateVisibility();
    void _raiseOverlayEntries();

    std::vector<Route*> _stack;
    std::vector<NavigatorObserver*> _observers;
    std::vector<QPointer<QWidget>> _overlayEntries;
    QString _debugLabel;
};

}  // namespace foundation
