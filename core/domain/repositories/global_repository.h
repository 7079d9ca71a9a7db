#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace core {

// The app-wide values of the core module's local store.
class GlobalRepository {
  public:
    virtual ~GlobalRepository() = default;
    virtual std::optional<QString> fCMToken() const = 0;
    virtual std::optional<int> splashIndex() const = 0;
    virtual QCoro::Task<> saveSplashIndex(int index) = 0;
};

}  // namespace core
