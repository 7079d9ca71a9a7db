#pragma once

#include <memory>
#include <utility>

namespace foundation::json {

// An immutable record that may be absent, held by a shared pointer so that a record
// can hold another of its own type (a message quoting a message). Copies share the
// held record, which nobody changes; equality compares the held records.
template <class T>
class Boxed {
  public:
    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(T value) : _value(std::make_shared<const T>(std::move(value))) {}

    bool has_value() const noexcept { return _value != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    const T& operator*() const { return *_value; }
    const T* operator->() const { return _value.get(); }
    const T* get() const noexcept { return _value.get(); }
    void reset() noexcept { _value.reset(); }

    friend bool operator==(const Boxed& a, const Boxed& b) {
        if (a._value == b._value) return true;
        if (!a._value || !b._value) return false;
        return *a._value == *b._value;
    }

  private:
    std::shared_ptr<const T> _value;
};

}  // namespace foundation::json
