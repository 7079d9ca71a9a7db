/*
 * Builds the tab's navigator, ties it to the shared home navigation key and pushes the home page
 * as route "/". The destructor undoes the tie.
 */
#include "dashboard/presentation/screens/dashboard/dashboard.h"

#include <QVBoxLayout>

#include "core/constants/navigation_keys.h"
#include "core/nav_observer/custom_navigator_observer.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "dashboard/presentation/screens/routes/main1/home_main1.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"

namespace dashboard {

Dashboard::Dashboard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Dashboard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _navigator = new foundation::Navigator(this);
    auto& key = core::NavigationKeys::navHomeState();
    _navigator->setDebugLabel(key.debugLabel());
    layout->addWidget(_navigator);
    key.attach(_navigator);
    auto* scope = foundation::Scope::maybeOf(parent);
    // `parent` may be null or lie under no scope; the observer then gets a null bloc.
    _observer = new core::CustomNavigatorObserver(
        _navigator, scope ? scope->findOrBuild<core::SizeHeightBloc>() : nullptr);
    _navigator->push(new foundation::PageRoute(new HomeMain1(_navigator),
                                               foundation::RouteSettings{QStringLiteral("/")}));
}

Dashboard::~Dashboard() {
    // Deleted by hand while the navigator still exists: child widgets go only after this body, in
    // the QWidget destructor.
    delete _observer;
    auto& key = core::NavigationKeys::navHomeState();
    // Another Dashboard may have attached its own navigator to the key meanwhile; that tie must
    // stay.
    if (key.navigator() == _navigator) key.detach();
}

}  // namespace dashboard
