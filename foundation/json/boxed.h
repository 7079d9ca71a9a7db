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
    Boxed(T value) : m_value(std::make_shared<const T>(std::move(value))) {}

    bool has_value() const noexcept { return m_value != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }
    const T* get() const noexcept { return m_value.get(); }
    void reset() noexcept { m_value.reset(); }

    friend bool operator==(const Boxed& a, const Boxed& b) {
        if (a.m_value == b.m_value) return true;
        if (!a.m_value || !b.m_value) return false;
        return *a.m_value == *b.m_value;
    }

  private:
    std::shared_ptr<const T> m_value;
};

}  // namespace foundation::json
