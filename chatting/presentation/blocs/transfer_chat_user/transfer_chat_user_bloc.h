#pragma once

#include <optional>
#include <variant>

#include "chatting/data/models/transfer_list/transfer_list_user.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "core/data/remote/app_failure.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace chatting {

struct TransferListUserInitial {
    bool operator==(const TransferListUserInitial&) const = default;
};
struct TransferListUserLoading {
    bool operator==(const TransferListUserLoading&) const = default;
};
struct TransferListUserLoaded {
    TransferListUser transferListUser;
    qint64 currentPage = 0;
    bool hasReachedMax = false;
    bool isLoadingMore = false;
    // The search text of the list on display (none: unfiltered).
    std::optional<QString> keyword;
    bool operator==(const TransferListUserLoaded&) const = default;
};
struct TransferListUserError {
    core::AppFailure error;
    bool operator==(const TransferListUserError&) const = default;
};
using TransferChatUserState = std::variant<TransferListUserInitial, TransferListUserLoading,
                                           TransferListUserLoaded, TransferListUserError>;

// Page 1 (or less) loads the list anew without a keyword; a later page continues
// the list on display.
struct GetTransferListUserEvent {
    qint64 page = 1;
    bool operator==(const GetTransferListUserEvent&) const = default;
};
struct SearchByNameEvent {
    QString keyword;
    qint64 page = 1;
    bool operator==(const SearchByNameEvent&) const = default;
};
// Sign-out.
struct ResetTransferListUserEvent {
    bool operator==(const ResetTransferListUserEvent&) const = default;
};
using TransferChatUserEvent =
    std::variant<GetTransferListUserEvent, SearchByNameEvent, ResetTransferListUserEvent>;

// The staff a customer conversation can be transferred to, paged until an
// answer has no `meta.next`, with a search by name. Persisted as
// "TransferChatUserBloc" (only a loaded list; a reset writes an empty entry).
class TransferChatUserBloc
    : public foundation::PersistedBloc<TransferChatUserBloc, TransferChatUserEvent,
                                       TransferChatUserState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "TransferChatUserBloc";

    explicit TransferChatUserBloc(SocialChatRepository& repository, QObject* parent = nullptr);

    const std::optional<QString>& keyword() const { return _keyword; }

    static std::optional<TransferChatUserState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const TransferChatUserState& state);

  private:
    QCoro::Task<> _getListUser(GetTransferListUserEvent event);
    QCoro::Task<> _loadMore(qint64 page);
    QCoro::Task<> _searchByName(SearchByNameEvent event);
    QCoro::Task<> _firstPage(std::optional<QString> keyword);
    void _reset(ResetTransferListUserEvent event);

    SocialChatRepository& _repository;
    std::optional<QString> _keyword;
    foundation::Generation _session;
    // A first page or search supersedes every load before it.
    foundation::Generation _loads;
};

}  // namespace chatting
