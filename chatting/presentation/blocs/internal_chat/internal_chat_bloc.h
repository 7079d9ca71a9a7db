#pragma once

#include <optional>

#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_event.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_state.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace chatting {

// The staff chat list: paged from the server, searched there and among the
// loaded rows, kept current by sent, read and pushed chats, with the last
// messages of each opened chat and the people a new chat can take. Persisted as
// "InternalChatBloc" after every change.
//
// Rows are listed once per chat id: a page that repeats a row already shown
// (the list moved on the server, or a live update put the chat first) adds only
// what is new. A reset (sign-out) drops the answers of requests sent before it.
class InternalChatBloc
    : public foundation::PersistedBloc<InternalChatBloc, InternalChatEvent, InternalChatState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "InternalChatBloc";

    explicit InternalChatBloc(InternalChatRepository& repository, QObject* parent = nullptr);

    const InternalChatData& data() const { return internalChatData(state()); }
    // The unread sum the tab badge shows (while the list is loaded).
    int unreadSum() const;

    static std::optional<InternalChatState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const InternalChatState& state);

  private:
    QCoro::Task<> _getInternalChat(GetInternalChatEvent event);
    QCoro::Task<> _refreshInternalChat(RefreshInternalChatEvent event);
    QCoro::Task<> _searchInternalChat(SearchInternalChatEvent event);
    void _localSearchInternalChat(LocalSearchInternalChatEvent event);
    QCoro::Task<> _refreshInternalChatWithId(RefreshInternalChatWithIdEvent event);
    void _refreshInternalChatWithDetail(RefreshInternalChatWithChatDetailEvent event);
    void _refreshInternalChatWithInfo(RefreshInternalChatWithChatInfoEvent event);
    void _updateInternalChatDetail(UpdateInternalChatDetail event);
    void _read(ReadInternalChatEvent event);
    void _updateUnreadChat(ReadMessage event);
    QCoro::Task<> _directChat(DirectChatEvent event);
    QCoro::Task<> _createNewChat(CreateNewChatEvent event);
    void _reset(ResetInternalChatEvent event);

    template <class S>
    S _next() const {
        S s;
        static_cast<InternalChatData&>(s) = data();
        return s;
    }
    void _logDropped(const char* what, const QString& why) const;

    InternalChatRepository& _repository;
    foundation::Generation _session;
    // Moved on when a refresh replaces the rows: a page asked for before it is dropped.
    foundation::Generation _pages;
    // Moved on when the search is cleared: a search page asked for before it is dropped.
    foundation::Generation _searches;
};

}  // namespace chatting
