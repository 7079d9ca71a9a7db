#pragma once

#include <optional>

#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/blocs/common/chat_rows.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_event.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_state.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"
#include "foundation/bloc/stored_list.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace chatting {

// The staff chat list: paged from the server, searched there and among the
// loaded rows, kept current by sent, read and pushed chats, with the last
// messages of each opened chat and the people a new chat can take. Persisted as
// "InternalChatBloc" after every change.
//
// Rows are listed once per chat id: a page that repeats a row already shown
// (the list moved on the server, or a live update put the chat first) adds only
// what is new. A reset (sign-out) drops the answers of requests sent before it.
// Where the staff chat list keeps its two paged lists.
struct InternalChatList : ChatListLane<core::ChatInfo, InternalChatData> {
    using Initial = InternalChatInitial;
    using Loading = InternalChatLoading;
    using Loaded = InternalChatLoaded;
    using Refreshing = InternalChatRefreshing;
    using Error = InternalChatError;
    using SearchLoading = SearchInternalChatLoading;
    using SearchLoaded = SearchInternalChatLoaded;
    using SearchError = SearchInternalChatError;
};

class InternalChatBloc;
using InternalChatPagedList = user_interface::PagedListBloc<
    InternalChatBloc, InternalChatList,
    foundation::PersistedBloc<InternalChatBloc, InternalChatEvent, InternalChatState>>;

class InternalChatBloc : public InternalChatPagedList {
    Q_OBJECT
    friend InternalChatPagedList;

  public:
    static constexpr std::string_view kTypeName = "InternalChatBloc";
    // Thousands of rows: the entry is made and written off the UI thread, and
    // only for states that settle the list (no page on its way, no failure).
    // Its entry is kept as text: a restore reads it on a worker and shows the first
    // rows while the others are read, a write makes the text of the rows it did not
    // write last time only.
    static constexpr bool kRestoreInBackground = true;
    static constexpr bool kWriteInBackground = true;
    static bool isSettled(const InternalChatState& state);

    explicit InternalChatBloc(InternalChatRepository& repository, QObject* parent = nullptr);

    const InternalChatData& data() const { return listData(); }
    // The unread sum the tab badge shows (while the list is loaded).
    int unreadSum() const;

    static std::optional<InternalChatState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const InternalChatState& state);

    struct EntryWriter {
        foundation::StoredListWriter<foundation::ChunkedList<core::ChatInfo>,
                                     &InternalChatList::keyOf>
            list;
    };
    static foundation::PersistedStateStore::Text toJsonText(const InternalChatState& state,
                                                            EntryWriter& writer);
    static void seedEntryWriter(EntryWriter& writer, const InternalChatState& restored,
                                foundation::json_file::TextMark text) {
        writer.list.seed(internalChatData(restored).chatList, text);
    }
    static std::optional<InternalChatState> fromJsonText(
        std::string_view text, const std::function<void(InternalChatState)>& head);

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
    QCoro::Task<> _live(LiveInternalChatEvent event);

    // The request of a page of the list (a search when `keyword` is set); a next
    // page also brings the people a new chat can take.
    QCoro::Task<core::MetaListResponse<core::ChatInfo>> _fetchPage(int page, QString keyword,
                                                                   user_interface::PageRoad road);
    void _onPage(InternalChatData& next, const core::MetaListResponse<core::ChatInfo>& answer,
                 user_interface::PageRoad road);

    template <class S>
    S _next() const {
        return _with<S>();
    }
    // What a state says of its change stands in that state only.
    static void _dropTransient(InternalChatData& data) { data.lastPutFirst = {}; }
    void _logDropped(const char* what, const QString& why) const;
    // The state of a stored entry: its list, and its other members in `entry`.
    static InternalChatLoaded _stored(const boost::json::object& entry,
                                      std::vector<core::ChatInfo> rows);

    InternalChatRepository& _repository;
    std::vector<core::ChatUserSuggested> _fetchedUsers;
};

}  // namespace chatting
