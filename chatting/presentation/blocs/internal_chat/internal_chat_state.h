#pragma once

#include <QString>
#include <map>
#include <variant>
#include <vector>

#include "chatting/presentation/blocs/common/chat_rows.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/chat_info.h"
#include "core/data/models/chat_user_suggested.h"
#include "core/data/remote/app_failure.h"
#include "foundation/bloc/chunked_list.h"
#include "foundation/bloc/shared_list.h"

namespace chatting {

// What every state of the staff chat list carries.
struct InternalChatData {
    std::vector<core::ChatUserSuggested> users;
    // Shared by every state, in runs: a new state copies no rows, a changed row only the
    // run that holds it.
    foundation::ChunkedList<core::ChatInfo> chatList;
    foundation::ChunkedList<core::ChatInfo> chatListSearch;
    // Set by a state that only put one row of chatList first (a live message).
    RowPutFirst<core::ChatInfo> lastPutFirst;
    qint64 total = 0;
    qint64 totalSearch = 0;
    qint64 page = 0;
    qint64 searchPage = 0;
    bool hasReachedMax = false;
    bool searchReachedMax = false;
    // The last loaded messages of each chat, by the chat id in decimal; shared by the
    // states that carry them (a new state copies no messages).
    std::map<QString, foundation::SharedList<core::ChatDetail>> chatDetailCache;

    bool operator==(const InternalChatData&) const = default;
};

#define PELM_INTERNAL_CHAT_STATE(Name)                \
    struct Name : InternalChatData {                  \
        bool operator==(const Name&) const = default; \
    };
// An error state whose failure takes no part in equality.
#define PELM_INTERNAL_CHAT_ERROR_STATE(Name)                         \
    struct Name : InternalChatData {                                 \
        core::AppFailure error;                                      \
        bool operator==(const Name& o) const {                       \
            return static_cast<const InternalChatData&>(*this) == o; \
        }                                                            \
    };

PELM_INTERNAL_CHAT_STATE(InternalChatInitial)
PELM_INTERNAL_CHAT_STATE(InternalChatLoading)
PELM_INTERNAL_CHAT_STATE(InternalChatLoaded)
PELM_INTERNAL_CHAT_STATE(InternalChatRefreshing)
PELM_INTERNAL_CHAT_ERROR_STATE(InternalChatError)
PELM_INTERNAL_CHAT_STATE(SearchInternalChatLoading)
PELM_INTERNAL_CHAT_STATE(SearchInternalChatLoaded)
PELM_INTERNAL_CHAT_ERROR_STATE(SearchInternalChatError)
PELM_INTERNAL_CHAT_STATE(LocalSearchInternalChatLoaded)
PELM_INTERNAL_CHAT_STATE(InternalChatRefreshed)
PELM_INTERNAL_CHAT_STATE(InternalChatUpdated)
PELM_INTERNAL_CHAT_STATE(InternalChatDetailLoaded)
PELM_INTERNAL_CHAT_STATE(InternalChatDirecting)
PELM_INTERNAL_CHAT_STATE(InternalChatCreating)
PELM_INTERNAL_CHAT_STATE(InternalChatCreated)
PELM_INTERNAL_CHAT_ERROR_STATE(InternalChatCreateError)

struct InternalChatDirected : InternalChatData {
    core::ChatInfo chatInfo;
    qint64 userId = -1;
    bool operator==(const InternalChatDirected&) const = default;
};
struct InternalChatDirectError : InternalChatData {
    core::AppFailure error;
    bool operator==(const InternalChatDirectError&) const = default;
};

#undef PELM_INTERNAL_CHAT_STATE
#undef PELM_INTERNAL_CHAT_ERROR_STATE

using InternalChatState =
    std::variant<InternalChatInitial, InternalChatLoading, InternalChatLoaded,
                 InternalChatRefreshing, InternalChatError, SearchInternalChatLoading,
                 SearchInternalChatLoaded, SearchInternalChatError, LocalSearchInternalChatLoaded,
                 InternalChatRefreshed, InternalChatUpdated, InternalChatDetailLoaded,
                 InternalChatDirecting, InternalChatDirected, InternalChatDirectError,
                 InternalChatCreating, InternalChatCreated, InternalChatCreateError>;

const InternalChatData& internalChatData(const InternalChatState& state);

}  // namespace chatting
