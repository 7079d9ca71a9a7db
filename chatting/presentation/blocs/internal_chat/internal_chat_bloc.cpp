/*
 * Keeps the staff chat list, its search rows and the cached messages of its chats, and publishes
 * each change as a new state. A handler takes a copy of the current data with _next, edits it and
 * emits it. Handlers that ask the server for a single chat first take a session ticket, drop the
 * answer once the ticket is no longer valid, and call _next only after the wait, so changes made
 * meanwhile are kept. Paging and searching run in the base list, which calls back into _fetchPage
 * and _onPage. The stored form goes through _stored when read and storedBeside when written.
 */
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"

#include <QDateTime>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "chatting/presentation/blocs/common/chat_rows.h"
#include "chatting/presentation/blocs/common/stored_fields.h"
#include "foundation/json/codec.h"
#include "foundation/log/categories.h"

namespace chatting {

// Each state type is an InternalChatData with its own additions, so the shared part can be
// returned by reference. The reference is valid only as long as the state it came from.
const InternalChatData& internalChatData(const InternalChatState& state) {
    return std::visit([](const auto& s) -> const InternalChatData& { return s; }, state);
}

// Concurrent handling lets an event run while an earlier handler still waits for the server. A
// state copied before a co_await may therefore be outdated after it.
InternalChatBloc::InternalChatBloc(InternalChatRepository& repository, QObject* parent)
    : InternalChatPagedList(InternalChatInitial{}, foundation::EventHandling::Concurrent, parent),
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
    on(&InternalChatBloc::_live);
}

// Lists the states that are not settled: work in progress and errors. A state type added later
// counts as settled unless it is named here.
bool InternalChatBloc::isSettled(const InternalChatState& state) {
    return !std::holds_alternative<InternalChatLoading>(state) &&
           !std::holds_alternative<InternalChatRefreshing>(state) &&
           !std::holds_alternative<InternalChatError>(state) &&
           !std::holds_alternative<SearchInternalChatLoading>(state) &&
           !std::holds_alternative<SearchInternalChatError>(state) &&
           !std::holds_alternative<InternalChatDirecting>(state) &&
           !std::holds_alternative<InternalChatDirectError>(state) &&
           !std::holds_alternative<InternalChatCreating>(state) &&
           !std::holds_alternative<InternalChatCreateError>(state);
}

// Negative counts are taken as zero, so counts of 3, -1 and 5 give 8. The sum is built in 64 bits
// and capped at 1,000,000 before it is narrowed, so the int cannot overflow.
int InternalChatBloc::unreadSum() const {
    qint64 sum = 0;
    for (const auto& chat : data().chatList) sum += std::max<qint64>(0, chat.unreadCount);
    return int(std::min<qint64>(sum, 1'000'000));
}

// ------------------------------------------------------------------ stored form

InternalChatLoaded InternalChatBloc::_stored(const boost::json::object& entry,
                                             std::vector<core::ChatInfo> rows) {
    // Both readers end here: fromJson passes rows from a parsed value, fromJsonText hands this
    // function to the text reader. A change to the stored members then applies to both.
    InternalChatLoaded s;
    s.users = stored::list<core::ChatUserSuggested>(entry, "users");
    s.chatList = foundation::ChunkedList<core::ChatInfo>::inRuns(std::move(rows));
    stored::readChatListBeside<core::ChatInfo, core::ChatDetail>(entry, s);
    return s;
}

// An entry that throws while it is read gives nullopt and a warning; a half-read state is not
// returned.
std::optional<InternalChatState> InternalChatBloc::fromJson(const boost::json::value& json) {
    try {
        const auto& entry = stored::object(json);
        return _stored(entry, stored::list<core::ChatInfo>(entry, "chatList"));
    } catch (const std::exception& e) {
        qCWarning(foundation::lcBloc).noquote()
            << "InternalChatBloc: stored entry unusable:" << e.what();
        return std::nullopt;
    }
}

std::optional<InternalChatState> InternalChatBloc::fromJsonText(
    std::string_view text, const std::function<void(InternalChatState)>& head) {
    return stored::readChatListText<core::ChatInfo>(text, head, &InternalChatBloc::_stored);
}

namespace {
// The members of the stored entry beside its list.
boost::json::object storedBeside(const InternalChatData& d) {
    // Shared by toJson and toJsonText, so both write the same members. A member added here has to
    // be read in _stored as well.
    boost::json::object o;
    o["users"] = foundation::json::encode(d.users);
    stored::writeChatListBeside(d, o);
    return o;
}
}  // namespace

boost::json::value InternalChatBloc::toJson(const InternalChatState& state) {
    const InternalChatData& d = internalChatData(state);
    boost::json::object o;
    o["chatList"] = stored::encodeRows(d.chatList);
    // The temporary object lives until the loop ends, so its values can be moved out.
    for (auto& [key, value] : storedBeside(d)) o[key] = std::move(value);
    return o;
}

foundation::PersistedStateStore::Text InternalChatBloc::toJsonText(const InternalChatState& state,
                                                                   EntryWriter& writer) {
    const InternalChatData& d = internalChatData(state);
    return writer.list.write(d.chatList, "chatList", storedBeside(d));
}

// For a failed chat refresh or live chat this line is the only trace, as those handlers emit no
// error state.
void InternalChatBloc::_logDropped(const char* what, const QString& why) const {
    qCWarning(foundation::lcBloc).noquote() << "InternalChatBloc:" << what << "failed:" << why;
}

// ------------------------------------------------------------------ pages

QCoro::Task<core::MetaListResponse<core::ChatInfo>> InternalChatBloc::_fetchPage(
    int page, QString keyword, user_interface::PageRoad road) {
    // Only the road to the next page reads the suggested users, and it does so before the page: if
    // that request throws, the page is not asked for. Refreshes and searches go straight to the
    // page.
    if (road == user_interface::PageRoad::next) {
        const auto session = sessionTicket();
        auto users = co_await _repository.getSuggestedUsers();
        // Gone or signed out meanwhile: the caller drops the answer.
        if (!session) co_return core::MetaListResponse<core::ChatInfo>{};
        // Parked in a member because the state to change exists only later, when _onPage receives
        // it.
        _fetchedUsers = std::move(users);
    }
    InternalChatQuery query;
    // With an empty keyword the name stays unset and the request is for the plain list.
    if (!keyword.isEmpty()) query.name = keyword;
    co_return co_await _repository.getInternalChat(page, std::move(query));
}

void InternalChatBloc::_onPage(InternalChatData& next,
                               const core::MetaListResponse<core::ChatInfo>& answer,
                               user_interface::PageRoad road) {
    // Returns early so that the number of matches does not overwrite the total of the whole list.
    if (road == user_interface::PageRoad::search) {
        takeSearchTotal(next, answer);
        return;
    }
    // The exchange empties the parked users, so they are applied once. When none were fetched, as
    // on a refresh, the state keeps the users it has.
    if (!_fetchedUsers.empty()) next.users = std::exchange(_fetchedUsers, {});
    // An answer without meta leaves the known total as it was.
    if (answer.meta) next.total = answer.meta->total;
}

QCoro::Task<> InternalChatBloc::_getInternalChat(GetInternalChatEvent) { co_await _nextPage(); }

QCoro::Task<> InternalChatBloc::_refreshInternalChat(RefreshInternalChatEvent) {
    co_await _refreshList();
}

QCoro::Task<> InternalChatBloc::_searchInternalChat(SearchInternalChatEvent event) {
    co_await _searchOrClear(event.name, event.isNew);
}

// Searches only the rows already loaded and asks the server for nothing.
void InternalChatBloc::_localSearchInternalChat(LocalSearchInternalChatEvent event) {
    auto s = _next<LocalSearchInternalChatLoaded>();
    // An empty keyword ends the search: rows, total and page go back to their starting values.
    if (event.keyword.isEmpty()) {
        s.chatListSearch.clear();
        s.totalSearch = 0;
        s.searchPage = 0;
        s.searchReachedMax = false;
    } else {
        s.chatListSearch = foundation::ChunkedList<core::ChatInfo>::inRuns(
            matchingRows(s.chatList, event.keyword));
        // The matches are the complete result: 3 matches among 40 loaded rows give a total of 3 on
        // page 1, with the end already reached.
        s.totalSearch = qint64(s.chatListSearch.size());
        s.searchPage = 1;
        s.searchReachedMax = true;
    }
    emit(std::move(s));
}

// ------------------------------------------------------------------ live rows

QCoro::Task<> InternalChatBloc::_refreshInternalChatWithId(RefreshInternalChatWithIdEvent event) {
    const auto session = sessionTicket();
    try {
        auto chat = co_await _repository.getInternalChatInfo(event.internalChatId);
        if (!session) co_return;
        if (!event.onChatInfo) co_return;
        // Runs before _next copies the data, so a state emitted from within the callback is built
        // upon and not overwritten.
        event.onChatInfo(chat);
        auto s = _next<InternalChatRefreshed>();
        // The search rows get the chat only if they held it before; otherwise a chat that does not
        // match the search would appear among them.
        const bool inSearch = removeRows(s.chatListSearch, event.internalChatId) > 0;
        if (inSearch) putFirst(s.chatListSearch, chat);
        if (chat.id == event.internalChatId) {
            putFirstInList(s, std::move(chat));
        } else {  // the answer names another chat: the asked one goes
            removeRows(s.chatList, event.internalChatId);
            putFirst(s.chatList, std::move(chat));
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
    // Run once for the list and once for the search rows, since either may hold the chat without
    // the other. It returns false and changes nothing when the chat is not there.
    const auto moved = [&](foundation::ChunkedList<core::ChatInfo>& rows, bool list) {
        const qsizetype at = rowAt(rows, id);
        if (at < 0) return false;
        // Edited as a copy, because the rows are rearranged when it is put first.
        core::ChatInfo row = rows.at(at);
        row.unreadCount = 0;
        row.lastMessage = event.chatDetail.content;
        // Cleared as a whole first, so nothing of the previous sender remains in fields that are
        // not set below.
        row.lastUser = core::ChatUser{};
        row.lastUser.id = event.chatDetail.user.id;
        row.lastUser.name = event.chatDetail.user.fullName;
        row.lastUser.username = event.chatDetail.user.username;
        row.lastUser.avatar = QString();
        // Taken from this machine's clock in whole seconds, whereas _live uses the time the event
        // carries.
        row.updatedAtTimestamp = QDateTime::currentSecsSinceEpoch();
        if (list)
            putFirstInList(s, std::move(row), at);
        else
            putFirst(rows, std::move(row));
        return true;
    };
    // Both calls are made before the test. Joined in one condition with ||, the search rows would
    // be skipped whenever the list holds the chat.
    const bool inList = moved(s.chatList, true);
    const bool inSearch = moved(s.chatListSearch, false);
    if (!inList && !inSearch) return;
    emit(std::move(s));
}

// Replaces the chat only where it is already shown and moves it to the top there. An unknown chat
// is not added, and then no state is emitted.
void InternalChatBloc::_refreshInternalChatWithInfo(RefreshInternalChatWithChatInfoEvent event) {
    auto s = _next<InternalChatRefreshed>();
    bool any = false;
    if (holdsRow(s.chatListSearch, event.chatInfo.id)) {
        putFirst(s.chatListSearch, event.chatInfo);
        any = true;
    }
    if (holdsRow(s.chatList, event.chatInfo.id)) {
        putFirstInList(s, event.chatInfo);
        any = true;
    }
    if (any) emit(std::move(s));
}

void InternalChatBloc::_updateInternalChatDetail(UpdateInternalChatDetail event) {
    auto s = _next<InternalChatDetailLoaded>();
    // Replaces the whole cached page of the chat, or adds one. The key is the id as decimal text,
    // so chat 42 is stored under "42".
    s.chatDetailCache[QString::number(event.internalChatId)] = std::move(event.messages);
    emit(std::move(s));
}

void InternalChatBloc::_read(ReadInternalChatEvent event) {
    auto s = _next<InternalChatUpdated>();
    // Emits only when markRead reports a change, which spares listeners a state without news.
    if (markRead(s, event.chat.id)) emit(std::move(s));
}

void InternalChatBloc::_updateUnreadChat(ReadMessage event) {
    auto s = _next<InternalChatUpdated>();
    const qsizetype at = rowAt(s.chatList, event.internalChatId);
    if (at < 0) return;
    core::ChatInfo row = s.chatList.at(at);
    row.unreadCount = 0;
    // Replaced in place: reading a chat does not move it to the top as a new message does.
    s.chatList.replace(at, std::move(row));
    emit(std::move(s));
}

// ------------------------------------------------------------------ direct and new chats

QCoro::Task<> InternalChatBloc::_directChat(DirectChatEvent event) {
    // Tested after the wait on both paths, so after a sign-out neither the chat nor an error is
    // emitted.
    const auto session = sessionTicket();
    emit(_next<InternalChatDirecting>());
    try {
        auto chat = co_await _repository.directChat(event.userId);
        if (!session) co_return;
        auto s = _next<InternalChatDirected>();
        const qsizetype at = rowAt(s.chatList, chat.id);
        if (at >= 0) {
            // A chat that is already listed keeps its position and the total. A new one goes to
            // the top and is counted, so a total of 12 becomes 13.
            s.chatList.replace(at, chat);
        } else {
            putFirstInList(s, chat, at);
            s.total += 1;
        }
        // Moved only now, after the list took its copy; moved earlier, the list would get an
        // emptied chat.
        s.chatInfo = std::move(chat);
        s.userId = event.userId;
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        // Built from the current data like the other states, so the list stays visible beside the
        // error.
        auto s = _next<InternalChatDirectError>();
        s.error = core::AppFailure::of(std::current_exception());
        emit(std::move(s));
    }
}

QCoro::Task<> InternalChatBloc::_createNewChat(CreateNewChatEvent event) {
    const auto session = sessionTicket();
    emit(_next<InternalChatCreating>());
    try {
        auto chat = co_await _repository.createNewChat(event.userIds, event.imagePath, event.name);
        if (!session) co_return;
        auto s = _next<InternalChatCreated>();
        // The server may answer with a chat that is listed already (the same members).
        if (!holdsRow(s.chatList, chat.id)) s.total += 1;
        // Must follow the total's test above: once the chat is in the list it would count as
        // listed and the total would not grow.
        putFirstInList(s, std::move(chat));
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        auto s = _next<InternalChatCreateError>();
        s.error = core::AppFailure::of(std::current_exception());
        // Logged before the state that owns the error is moved away.
        _logDropped("creating a chat", s.error.text());
        emit(std::move(s));
    }
}

void InternalChatBloc::_reset(ResetInternalChatEvent) { _resetList(); }

// Works in two steps: a chat found in the list or the search rows is updated from the event alone,
// and one found in neither is read from the server.
QCoro::Task<> InternalChatBloc::_live(LiveInternalChatEvent event) {
    const qint64 id = event.internalChatId;
    if (id < 0) co_return;
    // Takes the row by value and returns the edited copy, so the same event can be applied to the
    // list and to the search rows, each from its own row.
    const auto fromEvent = [&event](core::ChatInfo row) {
        row.lastMessage = event.content;
        row.lastUser = core::ChatUser{};
        row.lastUser.id = event.senderId;
        row.lastUser.name = event.senderName;
        row.updatedAtTimestamp = event.sentAt;
        const bool mine = event.senderId == event.myUserId;
        // The agent's own messages and those of the open chat do not count as unread. Otherwise a
        // count of 2 becomes 3, and a negative one is lifted to 0 first and becomes 1.
        if (!mine && row.id != event.openChatId)
            row.unreadCount = std::max<qint64>(0, row.unreadCount) + 1;
        return row;
    };
    auto s = _next<InternalChatRefreshed>();
    bool listed = false;
    if (const qsizetype at = rowAt(s.chatListSearch, id); at >= 0) {
        putFirst(s.chatListSearch, fromEvent(s.chatListSearch.at(at)));
        listed = true;
    }
    if (const qsizetype at = rowAt(s.chatList, id); at >= 0) {
        putFirstInList(s, fromEvent(s.chatList.at(at)), at);
        listed = true;
    }
    if (listed) {
        emit(std::move(s));
        co_return;
    }
    // A chat the list does not hold yet: only its own row is asked for.
    const auto session = sessionTicket();
    try {
        auto chat = co_await _repository.getInternalChatInfo(id);
        if (!session) co_return;
        // Copied anew: s dates from before the wait, and emitting it would undo what other events
        // changed meanwhile.
        auto next = _next<InternalChatRefreshed>();
        // Tested again after the wait, because two quick messages of a new chat both get here. The
        // first raises a total of 12 to 13; the second finds the row and leaves it at 13.
        if (!holdsRow(next.chatList, chat.id)) next.total += 1;
        // The server's row is used as it came. fromEvent is not applied here, so this message is
        // not added to its unread count again.
        putFirstInList(next, std::move(chat));
        emit(std::move(next));
    } catch (...) {
        if (!session) co_return;
        _logDropped("a live chat", core::failureText(std::current_exception()));
    }
}

}  // namespace chatting

#include "moc_internal_chat_bloc.cpp"
