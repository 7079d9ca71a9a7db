/*
 * Keeps a list of route names in step with a navigator's callbacks and turns pushes, pops and
 * replacements into show or hide events for SizeHeightBloc. A removal only updates the list. The
 * observer registers itself with the navigator on construction and unregisters on destruction.
 */
#include "core/nav_observer/custom_navigator_observer.h"

#include "core/presentation/blocs/size_height_bloc.h"
#include "foundation/log/categories.h"
#include "foundation/nav/route.h"

namespace core {

CustomNavigatorObserver::CustomNavigatorObserver(foundation::Navigator* navigator,
                                                 SizeHeightBloc* sizeHeight)
    : _navigator(navigator), _sizeHeight(sizeHeight) {
    if (navigator) navigator->addObserver(this);
}

CustomNavigatorObserver::~CustomNavigatorObserver() {
    // The QPointer is null once the navigator has been destroyed, so a navigator that dies first
    // is not touched here.
    if (_navigator) _navigator->removeObserver(this);
}

QString CustomNavigatorObserver::_name(const foundation::Route* route) {
    if (!route) return {};
    // An unnamed route goes by its class name, so the same entry can be found again when the route
    // leaves.
    return route->name().isEmpty() ? QString::fromLatin1(route->metaObject()->className())
                                   : route->name();
}

void CustomNavigatorObserver::_show() {
    if (_sizeHeight) _sizeHeight->add(ShowSizeHeightEvent{});
}

void CustomNavigatorObserver::_hide() {
    if (_sizeHeight) _sizeHeight->add(HideSizeHeightEvent{});
}

void CustomNavigatorObserver::didPush(foundation::Route* route, foundation::Route*) {
    _routes.append(_name(route));
    qCDebug(foundation::lcCore) << "push" << _name(route);
    // Routes of another kind and the page named "/" are listed but leave the visibility as it is.
    if (route && route->kind() == foundation::RouteKind::page &&
        route->name() != QStringLiteral("/"))
        _hide();
}

void CustomNavigatorObserver::didPop(foundation::Route* route, foundation::Route*) {
    _routes.removeOne(_name(route));
    qCDebug(foundation::lcCore) << "pop" << _name(route);
    // Decided by what the navigator can still pop, not by _routes; with the navigator gone, the
    // area is shown.
    if (_navigator && _navigator->canPop())
        _hide();
    else
        _show();
}

void CustomNavigatorObserver::didReplace(foundation::Route* newRoute, foundation::Route* oldRoute) {
    if (oldRoute) _routes.removeOne(_name(oldRoute));
    _routes.append(_name(newRoute));
    qCDebug(foundation::lcCore) << "replace" << _name(oldRoute) << "by" << _name(newRoute);
    _hide();
}

void CustomNavigatorObserver::didRemove(foundation::Route* route, foundation::Route*) {
    _routes.removeOne(_name(route));
    qCDebug(foundation::lcCore) << "remove" << _name(route);
}

}  // namespace core
