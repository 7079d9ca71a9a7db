#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"

#include <QDateTime>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "chatting/presentation/blocs/common/chat_rows.h"
#include "chatting/presentation/blocs/common/stored_fields.h"
#include "foundation/json/codec.h"
#include "foundation/log/categories.h"

namespace chatting {

const InternalChatData& internalChatData(const InternalChatState& state) {
    return std::visit([](const auto& s) -> const InternalChatData& { return s; }, state);
}

InternalChatBloc::InternalChatBloc(InternalChatRepository& repository, QObject* parent)
    : PersistedBloc(InternalChatInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&InternalChatBloc::_getInternalChat);
    on(&InternalChatBloc::_refreshInternalChat);
    on(&InternalChatBloc::_searchInternalChat);
    on(&InternalChatBloc::_localSearchInternalChat);
    on(&InternalChatBloc::_refreshInternalChatWithId);
    on(&InternalChatBloc::_refreshInternalChatWithDetail);
    on(&InternalChatBloc::_refreshInternalChatWithInfo);
    on(&InternalChatBloc::_updateInternalChatDetail);
    on(&InternalChatBloc::_read);
    on(&InternalChatBloc::_updateUnreadChat);
    on(&InternalChatBloc::_directChat);
    on(&InternalChatBloc::_createNewChat);
    on(&InternalChatBloc::_reset);
}

int InternalChatBloc::unreadSum() const {
    qint64 sum = 0;
    for (const auto& chat : data().chatList) sum += std::max<qint64>(0, chat.unreadCount);
    return int(std::min<qint64>(sum, 1'000'000));
}

// ------------------------------------------------------------------ stored form

std::optional<InternalChatState> InternalChatBloc::fromJson(const boost::json::value& json) {
    try {
        const auto& entry = stored::object(json);
        InternalChatLoaded s;
        s.users = stored::list<core::ChatUserSuggested>(entry, "users");
        s.chatList = stored::list<core::ChatInfo>(entry, "chatList");
        s.page = stored::integer(entry, "page");
        s.hasReachedMax = stored::boolean(entry, "hasReachedMax");
        s.total = stored::integer(entry, "total");
        s.totalSearch = stored::integer(entry, "totalSearch");
        s.chatListSearch = stored::list<core::ChatInfo>(entry, "chatListSearch");
        s.searchPage = stored::integer(entry, "searchPage");
        s.searchReachedMax = stored::boolean(entry, "searchReachedMax");
        s.chatDetailCache = stored::listMap<core::ChatDetail>(entry, "chatDetailCache");
        return s;
    } catch (const std::exception& e) {
        qCWarning(foundation::lcBloc).noquote()
            << "InternalChatBloc: stored entry unusable:" << e.what();
        return std::nullopt;
    }
}

boost::json::value InternalChatBloc::toJson(const InternalChatState& state) {
    const InternalChatData& d = internalChatData(state);
    boost::json::object o;
    o["users"] = foundation::json::encode(d.users);
    o["chatList"] = foundation::json::encode(d.chatList);
    o["page"] = d.page;
    o["hasReachedMax"] = d.hasReachedMax;
    o["total"] = d.total;
    o["totalSearch"] = d.totalSearch;
    o["chatListSearch"] = foundation::json::encode(d.chatListSearch);
    o["searchPage"] = d.searchPage;
    o["searchReachedMax"] = d.searchReachedMax;
    o["chatDetailCache"] = stored::encodeListMap(d.chatDetailCache);
    return o;
}

void InternalChatBloc::_logDropped(const char* what, const QString& why) const {
    qCWarning(foundation::lcBloc).noquote() << "InternalChatBloc:" << what << "failed:" << why;
}

// ------------------------------------------------------------------ pages

QCoro::Task<> InternalChatBloc::_getInternalChat(GetInternalChatEvent) {
    if (is<InternalChatLoading>() || data().hasReachedMax) co_return;
    const auto session = _session.current(this);
    const auto pages = _pages.current(this);
    auto loading = _next<InternalChatLoading>();
    loading.page += 1;
    const qint64 page = loading.page;
    emit(std::move(loading));
    try {
        auto users = co_await _repository.getSuggestedUsers();
        if (!session || !pages) co_return;
        boost::json::object noQuery;
        auto answer = co_await _repository.getInternalChat(page, std::move(noQuery));
        if (!session || !pages) co_return;
        auto s = _next<InternalChatLoaded>();
        if (!users.empty()) s.users = std::move(users);
        if (answer.data && !answer.data->empty()) {
            if (!answer.meta) throw std::runtime_error("a page without meta");
            s.chatList = appendNewRows(std::move(s.chatList), *answer.data);
            s.hasReachedMax = page == answer.meta->totalPage;
            s.total = answer.meta->total;
        } else {
            s.page -= 1;
            if (answer.meta) s.total = answer.meta->total;
        }
        emit(std::move(s));
    } catch (...) {
        if (!session || !pages) co_return;
        auto s = _next<InternalChatError>();
        s.error = core::AppFailure::of(std::current_exception());
        s.page -= 1;
        _logDropped("a page", s.error.text());
        emit(std::move(s));
    }
}

QCoro::Task<> InternalChatBloc::_refreshInternalChat(RefreshInternalChatEvent) {
    if (data().chatList.empty()) {
        add(GetInternalChatEvent{});
        co_return;
    }
    const auto session = _session.current(this);
    emit(_next<InternalChatRefreshing>());
    try {
        boost::json::object noQuery;
        auto answer = co_await _repository.getInternalChat(1, std::move(noQuery));
        if (!session) co_return;
        auto s = _next<InternalChatLoaded>();
        if (answer.data && !answer.data->empty()) {
            if (!answer.meta) throw std::runtime_error("a page without meta");
            // A page load still in flight would append its page after page 1.
            _pages.invalidate();
            s.chatList = uniqueRows(*answer.data);
            s.page = 1;
            s.hasReachedMax = answer.meta->totalPage == 1;
            s.total = answer.meta->total;
        }
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        auto s = _next<InternalChatError>();
        s.error = core::AppFailure::of(std::current_exception());
        _logDropped("a refresh", s.error.text());
        emit(std::move(s));
    }
}

QCoro::Task<> InternalChatBloc::_searchInternalChat(SearchInternalChatEvent event) {
    if (event.name.isEmpty()) {
        // A search still in flight answers for a text that is gone.
        _searches.invalidate();
        auto cleared = _next<SearchInternalChatLoaded>();
        cleared.chatListSearch.clear();
        cleared.searchPage = 0;
        cleared.searchReachedMax = false;
        emit(cleared);
        InternalChatLoaded loaded;
        static_cast<InternalChatData&>(loaded) = cleared;
        emit(std::move(loaded));
        co_return;
    }
    if (is<SearchInternalChatLoading>()) co_return;
    if (data().searchReachedMax && !event.isNew) co_return;
    const auto session = _session.current(this);
    // A new search supersedes the pages of the one before it.
    const auto searches = event.isNew ? _searches.next(this) : _searches.current(this);
    auto loading = _next<SearchInternalChatLoading>();
    if (event.isNew) loading.chatListSearch.clear();
    loading.searchPage = (event.isNew ? 0 : loading.searchPage) + 1;
    if (event.isNew) loading.searchReachedMax = false;
    const qint64 page = loading.searchPage;
    emit(std::move(loading));
    try {
        boost::json::object query;
        query["name"] = event.name.toStdString();
        auto answer = co_await _repository.getInternalChat(page, std::move(query));
        if (!session || !searches) co_return;
        auto s = _next<SearchInternalChatLoaded>();
        if (answer.data && !answer.data->empty()) {
            if (!answer.meta) throw std::runtime_error("a page without meta");
            s.chatListSearch = appendNewRows(std::move(s.chatListSearch), *answer.data);
            s.searchReachedMax = page == answer.meta->totalPage;
            s.totalSearch = answer.meta->total;
        } else {
            s.searchPage -= 1;
        }
        emit(std::move(s));
    } catch (...) {
        if (!session || !searches) co_return;
        auto s = _next<SearchInternalChatError>();
        s.error = core::AppFailure::of(std::current_exception());
        s.searchPage -= 1;
        _logDropped("a search", s.error.text());
        emit(std::move(s));
    }
}

void InternalChatBloc::_localSearchInternalChat(LocalSearchInternalChatEvent event) {
    auto s = _next<LocalSearchInternalChatLoaded>();
    if (event.keyword.isEmpty()) {
        s.chatListSearch.clear();
        s.totalSearch = 0;
        s.searchPage = 0;
        s.searchReachedMax = false;
    } else {
        s.chatListSearch = matchingRows(s.chatList, event.keyword);
        s.totalSearch = qint64(s.chatListSearch.size());
        s.searchPage = 1;
        s.searchReachedMax = true;
    }
    emit(std::move(s));
}

// ------------------------------------------------------------------ live rows

QCoro::Task<> InternalChatBloc::_refreshInternalChatWithId(RefreshInternalChatWithIdEvent event) {
    const auto session = _session.current(this);
    try {
        auto chat = co_await _repository.getInternalChatInfo(event.internalChatId);
        if (!session) co_return;
        if (!event.onChatInfo) co_return;
        event.onChatInfo(chat);
        auto s = _next<InternalChatRefreshed>();
        removeRows(s.chatList, event.internalChatId);
        removeRows(s.chatList, chat.id);
        s.chatList.insert(s.chatList.begin(), chat);
        const bool inSearch = removeRows(s.chatListSearch, event.internalChatId) > 0;
        if (inSearch) {
            removeRows(s.chatListSearch, chat.id);
            s.chatListSearch.insert(s.chatListSearch.begin(), chat);
        }
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        _logDropped("a chat refresh", core::failureText(std::current_exception()));
    }
}

void InternalChatBloc::_refreshInternalChatWithDetail(
    RefreshInternalChatWithChatDetailEvent event) {
    const qint64 id = event.chatDetail.internalChatId;
    auto s = _next<InternalChatRefreshed>();
    const auto moved = [&](std::vector<core::ChatInfo>& rows) {
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [id](const core::ChatInfo& r) { return r.id == id; });
        if (it == rows.end()) return false;
        core::ChatInfo row = *it;
        removeRows(rows, id);
        row.unreadCount = 0;
        row.lastMessage = event.chatDetail.content;
        row.lastUser = core::ChatUser{};
        row.lastUser.id = event.chatDetail.user.id;
        row.lastUser.name = event.chatDetail.user.fullName;
        row.lastUser.username = event.chatDetail.user.username;
        row.lastUser.avatar = QString();
        row.updatedAtTimestamp = QDateTime::currentSecsSinceEpoch();
        rows.insert(rows.begin(), std::move(row));
        return true;
    };
    const bool inList = moved(s.chatList);
    const bool inSearch = moved(s.chatListSearch);
    if (!inList && !inSearch) return;
    emit(std::move(s));
}

void InternalChatBloc::_refreshInternalChatWithInfo(RefreshInternalChatWithChatInfoEvent event) {
    auto s = _next<InternalChatRefreshed>();
    bool any = false;
    for (auto* rows : {&s.chatList, &s.chatListSearch}) {
        if (removeRows(*rows, event.chatInfo.id) == 0) continue;
        rows->insert(rows->begin(), event.chatInfo);
        any = true;
    }
    if (any) emit(std::move(s));
}

void InternalChatBloc::_updateInternalChatDetail(UpdateInternalChatDetail event) {
    auto s = _next<InternalChatDetailLoaded>();
    s.chatDetailCache[QString::number(event.internalChatId)] = std::move(event.messages);
    emit(std::move(s));
}

void InternalChatBloc::_read(ReadInternalChatEvent event) {
    auto s = _next<InternalChatUpdated>();
    bool any = false;
    for (auto* rows : {&s.chatList, &s.chatListSearch}) {
        for (auto& row : *rows) {
            if (row.id != event.chat.id) continue;
            row.unreadCount = 0;
            any = true;
            break;
        }
    }
    if (any) emit(std::move(s));
}

void InternalChatBloc::_updateUnreadChat(ReadMessage event) {
    auto s = _next<InternalChatUpdated>();
    for (auto& row : s.chatList) {
        if (row.id != event.internalChatId) continue;
        row.unreadCount = 0;
        emit(std::move(s));
        return;
    }
}

// ------------------------------------------------------------------ direct and new chats

QCoro::Task<> InternalChatBloc::_directChat(DirectChatEvent event) {
    const auto session = _session.current(this);
    emit(_next<InternalChatDirecting>());
    try {
        auto chat = co_await _repository.directChat(event.userId);
        if (!session) co_return;
        auto s = _next<InternalChatDirected>();
        const auto it = std::find_if(s.chatList.begin(), s.chatList.end(),
                                     [&](const core::ChatInfo& r) { return r.id == chat.id; });
        if (it != s.chatList.end()) {
            *it = chat;
        } else {
            s.chatList.insert(s.chatList.begin(), chat);
            s.total += 1;
        }
        s.chatInfo = std::move(chat);
        s.userId = event.userId;
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        auto s = _next<InternalChatDirectError>();
        s.error = core::AppFailure::of(std::current_exception());
        emit(std::move(s));
    }
}

QCoro::Task<> InternalChatBloc::_createNewChat(CreateNewChatEvent event) {
    const auto session = _session.current(this);
    emit(_next<InternalChatCreating>());
    try {
        auto chat = co_await _repository.createNewChat(event.userIds, event.imagePath, event.name);
        if (!session) co_return;
        auto s = _next<InternalChatCreated>();
        // The server may answer with a chat that is listed already (the same members).
        if (removeRows(s.chatList, chat.id) == 0) s.total += 1;
        s.chatList.insert(s.chatList.begin(), std::move(chat));
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        auto s = _next<InternalChatCreateError>();
        s.error = core::AppFailure::of(std::current_exception());
        _logDropped("creating a chat", s.error.text());
        emit(std::move(s));
    }
}

void InternalChatBloc::_reset(ResetInternalChatEvent) {
    _session.invalidate();
    // The holder's session ticket (what the open conversation checks) ends too.
    endSession();
    _pages.invalidate();
    _searches.invalidate();
    emit(InternalChatInitial{});
}

}  // namespace chatting

#include "moc_internal_chat_bloc.cpp"
