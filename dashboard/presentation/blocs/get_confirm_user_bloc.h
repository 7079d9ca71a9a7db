/*
 * Holds the approval requests as a variant of states that each carry a list, so a reader gets an
 * answer whichever state is current. A fetch moves the state through loading to loaded or error,
 * and a reset returns it to initial. The stored form is narrower than the variant, as a restore
 * yields a loaded state or nothing.
 */
#pragma once

#include <variant>

#include "dashboard/data/models/confirm_user.h"
#include "dashboard/domain/repositories/campaign_new_repository.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

struct GetConfirmUserInitial {
    ConfirmUserList customerDetail;
    bool operator==(const GetConfirmUserInitial&) const = default;
};
// Carries the rows of the state before it, so requests() does not go empty during a fetch.
struct GetConfirmUserLoading {
    ConfirmUserList customerDetail;
    bool operator==(const GetConfirmUserLoading&) const = default;
};
struct GetConfirmUserLoaded {
    ConfirmUserList customerDetail;
    bool operator==(const GetConfirmUserLoaded&) const = default;
};
// A failed fetch leaves the list empty and puts the failure's text in `message`.
struct GetConfirmUserError {
    ConfirmUserList customerDetail;
    QString message;
    bool operator==(const GetConfirmUserError&) const = default;
};

using GetConfirmUserState = std::variant<GetConfirmUserInitial, GetConfirmUserLoading,
                                         GetConfirmUserLoaded, GetConfirmUserError>;

struct FetchConfirmUserList {
    bool operator==(const FetchConfirmUserList&) const = default;
};
// Sign-out: the requests (and their stored entry) belong to the agent who leaves.
struct ResetConfirmUserList {
    bool operator==(const ResetConfirmUserList&) const = default;
};

using GetConfirmUserEvent = std::variant<FetchConfirmUserList, ResetConfirmUserList>;

// The exception requests awaiting the agent's approval, persisted as
// "GetConfirmUserBloc" (loaded states only).
class GetConfirmUserBloc : public foundation::PersistedBloc<GetConfirmUserBloc, GetConfirmUserEvent,
                                                            GetConfirmUserState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "GetConfirmUserBloc";

    explicit GetConfirmUserBloc(ConfirmUserRepository& repository, QObject* parent = nullptr);

    // Refers into the current state: copy the list if it is needed past the next emit.
    const ConfirmUserList& requests() const;
    // True when a request of the campaign `id` awaits approval.
    bool hasRequestFor(qint64 campaignId) const;

    static std::optional<GetConfirmUserState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const GetConfirmUserState& state);

  private:
    QCoro::Task<> _onFetch(FetchConfirmUserList event);
    void _onReset(ResetConfirmUserList event);

    // Not owned, so it must outlive the bloc and a fetch still waiting on it.
    ConfirmUserRepository& _repository;
};

}  // namespace dashboard
