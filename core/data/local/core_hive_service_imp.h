#pragma once

#include <stdexcept>

#include "core/data/local/core_local_service.h"

namespace foundation {
class KeyValueBox;
}

namespace core {

// A stored value of another type than its key's (a box written by something else).
class StoredTypeError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// CoreLocalService on a key-value box of foundation/store.
class CoreHiveServiceImp : public CoreLocalService {
  public:
    using CoreLocalService::CoreLocalService;

    QCoro::Task<> initialize() override;
    // Throw StoredTypeError when the box holds a value of another type, and
    // std::logic_error before initialize().
    std::optional<QString> fCMToken() const override;
    std::optional<int> splashIndex() const override;
    QCoro::Task<> saveSplashIndex(int index) override;

  private:
    foundation::KeyValueBox& _openBox() const;

    foundation::KeyValueBox* _box = nullptr;
};

}  // namespace core
