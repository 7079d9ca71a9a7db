#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "dashboard/data/models/user_store.h"
#include "dashboard/domain/repositories/campaign_repositories.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// The hand-over of campaign contacts to another agent (nothing stored). Each state names
// the submission it answers (`request`), so a page reacts only to its own.
struct TranfersAgentInitial {
    bool operator==(const TranfersAgentInitial&) const = default;
};
struct TranfersAgentLoading {
    quint64 request = 0;
    bool operator==(const TranfersAgentLoading&) const = default;
};
// The backend answered (`success` may still be false).
struct TranfersAgentLoaded {
    quint64 request = 0;
    TranfersAgent answer;
    bool operator==(const TranfersAgentLoaded&) const = default;
};
// No answer came.
struct TranfersAgentError {
    quint64 request = 0;
    QString errorMessage;
    bool operator==(const TranfersAgentError&) const = default;
};
using TranfersAgentState = std::variant<TranfersAgentInitial, TranfersAgentLoading,
                                        TranfersAgentLoaded, TranfersAgentError>;

struct TranfersAgentSubmitEvent {
    quint64 request = 0;
    qint64 idCampaign = 0;
    std::vector<qint64> idsPhonestock;
    QString noteTransfer;
    qint64 userId = 0;
    bool operator==(const TranfersAgentSubmitEvent&) const = default;
};
// Sign-out: an answer still on its way is dropped.
struct ResetTranfersAgent {
    bool operator==(const ResetTranfersAgent&) const = default;
};
using TranfersAgentEvent = std::variant<TranfersAgentSubmitEvent, ResetTranfersAgent>;

class TranfersAgentBloc : public foundation::Bloc<TranfersAgentEvent, TranfersAgentState> {
    Q_OBJECT
  public:
    explicit TranfersAgentBloc(UserStoreRepository& repository, QObject* parent = nullptr);

    // A number for a new submission, never given before.
    quint64 nextRequest() { return ++_lastRequest; }
    // Submits as the event does and hands back the backend's answer (none when no answer
    // came, or it came after a sign-out).
    QCoro::Task<std::optional<TranfersAgent>> submit(TranfersAgentSubmitEvent event);

  private:
    QCoro::Task<> _submit(TranfersAgentSubmitEvent event);
    void _reset(ResetTranfersAgent event);

    UserStoreRepository& _repository;
    foundation::Generation _session;
    quint64 _lastRequest = 0;
};

}  // namespace dashboard
