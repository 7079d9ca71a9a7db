#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/campaign_new_repository.h"

namespace dashboard {

// Both read the stored domain for every request, so a new sign-in never sends
// its credentials to the previous server.
class CampaignNewRepositoryImp : public CampaignNewRepository {
  public:
    explicit CampaignNewRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<core::MetaListResponse<CampaignNew>> getCampaignNewList(qint64 page) override;

  private:
    core::ApiSource _api;
};

class ConfirmUserRepositoryImp : public ConfirmUserRepository {
  public:
    explicit ConfirmUserRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<ConfirmUserList> getConfirmUser() override;

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
