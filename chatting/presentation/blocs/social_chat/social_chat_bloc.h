#pragma once

#include <optional>

#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/common/chat_rows.h"
#include "chatting/presentation/blocs/social_chat/social_chat_event.h"
#include "chatting/presentation/blocs/social_chat/social_chat_state.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"
#include "foundation/bloc/stored_list.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace chatting {

// The customer conversation list: pages under the chosen filters (group, form,
// type, unread, not replied), the server and the local search, the live updates
// of single rows and the case actions (block, create or link a customer,
// transfer). Persisted as "SocialChatBloc" after every change; the filters
// themselves are not kept.
//
// Rows are listed once per conversation id. A filter change or a reset drops
// the answers of page loads sent before it, so a page of the old filters never
// lands in the new list.
// Where the customer conversation list keeps its two paged lists.
struct SocialChatList : ChatListLane<ConversationInfo, SocialChatData> {
    using Initial = SocialChatInitial;
    using Loading = SocialChatLoading;
    using Loaded = SocialChatLoaded;
    using Refreshing = SocialChatRefreshing;
    using Error = SocialChatError;
    using SearchLoading = SearchSocialChatLoading;
    using SearchLoaded = SearchSocialChatLoaded;
    using SearchError = SearchSocialChatError;
};

class SocialChatBloc;
using SocialChatPagedList = user_interface::PagedListBloc<
    SocialChatBloc, SocialChatList,
    foundation::PersistedBloc<SocialChatBloc, SocialChatEvent, SocialChatState>>;

class SocialChatBloc : public SocialChatPagedList {
    Q_OBJECT
    friend SocialChatPagedList;

  public:
    static constexpr std::string_view kTypeName = "SocialChatBloc";
    // Thousands of rows: the entry is made and written off the UI thread, and
    // only for states that settle the list (no request on its way, no failure).
    // Its entry is kept as text: a restore reads it on a worker and shows the first
    // rows while the others are read, a write makes the text of the rows it did not
    // write last time only.
    static constexpr bool kRestoreInBackground = true;
    static constexpr bool kWriteInBackground = true;
    static bool isSettled(const SocialChatState& state);

    explicit SocialChatBloc(SocialChatRepository& repository, QObject* parent = nullptr);

    const SocialChatData& data() const { return listData(); }
    int unreadSum() const;

    // The query of a list page under the filters of `data`; `defaultForm` is sent
    // when no form is chosen (the server search sends none).
    static ConversationListQuery listFilters(const SocialChatData& data,
                                             const std::optional<QString>& defaultForm,
                                             const std::optional<QString>& senderName = {});

    static std::optional<SocialChatState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const SocialChatState& state);

    struct EntryWriter {
        foundation::StoredListWriter<foundation::ChunkedList<ConversationInfo>,
                                     &SocialChatList::keyOf>
            list;
    };
    static foundation::PersistedStateStore::Text toJsonText(const SocialChatState& state,
                                                            EntryWriter& writer);
    static void seedEntryWriter(EntryWriter& writer, const SocialChatState& restored,
                                foundation::json_file::TextMark text) {
        writer.list.seed(socialChatData(restored).chatList, text);
    }
    static std::optional<SocialChatState> fromJsonText(
        std::string_view text, const std::function<void(SocialChatState)>& head);

  private:
    QCoro::Task<> _getSocialChat(GetSocialChatEvent event);
    QCoro::Task<> _refreshSocialChat(RefreshSocialChatEvent event);
    QCoro::Task<> _searchSocialChat(SearchSocialChatEvent event);
    void _localSearchSocialChat(LocalSearchSocialChatEvent event);
    void _reset(ResetSocialChatEvent event);
    QCoro::Task<> _getGroupsSocialChat(GetGroupsSocialChatEvent event);
    void _chooseGroupSocialChat(ChooseGroupSocialChatEvent event);
    void _chooseFormSocialChat(ChooseFormSocialChatEvent event);
    void _chooseTypeSocialChat(ChooseTypeSocialChatEvent event);
    void _filterUnreadSocialChat(FilterUnreadSocialChatEvent event);
    void _filterNotReplySocialChat(FilterNotReplySocialChatEvent event);
    QCoro::Task<> _getConversationTypes(GetConversationItemsEvent event);
    QCoro::Task<> _refreshSocialChatWithId(RefreshSocialChatWithIdEvent event);
    void _refreshSocialChatWithDetail(RefreshSocialChatWithChatDetailEvent event);
    void _read(ReadSocialChatEvent event);
    void _updateSocialChatDetail(UpdateSocialChatDetail event);
    QCoro::Task<> _blockChat(BlockASocialChatEvent event);
    void _blockToast(const ConversationInfo& chat, bool done) const;
    QCoro::Task<> _createAssignCustomer(CreateAssignCustomerEvent event);
    QCoro::Task<> _transfer(TransferUserChatEvent event);
    QCoro::Task<> _setCustomer(SetCustomerEvent event);

    // The default form to send with `page`: none when a form is chosen; the server's
    // default of the moment for a list that starts again (its first page, a refresh, the
    // first page asked in this run); the form the list was started with for its later
    // pages. Throws when no form is marked default.
    struct DefaultForm {
        std::optional<QString> form;
        std::vector<ConversationForm> fetched;  // when the forms had to be asked for
    };
    QCoro::Task<DefaultForm> _defaultForm(int page);
    QCoro::Task<core::MetaListResponse<ConversationInfo>> _fetchPage(int page, QString keyword,
                                                                     user_interface::PageRoad road);
    void _onPage(SocialChatData& next, const core::MetaListResponse<ConversationInfo>& answer,
                 user_interface::PageRoad road);
    // The conversation a transfer was done for stands in its own state only.
    static void _dropTransient(SocialChatData& data) {
        data.transferListUser.reset();
        data.lastPutFirst = {};
    }
    template <class S>
    S _next() const {
        return _with<S>();
    }
    // The list emptied for a new filter; page loads in flight are dropped.
    template <class S>
    S _emptiedList() {
        _dropPages();
        S s = _next<S>();
        s.chatList.clear();
        s.chatListSearch.clear();
        s.page = s.searchPage = 0;
        s.hasReachedMax = s.searchReachedMax = false;
        s.total = s.totalSearch = 0;
        return s;
    }
    void _log(const char* what, const QString& why) const;
    // The state of a stored entry: its list, and its other members in `entry`.
    static SocialChatLoaded _stored(const boost::json::object& entry,
                                    std::vector<ConversationInfo> rows);

    SocialChatRepository& _repository;
    std::vector<ConversationForm> _fetchedForms;
    // The default form the shown list was asked under.
    std::optional<QString> _listForm;
};

}  // namespace chatting
