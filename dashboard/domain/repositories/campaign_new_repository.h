#pragma once

#include <QCoroTask>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/campaign_new.h"
#include "dashboard/data/models/confirm_user.h"

namespace dashboard {

// The agent's outbound campaign feed (only its first page is ever read).
class CampaignNewRepository {
  public:
    virtual ~CampaignNewRepository() = default;
    virtual QCoro::Task<core::MetaListResponse<CampaignNew>> getCampaignNewList(qint64 page) = 0;
};

// The exception requests awaiting the agent's approval.
class ConfirmUserRepository {
  public:
    virtual ~ConfirmUserRepository() = default;
    virtual QCoro::Task<ConfirmUserList> getConfirmUser() = 0;
};

}  // namespace dashboard
