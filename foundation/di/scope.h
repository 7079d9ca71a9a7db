#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/di/locator.h"
#include "foundation/di/provider.h"
#include "foundation/di/type_name.h"

namespace foundation {

// The state holders and repositories a widget provides to the widgets below it.
// A scope is attached to its widget as a child object and dies with it; each
// entry is built at its first lookup and destroyed (closed first) with the
// scope, the latest built first. Widgets should not reach their scope's entries
// from their destructors.
//
//     foundation::Scope::attach(this).provide(core::CoreModule::instance().blocProviders());
//     auto& preloads = foundation::Scope::of(this).get<core::PreloadsBloc>();
class Scope : public QObject {
    Q_OBJECT

  public:
    // The scope of `owner`, made on first call. Attach it before building the
    // child widgets that use it.
    static Scope& attach(QWidget* owner);

    // The nearest scope at or above `widget` in the parent chain; throws
    // LocatorError when there is none.
    static Scope& of(const QWidget* widget);
    static Scope* maybeOf(const QWidget* widget);

    ~Scope() override;

    Scope& provide(Provider provider);
    Scope& provide(const std::vector<Provider>& providers);

    // The instance of T from this scope or the nearest scope above that provides
    // it, built on first lookup; throws LocatorError when no scope provides T.
    template <class T>
    T& get() {
        T* found = findOrBuild<T>();
        if (!found)
            throw LocatorError("No provider of " + typeName(typeid(T)).toStdString() +
                               " above this widget");
        return *found;
    }

    // As get(), but nullptr when no scope provides T.
    template <class T>
    T* findOrBuild() {
        return static_cast<T*>(_lookup(typeid(T), true));
    }

    // The instance of T from the nearest scope that provides it, only when it was
    // built already: nullptr when it was not (nothing is built) or nobody
    // provides it. For work that has nothing to do on an entry never used, such
    // as clearing it.
    template <class T>
    T* findBuilt() {
        return static_cast<T*>(_lookup(typeid(T), false));
    }

    // Whether an entry of this very scope was built already (tests, diagnostics).
    template <class T>
    bool isBuilt() const {
        auto it = _entries.find(typeid(T));
        return it != _entries.end() && it->second.instance;
    }

    QWidget* owner() const { return _owner; }
    // The scope above this one, if any.
    Scope* parentScope() const;

  private:
    explicit Scope(QWidget* owner);

    void* _lookup(std::type_index type, bool build);
    void _clear();

    struct Entry {
        Provider provider;
        std::shared_ptr<void> instance;
        bool building = false;
    };

    QPointer<QWidget> _owner;
    std::unordered_map<std::type_index, Entry> _entries;
    std::vector<std::shared_ptr<void>> _built;  // in the order they were built
};

}  // namespace foundation
