#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "foundation/di/type_name.h"

namespace foundation {

// Thrown for a lookup of a type nobody registered, a second registration of a
// type, or a lazy singleton whose factory needs itself.
class LocatorError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The process-wide service locator: services registered by type, as a ready
// singleton or as a lazy singleton built by its factory on first lookup. Used
// on the user-interface thread only.
class Locator {
  public:
    static Locator& instance();

    template <class T>
    void registerSingleton(std::shared_ptr<T> service) {
        if (!service)
            throw LocatorError("No instance given for " + typeName(typeid(T)).toStdString());
        _add(typeid(T), Entry{std::static_pointer_cast<void>(std::move(service)), {}, false});
    }

    // `factory` runs once, at the first get<T>(); it may look up other services.
    template <class T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> factory) {
        _add(typeid(T), Entry{nullptr,
                              [factory = std::move(factory)]() -> std::shared_ptr<void> {
                                  return std::static_pointer_cast<void>(factory());
                              },
                              false});
    }

    template <class T>
    bool isRegistered() const {
        return _entries.contains(typeid(T));
    }

    // The service registered as T; throws LocatorError when there is none.
    template <class T>
    T& get() {
        return *static_cast<T*>(_resolve(typeid(T)).get());
    }

    template <class T>
    std::shared_ptr<T> shared() {
        return std::static_pointer_cast<T>(_resolve(typeid(T)));
    }

    // The service registered as T, or nullptr when there is none.
    template <class T>
    T* tryGet() {
        if (!isRegistered<T>()) return nullptr;
        return &get<T>();
    }

    // Forgets every registration (tests).
    void reset();
    // Forgets the registration of T, if any (tests that stand in for a module).
    template <class T>
    void unregister() {
        _entries.erase(typeid(T));
    }

  private:
    struct Entry {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> factory;
        bool creating;
    };

    void _add(std::type_index type, Entry entry);
    std::shared_ptr<void> _resolve(std::type_index type);

    std::unordered_map<std::type_index, Entry> _entries;
};

}  // namespace foundation
