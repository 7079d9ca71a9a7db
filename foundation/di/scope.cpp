/*
 * Hangs a table of providers on a widget and finds entries by walking up the widget's parents.
 * attach() makes the scope as a child object, provide() fills its table, and _lookup() searches
 * from this scope upwards, building the instance where it finds the entry if asked to. _entries
 * answers the lookups, while _built records the order in which instances were finished.
 */
#include "foundation/di/scope.h"

namespace foundation {

namespace {
constexpr auto kScopeName = "foundation::Scope";
}

Scope::Scope(QWidget* owner) : QObject(owner), _owner(owner) {
    setObjectName(QString::fromLatin1(kScopeName));
}

Scope::~Scope() { _clear(); }

void Scope::_clear() {
    auto built = std::move(_built);
    _built.clear();
    while (!built.empty()) built.pop_back();  // the latest built first
    for (auto& [type, entry] : _entries) entry.instance.reset();
}

Scope& Scope::attach(QWidget* owner) {
    Q_ASSERT(owner);
    for (QObject* child : owner->children())
        if (auto* scope = qobject_cast<Scope*>(child)) return *scope;
    return *new Scope(owner);
}

Scope* Scope::maybeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        for (QObject* child : w->children())
            if (auto* scope = qobject_cast<Scope*>(child)) return scope;
    return nullptr;
}

Scope& Scope::of(const QWidget* widget) {
    Scope* scope = maybeOf(widget);
    if (!scope) throw LocatorError("No scope above this widget");
    return *scope;
}

// A top-level widget has no parent, so maybeOf() gets null and the search ends; the same happens
// once the owner is gone.
Scope* Scope::parentScope() const { return _owner ? maybeOf(_owner->parentWidget()) : nullptr; }

Scope& Scope::provide(Provider provider) {
    const auto type = provider.type();
    // Replacing a provider drops its entry's instance, but _built still holds the old one, so
    // references already handed out last until the scope is cleared.
    _entries.insert_or_assign(type, Entry{std::move(provider), nullptr, false});
    return *this;
}

Scope& Scope::provide(const std::vector<Provider>& providers) {
    for (const auto& provider : providers) provide(provider);
    return *this;
}

void* Scope::_lookup(std::type_index type, bool build) {
    for (Scope* scope = this; scope; scope = scope->parentScope()) {
        auto it = scope->_entries.find(type);
        if (it == scope->_entries.end()) continue;
        if (!it->second.instance) {
            // The nearest scope with an entry decides: an unbuilt entry hides a built one further
            // up.
            if (!build) return nullptr;
            // If A's factory looks up B and B's looks up A, the second search for A finds the flag
            // set and throws; the catch blocks clear both flags as the error passes.
            if (it->second.building)
                throw LocatorError("Provider needs itself to be built: " +
                                   typeName(type).toStdString());
            it->second.building = true;
            std::shared_ptr<void> made;
            try {
                made = it->second.provider.make(scope->_owner);
            } catch (...) {
                scope->_entries.at(type).building = false;
                throw;
            }
            auto& entry = scope->_entries.at(type);  // the factory may have looked up others
            entry.building = false;
            if (!made) throw LocatorError("Provider gave nothing: " + typeName(type).toStdString());
            entry.instance = made;
            scope->_built.push_back(std::move(made));
        }
        return scope->_entries.at(type).instance.get();
    }
    return nullptr;
}

}  // namespace foundation

#include "moc_scope.cpp"
