#pragma once

#include "core/data/remote/api_source.h"
#include "core/domain/repositories/emote_repository.h"

namespace core {

// The reaction catalogue on MyEmoteClient, built for every request on the domain
// stored at that moment. Failures are passed on unchanged.
class MyEmoteRepositoryImp : public EmoteRepository {
  public:
    explicit MyEmoteRepositoryImp(ApiSource api);

    QCoro::Task<MyEmote> fetchEmote() override;

  private:
    ApiSource _api;
};

}  // namespace core
