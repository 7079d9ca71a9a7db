/*
 * Carries the customer conversation list from one state to the next. Each state derives from
 * SocialChatData, so filters, rows, paging counters and caches come along whatever has just
 * happened, and the struct's type tells what that was. Failure states add the error beside the
 * data, which leaves the rows available to show. Code that needs only the common part reaches it
 * through socialChatData instead of visiting the variant.
 */
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "chatting/data/models/conversation_form/conversation_form.h"
#include "chatting/data/models/conversation_info/conversation_info.h"
#include "chatting/data/models/transfer_list/transfer_list_user.h"
#include "chatting/presentation/blocs/common/chat_rows.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/remote/app_failure.h"
#include "foundation/bloc/chunked_list.h"
#include "foundation/bloc/shared_list.h"
#include "foundation/json/codec.h"

namespace chatting {

// The All group: no group filter.
ConversationGroup allGroup(const QString& totalCount = QStringLiteral("0"),
                           const QString& totalNotReplied = QStringLiteral("0"));

// What every state of the customer conversation list carries.
struct SocialChatData {
    bool isUnread = false;
    bool isNotReplied = false;
    // Always holds a group, unlike currentType, which may be empty: no choice is expressed by the
    // All group, here with both counts at "0".
    ConversationGroup currentGroup = allGroup();
    std::vector<ConversationGroup> groups;
    ConversationForm currentForm;
    std::vector<ConversationForm> forms;
    std::optional<QString> currentType;
    foundation::json::OrderedMap<QString> conversationTypes;
    // Shared by every state, in runs: a new state copies no rows, a changed row only the
    // run that holds it.
    foundation::ChunkedList<ConversationInfo> chatList;
    // The search keeps its own rows, total, page and end flag beside those of the main list, so
    // its paging does not disturb the place reached there. _emptiedList in the bloc clears both
    // sets together.
    foundation::ChunkedList<ConversationInfo> chatListSearch;
    // Set by a state that only put one row of chatList first (a live message).
    RowPutFirst<ConversationInfo> lastPutFirst;
    qint64 total = 0;
    qint64 totalSearch = 0;
    // Goes back to 0 whenever the rows are dropped for a new filter; the first page asked for is
    // 1.
    qint64 page = 0;
    qint64 searchPage = 0;
    // Must be cleared along with the rows: left true from the old filters, it would mark the new,
    // still empty list as complete.
    bool hasReachedMax = false;
    bool searchReachedMax = false;
    // The last loaded messages of each conversation, by its id in decimal; shared by the
    // states that carry them (a new state copies no messages).
    std::map<QString, foundation::SharedList<core::ConversationDetail>> chatDetailCache;
    // The key is a number here but text in chatDetailCache, where id 42 is found under "42".
    // Unlike the shared lists, this map is copied with every copy of the state.
    std::map<qint64, QString> assignedPhoneNumbers;
    // Not to be carried into later states: _dropTransient resets it together with lastPutFirst, so
    // that an old transfer does not show up again.
    std::optional<TransferListUser> transferListUser;

    // A new member joins this comparison by itself, but one that depends on the listed rows must
    // also be reset in _emptiedList, which names its fields one by one.
    bool operator==(const SocialChatData&) const = default;
};

// Adds no members, only a distinct type: SocialChatLoading and SocialChatLoaded with equal data
// are still different states in the variant. The defaulted comparison covers the base, hence all
// the data.
#define PELM_SOCIAL_CHAT_STATE(Name)                  \
    struct Name : SocialChatData {                    \
        bool operator==(const Name&) const = default; \
    };
// The error takes part in the comparison, so two failures over the same data differ when their
// errors do.
#define PELM_SOCIAL_CHAT_ERROR_STATE(Name)            \
    struct Name : SocialChatData {                    \
        core::AppFailure error;                       \
        bool operator==(const Name&) const = default; \
    };

// Also the first alternative of SocialChatState, which makes it the state a default-constructed
// variant holds.
PELM_SOCIAL_CHAT_STATE(SocialChatInitial)
PELM_SOCIAL_CHAT_STATE(SocialChatLoading)
PELM_SOCIAL_CHAT_STATE(SocialChatLoaded)
PELM_SOCIAL_CHAT_ERROR_STATE(SocialChatError)
PELM_SOCIAL_CHAT_STATE(SocialChatRefreshing)
PELM_SOCIAL_CHAT_STATE(SearchSocialChatLoading)
PELM_SOCIAL_CHAT_STATE(SearchSocialChatLoaded)
PELM_SOCIAL_CHAT_ERROR_STATE(SearchSocialChatError)
PELM_SOCIAL_CHAT_STATE(LocalSearchSocialChatLoaded)
PELM_SOCIAL_CHAT_STATE(GroupsSocialChatLoaded)
PELM_SOCIAL_CHAT_ERROR_STATE(GroupsSocialChatError)
PELM_SOCIAL_CHAT_STATE(GroupSocialChatChosen)
PELM_SOCIAL_CHAT_STATE(FormSocialChatChosen)
PELM_SOCIAL_CHAT_STATE(TypeSocialChatChosen)
PELM_SOCIAL_CHAT_STATE(UnreadSocialChatTicked)
PELM_SOCIAL_CHAT_STATE(NotReplySocialChatTicked)
PELM_SOCIAL_CHAT_STATE(ItemsSocialChatGetting)
PELM_SOCIAL_CHAT_STATE(ItemsSocialChatGotten)
PELM_SOCIAL_CHAT_ERROR_STATE(ItemsSocialChatError)
PELM_SOCIAL_CHAT_STATE(SocialChatRefreshed)
PELM_SOCIAL_CHAT_STATE(SocialChatUpdated)
PELM_SOCIAL_CHAT_STATE(SocialChatDetailLoaded)
PELM_SOCIAL_CHAT_STATE(BlockSocialChatDoing)
PELM_SOCIAL_CHAT_STATE(SetCustomerLoading)
PELM_SOCIAL_CHAT_STATE(SetCustomerLoaded)
PELM_SOCIAL_CHAT_ERROR_STATE(SetCustomerError)

#undef PELM_SOCIAL_CHAT_STATE
#undef PELM_SOCIAL_CHAT_ERROR_STATE

struct BlockSocialChatDone : SocialChatData {
    // The row itself travels with the result, so a listener can name the conversation without
    // searching chatList for it.
    ConversationInfo chat;
    bool operator==(const BlockSocialChatDone&) const = default;
};
struct BlockSocialChatError : SocialChatData {
    // Written out by hand because the error macro has no room for the row.
    ConversationInfo chat;
    core::AppFailure error;
    bool operator==(const BlockSocialChatError&) const = default;
};
struct TransferUserDone : SocialChatData {
    qint64 conversationId = -1;
    qint64 userId = -1;
    bool operator==(const TransferUserDone&) const = default;
};

using SocialChatState =
    std::variant<SocialChatInitial, SocialChatLoading, SocialChatLoaded, SocialChatError,
                 SocialChatRefreshing, SearchSocialChatLoading, SearchSocialChatLoaded,
                 SearchSocialChatError, LocalSearchSocialChatLoaded, GroupsSocialChatLoaded,
                 GroupsSocialChatError, GroupSocialChatChosen, FormSocialChatChosen,
                 TypeSocialChatChosen, UnreadSocialChatTicked, NotReplySocialChatTicked,
                 ItemsSocialChatGetting, ItemsSocialChatGotten, ItemsSocialChatError,
                 SocialChatRefreshed, SocialChatUpdated, SocialChatDetailLoaded,
                 BlockSocialChatDoing, BlockSocialChatDone, BlockSocialChatError, TransferUserDone,
                 SetCustomerLoading, SetCustomerLoaded, SetCustomerError>;

// Returns a reference, so copy the data if it has to outlast the state passed in, above all when
// that state is a temporary.
const SocialChatData& socialChatData(const SocialChatState& state);

}  // namespace chatting
