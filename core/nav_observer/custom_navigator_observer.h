#pragma once

#include <QPointer>
#include <QStringList>

#include "foundation/nav/navigator.h"

namespace core {

class SizeHeightBloc;

// The observer every module root view puts on its module navigator: it tells
// SizeHeightBloc whether a page lies over the navigator's first page, so the
// bottom bar area hides while one does.
class CustomNavigatorObserver : public foundation::NavigatorObserver {
  public:
    // `sizeHeight` may be null (nothing is told then).
    CustomNavigatorObserver(foundation::Navigator* navigator, SizeHeightBloc* sizeHeight);
    ~CustomNavigatorObserver() override;

    void didPush(foundation::Route* route, foundation::Route* previousRoute) override;
    void didPop(foundation::Route* route, foundation::Route* previousRoute) override;
    void didReplace(foundation::Route* newRoute, foundation::Route* oldRoute) override;
    void didRemove(foundation::Route* route, foundation::Route* previousRoute) override;

    // The names of the routes on the navigator, bottom first.
    const QStringList& routes() const { return _routes; }

  private:
    static QString _name(const foundation::Route* route);
    void _show();
    void _hide();

    QPointer<foundation::Navigator> _navigator;
    SizeHeightBloc* _sizeHeight;
    QStringList _routes;
};

}  // namespace core
