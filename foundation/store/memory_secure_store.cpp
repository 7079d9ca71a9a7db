/*
 * Keeps the values in a hash for the life of the object; a change is complete when its call
 * returns, so waitForWrites() finishes at once.
 */
#include "foundation/store/memory_secure_store.h"

namespace foundation {

std::optional<QString> MemorySecureStore::read(const QString& key) const {
    if (auto it = _values.constFind(key); it != _values.cend()) return *it;
    return std::nullopt;
}

void MemorySecureStore::write(const QString& key, const QString& value) {
    _values.insert(key, value);
}

void MemorySecureStore::remove(const QString& key) { _values.remove(key); }

QCoro::Task<> MemorySecureStore::waitForWrites() { co_return; }

}  // namespace foundation
