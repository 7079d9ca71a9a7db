#pragma once

#include <QWidget>
#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>

namespace foundation {

// A provider of one state holder or repository: the type it is looked up by and
// a factory that builds it from the providing widget (the factory may look up
// what scopes above, or the same scope, provide). A thing that has close() (a
// state holder) is closed before it is destroyed.
class Provider {
  public:
    using Factory = std::function<std::shared_ptr<void>(QWidget* context)>;

    // T is the type looked up; the factory may build any implementation of it.
    template <class T, class Make>
    requires std::invocable<Make, QWidget*>
    static Provider of(Make make) {
        return Provider(
            typeid(T), [make = std::move(make)](QWidget* context) -> std::shared_ptr<void> {
                std::unique_ptr<T> made = make(context);
                if (!made) return nullptr;
                return std::shared_ptr<void>(static_cast<void*>(made.release()), [](void* p) {
                    T* object = static_cast<T*>(p);
                    if constexpr (requires(T & t) { t.close(); }) object->close();
                    delete object;
                });
            });
    }

    std::type_index type() const { return _type; }
    std::shared_ptr<void> make(QWidget* context) const { return _factory(context); }

  private:
    Provider(std::type_index type, Factory factory) : _type(type), _factory(std::move(factory)) {}

    std::type_index _type;
    Factory _factory;
};

}  // namespace foundation
