#pragma once

#include <optional>

#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/social_chat/social_chat_event.h"
#include "chatting/presentation/blocs/social_chat/social_chat_state.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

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
class SocialChatBloc
    : public foundation::PersistedBloc<SocialChatBloc, SocialChatEvent, SocialChatState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "SocialChatBloc";

    explicit SocialChatBloc(SocialChatRepository& repository, QObject* parent = nullptr);

    const SocialChatData& data() const { return socialChatData(state()); }
    int unreadSum() const;

    // The query of a list page under the filters of `data`; `defaultForm` is sent
    // when no form is chosen (the server search sends none).
    static boost::json::object listFilters(const SocialChatData& data,
                                           const std::optional<QString>& defaultForm,
                                           const std::optional<QString>& senderName = {});

    static std::optional<SocialChatState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const SocialChatState& state);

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

    // The default form to send: none when a form is chosen; the forms of the
    // state when they name a default; else the forms are fetched (once: they are
    // kept in the state). Throws when no form is marked default.
    struct DefaultForm {
        std::optional<QString> form;
        std::vector<ConversationForm> fetched;  // when the forms had to be asked for
    };
    QCoro::Task<DefaultForm> _defaultForm();
    template <class S>
    S _next() const {
        S s;
        static_cast<SocialChatData&>(s) = data();
        s.transferListUser.reset();
        return s;
    }
    // The list emptied for a new filter; page loads in flight are dropped.
    template <class S>
    S _resetList() {
        _pages.invalidate();
        _searches.invalidate();
        S s = _next<S>();
        s.chatList.clear();
        s.chatListSearch.clear();
        s.page = s.searchPage = 0;
        s.hasReachedMax = s.searchReachedMax = false;
        s.total = s.totalSearch = 0;
        return s;
    }
    void _log(const char* what, const QString& why) const;

    SocialChatRepository& _repository;
    foundation::Generation _session;
    foundation::Generation _pages;
    foundation::Generation _searches;
};

}  // namespace chatting
