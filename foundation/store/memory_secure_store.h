#pragma once

#include <QHash>

#include "foundation/store/secure_store.h"

namespace foundation {

// A SecureStore that lives in memory only: for tests, and for a run without
// any credential store.
class MemorySecureStore : public SecureStore {
  public:
    std::optional<QString> read(const QString& key) const override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    QCoro::Task<> waitForWrites() override;

  private:
    QHash<QString, QString> _values;
};

}  // namespace foundation
