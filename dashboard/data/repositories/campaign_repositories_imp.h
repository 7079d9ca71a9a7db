#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/campaign_repositories.h"

namespace dashboard {

// Each reads the stored domain for every request, so a new sign-in never sends its
// credentials to the previous server. Failures reach the caller unchanged unless said.
class UserStoreRepositoryImp : public UserStoreRepository {
  public:
    explicit UserStoreRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<GetNumber> getNumber(qint64 idCampaignPhonestock) override;
    QCoro::Task<TranfersAgent> submitSupervisorButton(qint64 idCampaign,
                                                      std::vector<qint64> idsStore) override;
    QCoro::Task<TranfersAgent> submitStoreManagerButton(qint64 idCampaign,
                                                        std::vector<qint64> idsStore) override;
    QCoro::Task<TranfersAgent> submitManagerButton(qint64 idCampaign) override;
    QCoro::Task<TranfersAgent> noSubmitConfirm(std::vector<qint64> idsException,
                                               QString noteReject) override;
    QCoro::Task<TranfersAgent> aceptSubmitConfirm(std::vector<qint64> idsException) override;
    QCoro::Task<TranfersAgent> changePersonInChargeRequest(qint64 idCampaign) override;
    QCoro::Task<TranfersAgent> submitTranfersAgent(qint64 idCampaign,
                                                   std::vector<qint64> idsPhonestock,
                                                   QString noteTransfer, qint64 userId) override;
    QCoro::Task<UserStore> getUserStore(qint64 idStore) override;

  private:
    core::ApiSource _api;
};

class CampaignStoreRepositoryImp : public CampaignStoreRepository {
  public:
    explicit CampaignStoreRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<CampaignStore> getCampaignStore(qint64 idCampaign) override;

  private:
    core::ApiSource _api;
};

// A failure comes back as a general error whose text ends with the failure's own.
class ListStoreRepositoryImp : public ListStoreRepository {
  public:
    explicit ListStoreRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<ListStoreModel> getStore() override;

  private:
    core::ApiSource _api;
};

class CampaignRepositoryImp : public CampaignRepository {
  public:
    explicit CampaignRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<core::MetaListResponse<Campaign>> getCampaignList(
        qint64 page, std::optional<QString> keyword) override;
    QCoro::Task<Count> getLogCount(qint64 id) override;

  private:
    core::ApiSource _api;
};

// A failure comes back as "Failed to fetch gift campaigns: " + its text.
class GiftCampaignRepositoryImp : public GiftCampaignRepository {
  public:
    explicit GiftCampaignRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<GiftCampaignModel> getGiftCampaigns() override;

  private:
    core::ApiSource _api;
};

class CreateInformationGiftRepositoryImp : public CreateInformationGiftRepository {};

}  // namespace dashboard
