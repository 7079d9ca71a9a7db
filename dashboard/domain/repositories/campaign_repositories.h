#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/campaign.h"
#include "dashboard/data/models/campain_store.h"
#include "dashboard/data/models/gift_campaign.h"
#include "dashboard/data/models/user_store.h"

namespace dashboard {

// The calls an outbound campaign needs beyond its feed and contact list. Every id list
// goes as a JSON array of integers; the notes go as typed.
class UserStoreRepository {
  public:
    virtual ~UserStoreRepository() = default;
    virtual QCoro::Task<GetNumber> getNumber(qint64 idCampaignPhonestock) = 0;
    // set-agent-approval: the supervisor's step.
    virtual QCoro::Task<TranfersAgent> submitSupervisorButton(qint64 idCampaign,
                                                              std::vector<qint64> idsStore) = 0;
    // set-supervisor-approval: the store manager's step.
    virtual QCoro::Task<TranfersAgent> submitStoreManagerButton(qint64 idCampaign,
                                                                std::vector<qint64> idsStore) = 0;
    virtual QCoro::Task<TranfersAgent> submitManagerButton(qint64 idCampaign) = 0;
    virtual QCoro::Task<TranfersAgent> noSubmitConfirm(std::vector<qint64> idsException,
                                                       QString noteReject) = 0;
    virtual QCoro::Task<TranfersAgent> aceptSubmitConfirm(std::vector<qint64> idsException) = 0;
    virtual QCoro::Task<TranfersAgent> changePersonInChargeRequest(qint64 idCampaign) = 0;
    virtual QCoro::Task<TranfersAgent> submitTranfersAgent(qint64 idCampaign,
                                                           std::vector<qint64> idsPhonestock,
                                                           QString noteTransfer, qint64 userId) = 0;
    virtual QCoro::Task<UserStore> getUserStore(qint64 idStore) = 0;
};

// The stores of one outbound campaign.
class CampaignStoreRepository {
  public:
    virtual ~CampaignStoreRepository() = default;
    virtual QCoro::Task<CampaignStore> getCampaignStore(qint64 idCampaign) = 0;
};

// Every store, as id and name.
class ListStoreRepository {
  public:
    virtual ~ListStoreRepository() = default;
    virtual QCoro::Task<ListStoreModel> getStore() = 0;
};

// The older "/campaign" list and its counters.
class CampaignRepository {
  public:
    virtual ~CampaignRepository() = default;
    virtual QCoro::Task<core::MetaListResponse<Campaign>> getCampaignList(
        qint64 page, std::optional<QString> keyword) = 0;
    // The answer's `data`; an answer without one fails.
    virtual QCoro::Task<Count> getLogCount(qint64 id) = 0;
};

// The promotion campaigns.
class GiftCampaignRepository {
  public:
    virtual ~GiftCampaignRepository() = default;
    virtual QCoro::Task<GiftCampaignModel> getGiftCampaigns() = 0;
};

// The promotion hand-over form's repository: it has no calls yet.
class CreateInformationGiftRepository {
  public:
    virtual ~CreateInformationGiftRepository() = default;
};

}  // namespace dashboard
