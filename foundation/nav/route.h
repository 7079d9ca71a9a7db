#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace foundation {

class Navigator;

// What a route shows: a whole page, or an overlay (dialog, bottom sheet) above the pages.
enum class RouteKind { page, dialog, sheet };

QString routeKindName(RouteKind kind);

struct RouteSettings {
    QString name;
    RouteKind kind = RouteKind::page;
};

// One entry of a navigator's stack. A route owns the view it builds; the navigator
// owns the route. When the route leaves the stack (pop, replace, remove, or the
// navigator going away) it completes once with its result.
class Route : public QObject {
    Q_OBJECT

  public:
    using ResultCallback = std::function<void(const QVariant&)>;

    explicit Route(RouteSettings settings = {});
    ~Route() override;

    const QString& name() const { return _settings.name; }
    RouteKind kind() const { return _settings.kind; }
    const RouteSettings& settings() const { return _settings; }

    // An opaque route hides the routes beneath it once it has settled.
    virtual bool opaque() const { return true; }
    // Whether a request to leave the route (back, Esc, a barrier tap) is granted.
    virtual bool canLeave() const { return true; }
    // What the route's content says to a request to leave (back, Esc, a barrier tap, a
    // drag): false keeps the route. A guard that asks the user first answers false and
    // closes the route itself once the answer allows it.
    void setLeaveGuard(std::function<bool()> guard) { _leaveGuard = std::move(guard); }
    bool guardAllowsLeave() const { return !_leaveGuard || _leaveGuard(); }

    Navigator* navigator() const;
    QWidget* view() const { return _view; }
    bool isActive() const;
    bool isCurrent() const;
    bool isCompleted() const { return _completed; }
    QVariant result() const { return _result; }

    // Called with the result when the route completes.
    void onCompleted(ResultCallback callback);

  Q_SIGNALS:
    void completed(const QVariant& result);

  protected:
    // Builds the route's view as a child of `host` (the navigator); called once.
    virtual QWidget* createView(QWidget* host) = 0;
    // Runs the entering (`forward`) or leaving motion on the view, then `done`. The
    // default shows the view at once. Must call `done` exactly once.
    virtual void animate(QWidget* view, bool forward, std::function<void()> done);
    // The view area changed (the navigator resized).
    virtual void layoutView(QWidget* view, const QRect& area);

  private:
    friend class Navigator;
    void _attach(Navigator* navigator);
    void _complete(const QVariant& result);

    RouteSettings _settings;
    QPointer<Navigator> _navigator;
    QPointer<QWidget> _view;
    bool _completed = false;
    bool _entering = false;
    QVariant _result;
    std::vector<ResultCallback> _callbacks;
    std::function<bool()> _leaveGuard;
};

// A full page: shows one widget that fills the navigator.
class PageRoute : public Route {
    Q_OBJECT

  public:
    // Takes ownership of `page`.
    explicit PageRoute(QWidget* page, RouteSettings settings = {});
    ~PageRoute() override;

    QWidget* page() const { return _page; }

  protected:
    QWidget* createView(QWidget* host) override;

  private:
    QPointer<QWidget> _page;
};

// Process-wide switch of route and overlay motions (tests turn them off so that
// pushes and pops settle at once).
bool animationsEnabled();
void setAnimationsEnabled(bool enabled);

}  // namespace foundation
