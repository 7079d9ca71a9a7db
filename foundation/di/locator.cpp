/*
 * Keeps one table of services keyed by C++ type and builds the lazy ones when they are first
 * looked up. _add() fills the table; _resolve() reads it and stores what a factory built, so later
 * lookups share that instance. A factory may change the table while it runs, so the entry is
 * looked up again afterwards.
 */
#include "foundation/di/locator.h"

namespace foundation {

Locator& Locator::instance() {
    static Locator locator;
    return locator;
}

void Locator::reset() {
    // Services may look others up while they are destroyed: move them out first.
    auto entries = std::move(_entries);
    _entries.clear();
    entries.clear();
}

void Locator::_add(std::type_index type, Entry entry) {
    // emplace() alone would silently keep the old entry; this check turns a second registration
    // into an error.
    if (_entries.contains(type))
        throw LocatorError("Service already registered: " + typeName(type).toStdString());
    _entries.emplace(type, std::move(entry));
}

std::shared_ptr<void> Locator::_resolve(std::type_index type) {
    auto it = _entries.find(type);
    if (it == _entries.end())
        throw LocatorError("No service registered: " + typeName(type).toStdString());
    if (it->second.instance) return it->second.instance;
    if (it->second.creating)
        throw LocatorError("Service needs itself to be built: " + typeName(type).toStdString());
    it->second.creating = true;
    // Runs a copy, since the factory may unregister its own type and so destroy the stored
    // function during the call.
    auto factory = it->second.factory;
    std::shared_ptr<void> made;
    try {
        made = factory();
    } catch (...) {
        if (auto again = _entries.find(type); again != _entries.end())
            again->second.creating = false;
        throw;
    }
    if (!made) {
        if (auto again = _entries.find(type); again != _entries.end())
            again->second.creating = false;
        throw LocatorError("Service factory gave nothing: " + typeName(type).toStdString());
    }
    // The factory may have registered other services: look the entry up again.
    it = _entries.find(type);
    // The factory removed its own registration: the caller still gets the instance, but nothing is
    // cached.
    if (it == _entries.end()) return made;
    it->second.creating = false;
    it->second.instance = std::move(made);
    return it->second.instance;
}

}  // namespace foundation
