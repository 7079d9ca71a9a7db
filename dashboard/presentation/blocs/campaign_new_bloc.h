#pragma once

#include <QDateTime>
#include <memory>
#include <variant>
#include <vector>

#include "core/services/connectivity.h"
#include "dashboard/data/models/campaign_new.h"
#include "dashboard/domain/repositories/campaign_new_repository.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// Every state carries the feed, whether a read feed turned out empty, and when it was made
// (so a refetch with the same list still reaches the carousel).
struct CampaignNewData {
    std::vector<CampaignNew> campaigns;
    bool isEmpty = false;
    QDateTime fetchedAt = QDateTime::currentDateTime();
    bool operator==(const CampaignNewData&) const = default;
};
struct CampaignNewInitial : CampaignNewData {
    bool operator==(const CampaignNewInitial&) const = default;
};
struct CampaignNewLoading : CampaignNewData {
    bool operator==(const CampaignNewLoading&) const = default;
};
struct CampaignNewLoaded : CampaignNewData {
    bool operator==(const CampaignNewLoaded&) const = default;
};
struct CampaignNewError : CampaignNewData {
    QString message;
    bool operator==(const CampaignNewError&) const = default;
};

using CampaignNewState =
    std::variant<CampaignNewInitial, CampaignNewLoading, CampaignNewLoaded, CampaignNewError>;

const CampaignNewData& campaignNewData(const CampaignNewState& state);

// A full fetch: loading, then the feed (offline: the stored copy).
struct FetchCampaignsNew {
    bool operator==(const FetchCampaignsNew&) const = default;
};
// A silent refetch after a live event or an approval: no loading state.
struct FetchCampaignsFormMqtt {
    bool operator==(const FetchCampaignsFormMqtt&) const = default;
};
// Sign-out: the feed and its stored copy go; answers still running are dropped.
struct ResetCampaignsNew {
    bool operator==(const ResetCampaignsNew&) const = default;
};

using CampaignNewEvent = std::variant<FetchCampaignsNew, FetchCampaignsFormMqtt, ResetCampaignsNew>;

// The agent's outbound campaign feed. No state is kept between runs; the last feed read
// is kept as JSON text in the preference "campaigns" for starts without a network.
class CampaignNewBloc : public foundation::Bloc<CampaignNewEvent, CampaignNewState> {
    Q_OBJECT

  public:
    static constexpr const char* kStoredKey = "campaigns";

    explicit CampaignNewBloc(
        CampaignNewRepository& repository,
        std::shared_ptr<core::Connectivity> connectivity = core::Connectivity::registeredOrSystem(),
        QObject* parent = nullptr);

    const CampaignNewData& data() const { return campaignNewData(state()); }

  private:
    QCoro::Task<> _onFetch(FetchCampaignsNew event);
    QCoro::Task<> _onFetchFromMqtt(FetchCampaignsFormMqtt event);
    void _onReset(ResetCampaignsNew event);

    CampaignNewRepository& _repository;
    std::shared_ptr<core::Connectivity> _connectivity;
};

}  // namespace dashboard
