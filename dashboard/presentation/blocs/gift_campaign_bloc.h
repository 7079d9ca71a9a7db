/*
 * Declares the states, events and persisted holders for the promotion campaign list and for a
 * single campaign. Both state families derive from one data struct, which lets the same code read
 * the model from whichever state is current. Each family still has its own types, so the two
 * variants cannot be mixed up, and each holder stores its entry under its own type name.
 */
#pragma once

#include <variant>

#include "dashboard/domain/repositories/campaign_repositories.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

// The promotion campaigns: data only, no screen reads them yet.
struct GiftCampaignStateData {
    GiftCampaignModel model;
    // Neither bloc sets this or stores it, so the states they build keep the value true.
    bool hasReachedMax = true;
    bool operator==(const GiftCampaignStateData&) const = default;
};

// The derived types add no data, but a variant also compares which alternative it holds: loading
// and loaded states with equal models are still different states.
struct GiftCampaignInitial : GiftCampaignStateData {
    bool operator==(const GiftCampaignInitial&) const = default;
};
struct GiftCampaignLoading : GiftCampaignStateData {
    bool operator==(const GiftCampaignLoading&) const = default;
};
struct GiftCampaignLoaded : GiftCampaignStateData {
    bool operator==(const GiftCampaignLoaded&) const = default;
};
// Keeps the model held when the fetch failed, so a failure does not empty what is shown.
struct GiftCampaignError : GiftCampaignStateData {
    QString message;
    bool operator==(const GiftCampaignError&) const = default;
};
using GiftCampaignState =
    std::variant<GiftCampaignInitial, GiftCampaignLoading, GiftCampaignLoaded, GiftCampaignError>;

struct FetchGiftCampaign {
    bool operator==(const FetchGiftCampaign&) const = default;
};
struct ResetGiftCampaign {
    bool operator==(const ResetGiftCampaign&) const = default;
};
using GiftCampaignEvent = std::variant<FetchGiftCampaign, ResetGiftCampaign>;

// The list of promotion campaigns, kept as "GiftCampaignBloc" (the loaded state only).
class GiftCampaignBloc
    : public foundation::PersistedBloc<GiftCampaignBloc, GiftCampaignEvent, GiftCampaignState> {
    Q_OBJECT

  public:
    // Names the stored entry; after a change here, an entry kept under the old name would no
    // longer be found.
    static constexpr std::string_view kTypeName = "GiftCampaignBloc";

    explicit GiftCampaignBloc(GiftCampaignRepository& repository, QObject* parent = nullptr);
    // Refers into the current state, so the reference must not be held across an emit or an await.
    const GiftCampaignModel& model() const;

    // Gives a loaded state or nullopt, whatever else the entry holds beside the model.
    static std::optional<GiftCampaignState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const GiftCampaignState& state);

  private:
    QCoro::Task<> _onFetch(FetchGiftCampaign event);
    void _onReset(ResetGiftCampaign event);

    // Not owned: it must outlive the bloc, including a fetch that is still waiting.
    GiftCampaignRepository& _repository;
};

struct GiftCampaignIdInitial : GiftCampaignStateData {
    bool operator==(const GiftCampaignIdInitial&) const = default;
};
struct GiftCampaignIdLoading : GiftCampaignStateData {
    bool operator==(const GiftCampaignIdLoading&) const = default;
};
// The one state fromJson restores for this bloc.
struct GiftCampaignIdLoaded : GiftCampaignStateData {
    bool operator==(const GiftCampaignIdLoaded&) const = default;
};
struct GiftCampaignIdError : GiftCampaignStateData {
    QString message;
    bool operator==(const GiftCampaignIdError&) const = default;
};
using GiftCampaignIdState = std::variant<GiftCampaignIdInitial, GiftCampaignIdLoading,
                                         GiftCampaignIdLoaded, GiftCampaignIdError>;

// The fetch of one promotion campaign: nothing asks for it yet, so it does nothing.
struct FetchGiftCampaignId {
    qint64 id = 0;
    bool operator==(const FetchGiftCampaignId&) const = default;
};
struct ResetGiftCampaignId {
    bool operator==(const ResetGiftCampaignId&) const = default;
};
using GiftCampaignIdEvent = std::variant<FetchGiftCampaignId, ResetGiftCampaignId>;

// One promotion campaign, kept as "GiftCampaignIdBloc" (the loaded state only).
class GiftCampaignIdBloc : public foundation::PersistedBloc<GiftCampaignIdBloc, GiftCampaignIdEvent,
                                                            GiftCampaignIdState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "GiftCampaignIdBloc";

    explicit GiftCampaignIdBloc(GiftCampaignRepository& repository, QObject* parent = nullptr);

    static std::optional<GiftCampaignIdState> fromJson(const boost::json::value& json);
    // Null under the key for the initial state, the model for the loaded one, and nullopt for
    // loading and error.
    static std::optional<boost::json::value> toJson(const GiftCampaignIdState& state);

  private:
    void _onFetch(FetchGiftCampaignId event);
    void _onReset(ResetGiftCampaignId event);

    GiftCampaignRepository& _repository;
};

}  // namespace dashboard
