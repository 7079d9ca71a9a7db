#include "dashboard/presentation/blocs/campaign_approval_bloc.h"

#include "core/data/remote/app_failure.h"

namespace dashboard {

CampaignApprovalBloc::CampaignApprovalBloc(UserStoreRepository& repository, QObject* parent)
    : Bloc(CampaignApprovalInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&CampaignApprovalBloc::_reopen);
    on(&CampaignApprovalBloc::_reset);
}

QCoro::Task<> CampaignApprovalBloc::_reopen(RequestCampaignReopen event) {
    // Not superseded by a later request: each answer settles its own.
    const auto ticket = _requests.current(this);
    if (!event.request) event.request = nextRequest();
    emit(CampaignApprovalSending{event.request, event.idCampaign});
    try {
        TranfersAgent answer = co_await _repository.changePersonInChargeRequest(event.idCampaign);
        if (!ticket) co_return;
        emit(CampaignApprovalAnswered{event.request, event.idCampaign, std::move(answer)});
    } catch (...) {
        if (!ticket) co_return;
        emit(CampaignApprovalFailed{event.request, event.idCampaign,
                                    core::failureText(std::current_exception())});
    }
}

void CampaignApprovalBloc::_reset(ResetCampaignApproval) {
    _requests.invalidate();
    emit(CampaignApprovalInitial{});
}

}  // namespace dashboard

#include "moc_campaign_approval_bloc.cpp"
