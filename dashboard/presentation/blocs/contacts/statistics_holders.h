#pragma once

#include <QString>
#include <memory>
#include <variant>

#include "core/services/connectivity.h"
#include "dashboard/data/models/contacts/detail_stats.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

// The state of a statistics holder over its answer `Model`.
template <class Model>
struct StatisticsState {
    enum class Kind { Initial, Loading, Loaded, Error };
    Kind kind = Kind::Initial;
    Model model;
    QString message;  // Error only
    bool operator==(const StatisticsState&) const = default;
    bool is(Kind k) const { return kind == k; }
};
struct FetchStatistics {
    bool operator==(const FetchStatistics&) const = default;
};
struct ResetStatistics {
    bool operator==(const ResetStatistics&) const = default;
};
using StatisticsEvent = std::variant<FetchStatistics, ResetStatistics>;

using DetailCallState = StatisticsState<DetailCallModel>;
using DetailChatState = StatisticsState<DetailChatModel>;
using FetchDetailCall = FetchStatistics;
using FetchDetailChat = FetchStatistics;

// Call statistics: online there is no endpoint to ask yet (an error state); offline the
// preference "detailCall" is read. Only a loaded state is stored, as "DetailCallBloc".
class DetailCallBloc
    : public foundation::PersistedBloc<DetailCallBloc, StatisticsEvent, DetailCallState> {
    Q_OBJECT
  public:
    static constexpr std::string_view kTypeName = "DetailCallBloc";
    static constexpr const char* kStoredKey = "detailCall";
    static constexpr const char* kEntryKey = "customer_detail";
    explicit DetailCallBloc(
        DetailCallRepository& repository,
        std::shared_ptr<core::Connectivity> connectivity = core::Connectivity::registeredOrSystem(),
        QObject* parent = nullptr);
    static std::optional<DetailCallState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const DetailCallState& state);

  private:
    QCoro::Task<> _fetch(FetchStatistics event);
    void _reset(ResetStatistics event);
    std::shared_ptr<core::Connectivity> _connectivity;
    foundation::Generation _loads;
};

// Chat statistics, likewise over "detailChat", stored as "DetailChatBloc".
class DetailChatBloc
    : public foundation::PersistedBloc<DetailChatBloc, StatisticsEvent, DetailChatState> {
    Q_OBJECT
  public:
    static constexpr std::string_view kTypeName = "DetailChatBloc";
    static constexpr const char* kStoredKey = "detailChat";
    static constexpr const char* kEntryKey = "detail_chat";
    explicit DetailChatBloc(
        DetailChatRepository& repository,
        std::shared_ptr<core::Connectivity> connectivity = core::Connectivity::registeredOrSystem(),
        QObject* parent = nullptr);
    static std::optional<DetailChatState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const DetailChatState& state);

  private:
    QCoro::Task<> _fetch(FetchStatistics event);
    void _reset(ResetStatistics event);
    std::shared_ptr<core::Connectivity> _connectivity;
    foundation::Generation _loads;
};

}  // namespace dashboard
