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
    bool keepsSecrets() const override { return _keepsSecrets; }
    // A store that stands for a computer without a credential store.
    void setKeepsSecrets(bool keeps) { _keepsSecrets = keeps; }
    bool wasRefused() const override { return _refused; }
    // A store the agent declined to open in this run.
    void setRefused(bool refused) { _refused = refused; }

  private:
    QHash<QString, QString> _values;
    bool _keepsSecrets = true;
    bool _refused = false;
};

}  // namespace foundation
