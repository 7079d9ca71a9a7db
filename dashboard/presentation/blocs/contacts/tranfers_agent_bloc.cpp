#include "dashboard/presentation/blocs/contacts/tranfers_agent_bloc.h"

#include <QPointer>

#include "core/data/remote/app_failure.h"

namespace dashboard {

TranfersAgentBloc::TranfersAgentBloc(UserStoreRepository& repository, QObject* parent)
    : Bloc(TranfersAgentInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&TranfersAgentBloc::_submit);
    on(&TranfersAgentBloc::_reset);
}

QCoro::Task<> TranfersAgentBloc::_submit(TranfersAgentSubmitEvent event) {
    co_await submit(std::move(event));
}

QCoro::Task<std::optional<TranfersAgent>> TranfersAgentBloc::submit(
    TranfersAgentSubmitEvent event) {
    const QPointer<TranfersAgentBloc> alive(this);
    const auto session = _session.current(this);
    if (!event.request) event.request = nextRequest();
    emit(TranfersAgentLoading{event.request});
    try {
        TranfersAgent answer = co_await _repository.submitTranfersAgent(
            event.idCampaign, std::move(event.idsPhonestock), std::move(event.noteTransfer),
            event.userId);
        if (!alive || !session) co_return std::nullopt;
        emit(TranfersAgentLoaded{event.request, answer});
        co_return answer;
    } catch (...) {
        if (!alive || !session) co_return std::nullopt;
        emit(TranfersAgentError{event.request, core::failureText(std::current_exception())});
    }
    co_return std::nullopt;
}

void TranfersAgentBloc::_reset(ResetTranfersAgent) {
    _session.invalidate();
    emit(TranfersAgentInitial{});
}

}  // namespace dashboard

#include "moc_tranfers_agent_bloc.cpp"
