#include "foundation/store/memory_secure_store.h"

namespace foundation {

std::optional<QString> MemorySecureStore::read(const QString& key) const
{
    if (auto it = m_values.constFind(key); it != m_values.cend())
        return *it;
    return std::nullopt;
}

void MemorySecureStore::write(const QString& key, const QString& value)
{
    m_values.insert(key, value);
}

void MemorySecureStore::remove(const QString& key)
{
    m_values.remove(key);
}

QCoro::Task<> MemorySecureStore::waitForWrites()
{
    co_return;
}

}  // namespace foundation
