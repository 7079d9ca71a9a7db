#pragma once

#include <QCoroTask>
#include <QString>
#include <variant>

#include "dashboard/data/models/user_store.h"
#include "dashboard/domain/repositories/campaign_repositories.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// The requests an agent sends about a campaign from its contact list (nothing stored).
// Each state names the request it answers, so a screen reacts only to its own.
struct CampaignApprovalInitial {
    bool operator==(const CampaignApprovalInitial&) const = default;
};
struct CampaignApprovalSending {
    quint64 request = 0;
    qint64 idCampaign = 0;
    bool operator==(const CampaignApprovalSending&) const = default;
};
// The backend answered (`success` may still be false).
struct CampaignApprovalAnswered {
    quint64 request = 0;
    qint64 idCampaign = 0;
    TranfersAgent answer;
    bool operator==(const CampaignApprovalAnswered&) const = default;
};
// No answer came.
struct CampaignApprovalFailed {
    quint64 request = 0;
    qint64 idCampaign = 0;
    QString errorMessage;
    bool operator==(const CampaignApprovalFailed&) const = default;
};
using CampaignApprovalState = std::variant<CampaignApprovalInitial, CampaignApprovalSending,
                                           CampaignApprovalAnswered, CampaignApprovalFailed>;

// A locked campaign: ask for it to be opened again so its contacts can be handed over.
struct RequestCampaignReopen {
    quint64 request = 0;
    qint64 idCampaign = 0;
    bool operator==(const RequestCampaignReopen&) const = default;
};
// Sign-out: an answer still on its way is dropped.
struct ResetCampaignApproval {
    bool operator==(const ResetCampaignApproval&) const = default;
};
using CampaignApprovalEvent = std::variant<RequestCampaignReopen, ResetCampaignApproval>;

class CampaignApprovalBloc : public foundation::Bloc<CampaignApprovalEvent, CampaignApprovalState> {
    Q_OBJECT
  public:
    explicit CampaignApprovalBloc(UserStoreRepository& repository, QObject* parent = nullptr);

    // A number for a new request, never given before.
    quint64 nextRequest() { return ++_lastRequest; }

  private:
    QCoro::Task<> _reopen(RequestCampaignReopen event);
    void _reset(ResetCampaignApproval event);

    UserStoreRepository& _repository;
    foundation::Generation _requests;
    quint64 _lastRequest = 0;
};

}  // namespace dashboard
