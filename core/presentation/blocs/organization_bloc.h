#pragma once

#include <variant>

#include "core/data/organization/organization_model.h"
#include "core/domain/repositories/organization_repository.h"
#include "foundation/bloc/persisted_bloc.h"

namespace core {

struct OrganizationInitial {
    OrganizationModel organization;
    bool operator==(const OrganizationInitial&) const = default;
};
struct OrganizationLoading {
    OrganizationModel organization;
    bool operator==(const OrganizationLoading&) const = default;
};
struct OrganizationLoaded {
    OrganizationModel organization;
    bool operator==(const OrganizationLoaded&) const = default;
};
struct OrganizationError {
    OrganizationModel organization;
    QString error;
    bool operator==(const OrganizationError&) const = default;
};

using OrganizationState =
    std::variant<OrganizationInitial, OrganizationLoading, OrganizationLoaded, OrganizationError>;

struct FetchOrganization {
    bool operator==(const FetchOrganization&) const = default;
};

// Sign-out: the list and its stored entry go, a fetch still on its way is dropped (the
// next account may work for another firm or server).
struct ResetOrganization {
    bool operator==(const ResetOrganization&) const = default;
};

using OrganizationEvent = std::variant<FetchOrganization, ResetOrganization>;

// The client firm's organisations (the brands of the order lookup). Loading keeps the
// list held so far; a failure leaves an empty list with the failure's text. The last
// list fetched is kept as "OrganizationBloc" and restored by every new holder.
class OrganizationBloc
    : public foundation::PersistedBloc<OrganizationBloc, OrganizationEvent, OrganizationState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "OrganizationBloc";

    explicit OrganizationBloc(OrganizationRepository& repository, QObject* parent = nullptr);

    const OrganizationModel& organization() const;

    static std::optional<OrganizationState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const OrganizationState& state);

  private:
    QCoro::Task<> _onFetch(FetchOrganization event);
    void _onReset(ResetOrganization event);

    OrganizationRepository& _repository;
    quint64 _fetches = 0;
};

}  // namespace core
