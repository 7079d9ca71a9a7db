#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/contact_repositories.h"

namespace dashboard {

// On the shared HTTP client, built for every request on the domain stored at that moment
// (NoServerDomain when none is). Failures are passed on unchanged.
class ContactRepositoriesImp : public CallActionRepository,
                               public HistoryContactRepository,
                               public FilterCallStatusRepository {
  public:
    explicit ContactRepositoriesImp(core::ApiSource api);
    QCoro::Task<CallAction> getCallAction(qint64 idCampaignPhonestock) override;
    QCoro::Task<SubmitCall> submitCallAction(CallResultEntry entry) override;
    QCoro::Task<SubmitCall> submitCallAction1(CallResultEntry entry, qint64 idParent) override;
    QCoro::Task<HistoryContactModel> getHistoryContact(qint64 idCampaignPhonestock,
                                                       qint64 idCampaign) override;
    QCoro::Task<FilterCallStatus> getFilterCallStatus() override;

  private:
    core::ApiSource _api;
};

using CallActionRepositoryImp = ContactRepositoriesImp;
using HistoryContactRepositoryImp = ContactRepositoriesImp;
using FilterCallStatusRepositoryImp = ContactRepositoriesImp;

}  // namespace dashboard
