/*
 * Declares the states, events and bloc behind the choice of a group to transfer to. Events come in
 * as one variant and states go out as another, so a view can tell from the active alternative
 * whether to show progress, a list or a failure. The keyword lives both in the loaded state, where
 * it belongs to that list, and in the bloc, where it belongs to the latest request.
 */
#pragma once

#include <optional>
#include <variant>

#include "chatting/data/models/transfer_list/transfer_list_group.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "core/data/remote/app_failure.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace chatting {

struct TransferListGroupInitial {
    bool operator==(const TransferListGroupInitial&) const = default;
};
struct TransferListGroupLoading {
    bool operator==(const TransferListGroupLoading&) const = default;
};
struct TransferListGroupLoaded {
    TransferListGroup transferListGroup;
    // The search text this list answers; nullopt is the unfiltered list, which differs from a
    // search for an empty string.
    std::optional<QString> keyword;
    bool operator==(const TransferListGroupLoaded&) const = default;
};
struct TransferListGroupError {
    core::AppFailure error;
    bool operator==(const TransferListGroupError&) const = default;
};
using TransferChatGroupState = std::variant<TransferListGroupInitial, TransferListGroupLoading,
                                            TransferListGroupLoaded, TransferListGroupError>;

struct GetTransferListGroupEvent {
    bool operator==(const GetTransferListGroupEvent&) const = default;
};
struct SearchByGroupNameEvent {
    QString keyword;
    bool operator==(const SearchByGroupNameEvent&) const = default;
};
// Sign-out.
struct ResetTransferListGroupEvent {
    bool operator==(const ResetTransferListGroupEvent&) const = default;
};
using TransferChatGroupEvent =
    std::variant<GetTransferListGroupEvent, SearchByGroupNameEvent, ResetTransferListGroupEvent>;

// The groups a customer conversation can be transferred to, with a search by
// name. Persisted as "TransferChatGroupBloc" (only a loaded list; a reset
// writes an empty entry). The load answered last decides the list.
class TransferChatGroupBloc
    : public foundation::PersistedBloc<TransferChatGroupBloc, TransferChatGroupEvent,
                                       TransferChatGroupState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "TransferChatGroupBloc";

    explicit TransferChatGroupBloc(SocialChatRepository& repository, QObject* parent = nullptr);

    // Names the latest request from its start, so it can be ahead of the list on display and stays
    // set when that request fails.
    const std::optional<QString>& keyword() const { return _keyword; }

    static std::optional<TransferChatGroupState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const TransferChatGroupState& state);

  private:
    QCoro::Task<> _getListGroup(GetTransferListGroupEvent event);
    QCoro::Task<> _searchByGroupName(SearchByGroupNameEvent event);
    // Shared by both load handlers; takes the keyword by value so that it outlives the suspension.
    QCoro::Task<> _load(std::optional<QString> keyword);
    void _reset(ResetTransferListGroupEvent event);

    SocialChatRepository& _repository;
    std::optional<QString> _keyword;
    // Marks the span between two resets; a load keeps a token of it and drops its result once a
    // reset has ended that span.
    foundation::Generation _session;
};

}  // namespace chatting
