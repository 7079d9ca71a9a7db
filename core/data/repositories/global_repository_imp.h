/*
 * Forwards the push token and the splash index to a shared CoreLocalService and keeps no copy of
 * either, so each read asks the service again.
 */
#pragma once

#include <memory>

#include "core/data/local/core_local_service.h"
#include "core/domain/repositories/global_repository.h"

namespace core {

// GlobalRepository over a CoreLocalService, unchanged.
class GlobalRepositoryImp : public GlobalRepository {
  public:
    explicit GlobalRepositoryImp(std::shared_ptr<CoreLocalService> local)
        : _local(std::move(local)) {}

    std::optional<QString> fCMToken() const override { return _local->fCMToken(); }
    std::optional<int> splashIndex() const override { return _local->splashIndex(); }
    QCoro::Task<> saveSplashIndex(int index) override { return _local->saveSplashIndex(index); }

  private:
    // Must not be null: the methods dereference it without a check.
    std::shared_ptr<CoreLocalService> _local;
};

}  // namespace core
