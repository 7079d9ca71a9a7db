/*
 * Sends an agent's campaign requests to the repository and reports their outcome as states. A
 * handler gives its event a number if it has none, claims a place in the table of requests on
 * their way and passes the repository call as a closure to one shared send routine. That routine
 * emits the sending state, waits, frees the place and emits the answer or the failure under the
 * same number. Handlers run concurrently, so it is the table that stops a limited step from going
 * out twice for a campaign.
 */
#include "dashboard/presentation/blocs/campaign_approval_bloc.h"

#include <QLoggingCategory>

#include "core/data/remote/app_failure.h"
#include "foundation/log/categories.h"

namespace dashboard {

namespace {

// Outside the coroutines: a logging macro's holder must not live in a coroutine frame.
CampaignApprovalFailed failedState(quint64 request, qint64 idCampaign, std::exception_ptr error) {
    CampaignApprovalFailed state{request, idCampaign, core::failureText(error),
                                 core::serverUnreachable(error)};
    qCWarning(foundation::lcDashboard).noquote()
        << "A campaign approval call of campaign" << idCampaign << "failed:" << state.errorMessage;
    return state;
}

}  // namespace

// The flags are tried from the top: (false, true, true) gives storeManager, and with no flag set
// there is no role at all.
std::optional<CampaignApprovalRole> approvalRoleOf(bool manager, bool storeManager,
                                                   bool supervisor) {
    if (manager) return CampaignApprovalRole::manager;
    if (storeManager) return CampaignApprovalRole::storeManager;
    if (supervisor) return CampaignApprovalRole::supervisor;
    return std::nullopt;
}

CampaignApprovalBloc::CampaignApprovalBloc(UserStoreRepository& repository, QObject* parent)
    : Bloc(CampaignApprovalInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&CampaignApprovalBloc::_reopen);
    on(&CampaignApprovalBloc::_approve);
    on(&CampaignApprovalBloc::_approveExceptions);
    on(&CampaignApprovalBloc::_rejectExceptions);
    on(&CampaignApprovalBloc::_reset);
}

quint64 CampaignApprovalBloc::pendingRequest(CampaignApprovalKind kind, qint64 idCampaign) const {
    // The map is ordered by number, so with reopen requests 3 and 5 both out for one campaign this
    // returns 3. 0 can stand for none because nextRequest() counts up before it returns and so
    // starts at 1.
    for (const auto& [request, pending] : _pending)
        if (pending.kind == kind && pending.idCampaign == idCampaign) return request;
    return 0;
}

bool CampaignApprovalBloc::_start(CampaignApprovalKind kind, quint64& request, qint64 idCampaign) {
    // `request` refers to the caller's event, so a number drawn here is also the one the handler
    // later passes to _send.
    if (!request) request = nextRequest();
    if (kind != CampaignApprovalKind::reopenRequest && pendingRequest(kind, idCampaign)) {
        emit(CampaignApprovalRefused{request, idCampaign, CampaignApprovalRefusal::alreadySending});
        return false;
    }
    _pending[request] = {kind, idCampaign};
    return true;
}

bool CampaignApprovalBloc::_startDecision(quint64& request, qint64 idCampaign,
                                          const std::vector<qint64>& idsException) {
    if (!request) request = nextRequest();
    if (idsException.empty()) {
        emit(CampaignApprovalRefused{request, idCampaign, CampaignApprovalRefusal::nothingChosen});
        return false;
    }
    // Approving and rejecting share one kind: a rejection for campaign 7 is refused as
    // alreadySending while an approval for 7 is out, even when the ids differ.
    return _start(CampaignApprovalKind::exceptionDecision, request, idCampaign);
}

QCoro::Task<> CampaignApprovalBloc::_send(quint64 request, qint64 idCampaign,
                                          const std::function<QCoro::Task<TranfersAgent>()>& call) {
    // Not superseded by a later request: each answer settles its own.
    const auto alive = foundation::guard(this);
    const auto session = sessionTicket();
    const auto ticket = _requests.current(this);
    emit(CampaignApprovalSending{request, idCampaign});
    std::optional<TranfersAgent> answer;
    std::exception_ptr failure;
    try {
        answer = co_await call();
    } catch (...) {
        failure = std::current_exception();
    }
    // The bloc may be destroyed during the wait, so this check comes before `_pending` or any
    // other member is touched.
    if (!alive) co_return;
    // Freed before the session check: if the session ended without _reset, the entry would
    // otherwise stay and block later steps of its kind. After a reset the entry is already gone
    // and this does nothing.
    _pending.erase(request);
    if (!session || !ticket) co_return;
    if (answer)
        emit(CampaignApprovalAnswered{request, idCampaign, std::move(*answer)});
    else
        emit(failedState(request, idCampaign, failure));
}

QCoro::Task<> CampaignApprovalBloc::_reopen(RequestCampaignReopen event) {
    if (!_start(CampaignApprovalKind::reopenRequest, event.request, event.idCampaign)) co_return;
    const qint64 id = event.idCampaign;
    // Named first: a temporary built inside the awaited call is not safe here.
    std::function<QCoro::Task<TranfersAgent>()> call = [this, id] {
        return _repository.changePersonInChargeRequest(id);
    };
    // _send takes `call` by reference; it lives in this frame, which stays until the awaited send
    // is done.
    co_await _send(event.request, id, call);
}

QCoro::Task<> CampaignApprovalBloc::_approve(ApproveReopenedCampaign event) {
    if (!event.request) event.request = nextRequest();
    if (!_start(CampaignApprovalKind::roleApproval, event.request, event.idCampaign)) co_return;
    const qint64 id = event.idCampaign;
    std::function<QCoro::Task<TranfersAgent>()> call = [this, id, role = event.role,
                                                        stores = event.idsStore] {
        // The store manager's step is the supervisor approval, the supervisor's the agent
        // approval.
        switch (role) {
            case CampaignApprovalRole::storeManager:
                return _repository.submitStoreManagerButton(id, stores);
            case CampaignApprovalRole::supervisor:
                return _repository.submitSupervisorButton(id, stores);
            case CampaignApprovalRole::manager:
                break;
        }
        return _repository.submitManagerButton(id);
    };
    co_await _send(event.request, id, call);
}

QCoro::Task<> CampaignApprovalBloc::_approveExceptions(ApproveExceptionRequests event) {
    if (!_startDecision(event.request, event.idCampaign, event.idsException)) co_return;
    std::function<QCoro::Task<TranfersAgent>()> call = [this, ids = event.idsException] {
        return _repository.aceptSubmitConfirm(ids);
    };
    co_await _send(event.request, event.idCampaign, call);
}

QCoro::Task<> CampaignApprovalBloc::_rejectExceptions(RejectExceptionRequests event) {
    if (!_startDecision(event.request, event.idCampaign, event.idsException)) co_return;
    std::function<QCoro::Task<TranfersAgent>()> call = [this, ids = event.idsException,
                                                        note = event.noteReject] {
        return _repository.noSubmitConfirm(ids, note);
    };
    co_await _send(event.request, event.idCampaign, call);
}

// Invalidating keeps sends still waiting from emitting, and clearing the table lets the same steps
// go out again at once. `_lastRequest` counts on, so a late answer to request 4 cannot erase the
// entry of a newer one numbered 5.
void CampaignApprovalBloc::_reset(ResetCampaignApproval) {
    _requests.invalidate();
    _pending.clear();
    emit(CampaignApprovalInitial{});
}

}  // namespace dashboard

#include "moc_campaign_approval_bloc.cpp"
