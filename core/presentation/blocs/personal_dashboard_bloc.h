#pragma once

#include <memory>
#include <variant>

#include "core/data/personal_dashboard/personal_dashboard.h"
#include "core/domain/repositories/personal_dashboard_repository.h"
#include "core/services/connectivity.h"
#include "foundation/bloc/persisted_bloc.h"

namespace core {

struct PersonalDashboardInitial {
    PersonalDashboard personalDashboard;
    bool operator==(const PersonalDashboardInitial&) const = default;
};
struct PersonalDashboardLoading {
    PersonalDashboard personalDashboard;
    bool operator==(const PersonalDashboardLoading&) const = default;
};
struct PersonalDashboardLoaded {
    PersonalDashboard personalDashboard;
    bool operator==(const PersonalDashboardLoaded&) const = default;
};
struct PersonalDashboardError {
    PersonalDashboard personalDashboard;
    QString error;
    bool operator==(const PersonalDashboardError&) const = default;
};

using PersonalDashboardState = std::variant<PersonalDashboardInitial, PersonalDashboardLoading,
                                            PersonalDashboardLoaded, PersonalDashboardError>;

struct FetchPersonalDashboard {
    bool operator==(const FetchPersonalDashboard&) const = default;
};

// Sign-out: the next agent sees none of this agent's panels, stored or shown.
struct ResetPersonalDashboard {
    bool operator==(const ResetPersonalDashboard&) const = default;
};

using PersonalDashboardEvent = std::variant<FetchPersonalDashboard, ResetPersonalDashboard>;

// Which panels the dashboard home shows, persisted as "PersonalDashboardBloc"
// (loaded states only). The last configuration fetched is also kept in the
// preference "perDashboard", which serves when there is no connection.
class PersonalDashboardBloc
    : public foundation::PersistedBloc<PersonalDashboardBloc, PersonalDashboardEvent,
                                       PersonalDashboardState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "PersonalDashboardBloc";

    explicit PersonalDashboardBloc(
        PersonalDashboardRepository& repository,
        std::shared_ptr<Connectivity> connectivity = Connectivity::system(),
        QObject* parent = nullptr);

    const PersonalDashboard& personalDashboard() const;

    static std::optional<PersonalDashboardState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const PersonalDashboardState& state);

  private:
    QCoro::Task<> _onFetch(FetchPersonalDashboard event);
    void _onReset(ResetPersonalDashboard event);

    PersonalDashboardRepository& _repository;
    std::shared_ptr<Connectivity> _connectivity;
};

}  // namespace core
