#pragma once

#include <optional>
#include <variant>

#include "dashboard/domain/repositories/campaign_repositories.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

// ------------------------------------------------------------------ a campaign's stores

// Every state names the campaign whose stores it holds (none before the first fetch;
// a loading state still holds and names the stores of before), so a screen never takes
// another campaign's stores for its own.
struct CampaignStoreData {
    CampaignStore campaignStore;
    std::optional<qint64> campaignId;
    bool operator==(const CampaignStoreData&) const = default;
};
struct CampaignStoreInitial : CampaignStoreData {
    bool operator==(const CampaignStoreInitial&) const = default;
};
struct CampaignStoreLoading : CampaignStoreData {
    bool operator==(const CampaignStoreLoading&) const = default;
};
struct CampaignStoreLoaded : CampaignStoreData {
    bool operator==(const CampaignStoreLoaded&) const = default;
};
struct CampaignStoreError : CampaignStoreData {
    QString message;
    bool operator==(const CampaignStoreError&) const = default;
};
using CampaignStoreState = std::variant<CampaignStoreInitial, CampaignStoreLoading,
                                        CampaignStoreLoaded, CampaignStoreError>;

struct FetchCampaignStore {
    qint64 campaignId = 0;
    bool operator==(const FetchCampaignStore&) const = default;
};
struct ResetCampaignStore {
    bool operator==(const ResetCampaignStore&) const = default;
};
using CampaignStoreEvent = std::variant<FetchCampaignStore, ResetCampaignStore>;

// The stores of the campaign asked for last, shared by the approval and the transfer of
// contacts. A fetch supersedes the ones before it: their late answers are dropped.
class CampaignStoreBloc : public foundation::Bloc<CampaignStoreEvent, CampaignStoreState> {
    Q_OBJECT

  public:
    explicit CampaignStoreBloc(CampaignStoreRepository& repository, QObject* parent = nullptr);
    const CampaignStoreData& data() const;

  private:
    QCoro::Task<> _onFetch(FetchCampaignStore event);
    void _onReset(ResetCampaignStore event);

    CampaignStoreRepository& _repository;
    foundation::Generation _loads;
};

// ------------------------------------------------------------------ all stores

struct ListStoreInitial {
    ListStoreModel listStore;
    bool operator==(const ListStoreInitial&) const = default;
};
struct ListStoreLoading {
    ListStoreModel listStore;
    bool operator==(const ListStoreLoading&) const = default;
};
struct ListStoreLoaded {
    ListStoreModel listStore;
    bool operator==(const ListStoreLoaded&) const = default;
};
struct ListStoreError {
    ListStoreModel listStore;
    QString message;
    bool operator==(const ListStoreError&) const = default;
};
using ListStoreState =
    std::variant<ListStoreInitial, ListStoreLoading, ListStoreLoaded, ListStoreError>;

struct FetchStores {
    bool operator==(const FetchStores&) const = default;
};
struct ResetStores {
    bool operator==(const ResetStores&) const = default;
};
using ListStoreEvent = std::variant<FetchStores, ResetStores>;

class ListStoreBloc : public foundation::Bloc<ListStoreEvent, ListStoreState> {
    Q_OBJECT

  public:
    explicit ListStoreBloc(ListStoreRepository& repository, QObject* parent = nullptr);
    const ListStoreModel& stores() const;

  private:
    QCoro::Task<> _onFetch(FetchStores event);
    void _onReset(ResetStores event);

    ListStoreRepository& _repository;
    foundation::Generation _loads;
};

// ------------------------------------------------------------------ a store's employees

// Every state names the store whose employees it holds (none when restored or before
// the first fetch).
struct UserStoreData {
    UserStore orderStore;
    std::optional<qint64> storeId;
    bool operator==(const UserStoreData&) const = default;
};
struct UserStoreInitial : UserStoreData {
    bool operator==(const UserStoreInitial&) const = default;
};
struct UserStoreLoading : UserStoreData {
    bool operator==(const UserStoreLoading&) const = default;
};
struct UserStoreLoaded : UserStoreData {
    bool operator==(const UserStoreLoaded&) const = default;
};
struct UserStoreError : UserStoreData {
    QString message;
    bool operator==(const UserStoreError&) const = default;
};
using UserStoreState =
    std::variant<UserStoreInitial, UserStoreLoading, UserStoreLoaded, UserStoreError>;

struct FetchUserStore {
    qint64 storeId = 0;
    bool operator==(const FetchUserStore&) const = default;
};
// Sign-out: the employees (and their stored entry) belong to the agent who leaves.
struct ResetUserStore {
    bool operator==(const ResetUserStore&) const = default;
};
using UserStoreEvent = std::variant<FetchUserStore, ResetUserStore>;

// The employees of the store asked for last, kept as "UserStoreBloc" (the loaded state
// only). A fetch supersedes the ones before it, so the list never names the employees
// of a store chosen earlier.
class UserStoreBloc
    : public foundation::PersistedBloc<UserStoreBloc, UserStoreEvent, UserStoreState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "UserStoreBloc";

    explicit UserStoreBloc(UserStoreRepository& repository, QObject* parent = nullptr);
    const UserStoreData& data() const;

    static std::optional<UserStoreState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const UserStoreState& state);

  private:
    QCoro::Task<> _onFetch(FetchUserStore event);
    void _onReset(ResetUserStore event);

    UserStoreRepository& _repository;
    foundation::Generation _loads;
};

}  // namespace dashboard
