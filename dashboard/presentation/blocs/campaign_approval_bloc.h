#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "dashboard/data/models/user_store.h"
#include "dashboard/domain/repositories/campaign_repositories.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// The requests an agent sends about a campaign: the reopen request from its contact list,
// the approval of a reopened campaign by role, and the decisions on exception requests
// (nothing stored). Each state names the request it answers, so a screen reacts only to
// its own.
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
// No answer came (`noConnection`: the server could not be reached or did not answer in
// time; the message is the failure's own, for the log).
struct CampaignApprovalFailed {
    quint64 request = 0;
    qint64 idCampaign = 0;
    QString errorMessage;
    bool noConnection = false;
    bool operator==(const CampaignApprovalFailed&) const = default;
};
// Why a request was not sent.
enum class CampaignApprovalRefusal {
    nothingChosen,   // a decision names at least one exception request
    alreadySending,  // the same step for the same campaign is on its way
};
struct CampaignApprovalRefused {
    quint64 request = 0;
    qint64 idCampaign = 0;
    CampaignApprovalRefusal reason = CampaignApprovalRefusal::alreadySending;
    bool operator==(const CampaignApprovalRefused&) const = default;
};
using CampaignApprovalState =
    std::variant<CampaignApprovalInitial, CampaignApprovalSending, CampaignApprovalAnswered,
                 CampaignApprovalFailed, CampaignApprovalRefused>;

// The step of a reopened campaign the agent may take; the server grants it per campaign.
enum class CampaignApprovalRole { manager, storeManager, supervisor };
// The first role granted, in the order manager, store manager, supervisor.
std::optional<CampaignApprovalRole> approvalRoleOf(bool manager, bool storeManager,
                                                   bool supervisor);

// A locked campaign: ask for it to be opened again so its contacts can be handed over.
struct RequestCampaignReopen {
    quint64 request = 0;
    qint64 idCampaign = 0;
    bool operator==(const RequestCampaignReopen&) const = default;
};
// Approves a reopened campaign in the role's step: the manager's as a whole
// (set-manager-approval), the store manager's for the stores (set-supervisor-approval),
// the supervisor's for the stores (set-agent-approval).
struct ApproveReopenedCampaign {
    quint64 request = 0;
    qint64 idCampaign = 0;
    CampaignApprovalRole role = CampaignApprovalRole::manager;
    // In the order chosen (none chosen: an empty list); not sent for a manager.
    std::vector<qint64> idsStore;
    bool operator==(const ApproveReopenedCampaign&) const = default;
};
// Approves the exception requests of a campaign.
struct ApproveExceptionRequests {
    quint64 request = 0;
    qint64 idCampaign = 0;
    std::vector<qint64> idsException;
    bool operator==(const ApproveExceptionRequests&) const = default;
};
// Rejects them, with the reason exactly as typed (also when empty).
struct RejectExceptionRequests {
    quint64 request = 0;
    qint64 idCampaign = 0;
    std::vector<qint64> idsException;
    QString noteReject;
    bool operator==(const RejectExceptionRequests&) const = default;
};
// Sign-out: an answer still on its way is dropped.
struct ResetCampaignApproval {
    bool operator==(const ResetCampaignApproval&) const = default;
};
using CampaignApprovalEvent =
    std::variant<RequestCampaignReopen, ApproveReopenedCampaign, ApproveExceptionRequests,
                 RejectExceptionRequests, ResetCampaignApproval>;

// What of a campaign a request is about: one of each may be on its way per campaign
// (reopen requests are not limited).
enum class CampaignApprovalKind { reopenRequest, roleApproval, exceptionDecision };

class CampaignApprovalBloc : public foundation::Bloc<CampaignApprovalEvent, CampaignApprovalState> {
    Q_OBJECT
  public:
    explicit CampaignApprovalBloc(UserStoreRepository& repository, QObject* parent = nullptr);

    // A number for a new request, never given before.
    quint64 nextRequest() { return ++_lastRequest; }
    // The request of that kind on its way for the campaign (0: none), so a page opened
    // again follows the answer of the one it sent before.
    quint64 pendingRequest(CampaignApprovalKind kind, qint64 idCampaign) const;
    // Why an approval would not be sent (none: it would).

  private:
    QCoro::Task<> _reopen(RequestCampaignReopen event);
    QCoro::Task<> _approve(ApproveReopenedCampaign event);
    QCoro::Task<> _approveExceptions(ApproveExceptionRequests event);
    QCoro::Task<> _rejectExceptions(RejectExceptionRequests event);
    void _reset(ResetCampaignApproval event);

    // Takes the request's place among those on their way; false (and the refusal told)
    // when one of its kind is already out for the campaign.
    bool _start(CampaignApprovalKind kind, quint64& request, qint64 idCampaign);
    // The same for a decision, which names at least one exception request.
    bool _startDecision(quint64& request, qint64 idCampaign,
                        const std::vector<qint64>& idsException);
    // Sends `call` and tells its outcome, unless a reset came in between.
    QCoro::Task<> _send(quint64 request, qint64 idCampaign,
                        const std::function<QCoro::Task<TranfersAgent>()>& call);

    struct Pending {
        CampaignApprovalKind kind;
        qint64 idCampaign;
    };
    UserStoreRepository& _repository;
    foundation::Generation _requests;
    std::map<quint64, Pending> _pending;
    quint64 _lastRequest = 0;
};

}  // namespace dashboard
