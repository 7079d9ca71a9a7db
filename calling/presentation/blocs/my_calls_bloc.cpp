/*
 * Turns the call log's events into page loads, refreshes and searches, and reads and writes its
 * persisted form. Each event handler picks a lane, all calls or missed ones, and hands over to the
 * paged list, which comes back to _fetchPage with that lane for the request to the repository.
 * Both lists live in one state, so the lane decides which fields a load touches. fromJson and
 * toJson share six keys, and an entry lacking one of them is rejected as a whole.
 */
#include "calling/presentation/blocs/my_calls_bloc.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <iterator>
#include <vector>

#include "core/data/remote/app_failure.h"
#include "foundation/bloc/stored_list.h"
#include "foundation/json/codec.h"

namespace calling {

using Kind = MyCallsState::Kind;

// Handlers may overlap, so a load of the missed calls need not wait for one of all calls; the
// order within a list is the paged list's business.
MyCallsBloc::MyCallsBloc(CallingRepository& repository, QObject* parent)
    : PagedListBloc(MyCallsState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&MyCallsBloc::_reset);
    on(&MyCallsBloc::_getMyCalls);
    on(&MyCallsBloc::_refreshMyCalls);
    on(&MyCallsBloc::_getMyMissedCalls);
    on(&MyCallsBloc::_refreshMyMissedCalls);
    on(&MyCallsBloc::_searchMyCalls);
    on(&MyCallsBloc::_searchMyMissedCalls);
}

// Only the first two dates are compared. With 10:05 and 10:01 held, a page starting 10:05, 10:01
// is the same top, while one starting 10:07, 10:05 fails on its first call.
bool MyCallsLanes::Calls::sameTop(const QList<MyCall>& held, const std::vector<MyCall>& page) {
    // A one-call page counts as unchanged when its call is the first held; with
    // more calls the second must match too (a single held call then counts as
    // changed).
    if (held.isEmpty() || page.empty() || page[0].callDate != held[0].callDate) return false;
    return page.size() == 1 || (held.size() > 1 && page[1].callDate == held[1].callDate);
}

// --- persisted form ---------------------------------------------------------

namespace {

// False for a missing key or a value that is no array. Calls are appended, so `out` has to come in
// empty.
bool readCalls(const boost::json::object& o, const char* key, QList<MyCall>& out) {
    const auto* v = o.if_contains(key);
    const auto* a = v ? v->if_array() : nullptr;
    if (!a) return false;
    out.reserve(qsizetype(a->size()));
    for (const auto& e : *a) out.append(foundation::json::decode<MyCall>(e));
    return true;
}

// Takes only a number parsed as a signed integer: 2 is read, 2.0 is a double and fails.
bool readInt(const boost::json::object& o, const char* key, qint64& out) {
    const auto* v = o.if_contains(key);
    if (!v || !v->is_int64()) return false;
    out = v->as_int64();
    return true;
}

bool readBool(const boost::json::object& o, const char* key, bool& out) {
    const auto* v = o.if_contains(key);
    if (!v || !v->is_bool()) return false;
    out = v->as_bool();
    return true;
}

boost::json::array writeCalls(const QList<MyCall>& calls) {
    boost::json::array a;
    a.reserve(std::size_t(calls.size()));
    for (const MyCall& c : calls) a.push_back(foundation::json::encode(c));
    return a;
}

}  // namespace

// `head` may be left empty; it is called only when the first rows and the other members already
// make a valid state. The full state is the return value.
std::optional<MyCallsState> MyCallsBloc::fromJsonText(
    std::string_view text, const std::function<void(MyCallsState)>& head) {
    // The entry's other members (counters, the missed calls) read as fromJson reads them,
    // with the calls read in chunks beside them.
    const auto stateOf = [](std::vector<MyCall> calls,
                            const boost::json::object& rest) -> std::optional<MyCallsState> {
        // fromJson refuses an entry without "myCalls", so a copy of the rest gets an empty array
        // under that key, and the rows already decoded are moved in afterwards.
        boost::json::object others = rest;
        others["myCalls"] = boost::json::array();
        std::optional<MyCallsState> s = fromJson(others);
        if (s)
            s->myCalls = QList<MyCall>(std::make_move_iterator(calls.begin()),
                                       std::make_move_iterator(calls.end()));
        return s;
    };
    foundation::StoredList<MyCall> list = foundation::readStoredList<MyCall>(
        text, "myCalls", [&](const foundation::StoredList<MyCall>& first) {
            if (!head) return;
            if (std::optional<MyCallsState> s = stateOf(first.rows, first.rest))
                head(std::move(*s));
        });
    return stateOf(std::move(list.rows), list.rest);
}

std::optional<MyCallsState> MyCallsBloc::fromJson(const boost::json::value& json) {
    const auto* o = json.if_object();
    if (!o) return std::nullopt;
    MyCallsState s;
    // The first member that fails ends the reading, and the half-filled state is thrown away.
    if (!readCalls(*o, "myCalls", s.myCalls) || !readInt(*o, "page", s.page) ||
        !readBool(*o, "hasReachedMax", s.hasReachedMax) ||
        !readCalls(*o, "myMissedCalls", s.myMissedCalls) ||
        !readInt(*o, "missedCallPage", s.missedCallPage) ||
        !readBool(*o, "missedCallHasReachedMax", s.missedCallHasReachedMax))
        return std::nullopt;
    // The kind is not stored: a restored state is MyCallsInitial even with its lists filled.
    return s;
}

bool MyCallsBloc::isSettled(const MyCallsState& s) {
    using Kind = MyCallsState::Kind;
    // The same three kinds as in toJson; a change to one test belongs in the other too.
    return s.kind == Kind::MyCallsInitial || s.kind == Kind::MyCallsLoaded ||
           s.kind == Kind::MyMissedCallsLoaded;
}

std::optional<boost::json::value> MyCallsBloc::toJson(const MyCallsState& s) {
    using Kind = MyCallsState::Kind;
    if (s.kind != Kind::MyCallsInitial && s.kind != Kind::MyCallsLoaded &&
        s.kind != Kind::MyMissedCallsLoaded)
        return std::nullopt;
    boost::json::object o;
    o["myCalls"] = writeCalls(s.myCalls);
    o["page"] = s.page;
    o["hasReachedMax"] = s.hasReachedMax;
    o["myMissedCalls"] = writeCalls(s.myMissedCalls);
    o["missedCallPage"] = s.missedCallPage;
    o["missedCallHasReachedMax"] = s.missedCallHasReachedMax;
    return boost::json::value(std::move(o));
}

// --- events -----------------------------------------------------------------

void MyCallsBloc::_reset(ResetMyCallsEvent) { _resetList(); }

QCoro::Task<> MyCallsBloc::_getMyCalls(GetMyCallsEvent) { co_await _nextPage<MyCallsLanes::All>(); }
QCoro::Task<> MyCallsBloc::_getMyMissedCalls(GetMyMissedCallsEvent) {
    co_await _nextPage<MyCallsLanes::Missed>();
}
QCoro::Task<> MyCallsBloc::_refreshMyCalls(RefreshMyCallsEvent) {
    co_await _refreshList<MyCallsLanes::All>();
}
QCoro::Task<> MyCallsBloc::_refreshMyMissedCalls(RefreshMyMissedCallsEvent) {
    co_await _refreshList<MyCallsLanes::Missed>();
}
QCoro::Task<> MyCallsBloc::_searchMyCalls(SearchMyCallsEvent e) {
    // The event is a by-value parameter and lives in this coroutine's frame until the search is
    // done, which _search relies on: it takes the keyword by reference.
    co_await _search<MyCallsLanes::All>(e.keyword, e.isNewSearch);
}
QCoro::Task<> MyCallsBloc::_searchMyMissedCalls(SearchMyMissedCallsEvent e) {
    co_await _search<MyCallsLanes::Missed>(e.keyword, e.isNewSearch);
}

// An empty keyword clears the search (also while a page of it is on its way).
template <class Lane>
QCoro::Task<> MyCallsBloc::_search(const QString& keyword, bool isNewSearch) {
    if (keyword.isEmpty()) {
        _clearSearch<Lane>();
        co_return;
    }
    co_await _searchList<Lane>(keyword, isNewSearch);
}

// The road is ignored: a first load, a next page and a refresh all send the same kind of request.
template <class Lane>
QCoro::Task<core::MetaListResponse<MyCall>> MyCallsBloc::_fetchPage(int page, QString keyword,
                                                                    user_interface::PageRoad) {
    boost::json::object queries;
    if (!keyword.isEmpty()) {
        // Boost.JSON strings are UTF-8, so the length is that of the bytes, not of the QString:
        // "Hà" is 2 characters but 3 bytes.
        const QByteArray utf8 = keyword.toUtf8();
        queries["keyword"] = boost::json::string(utf8.constData(), std::size_t(utf8.size()));
    }
    // Stays empty for the list of all calls. The test is whether the lane declares `missed`, not
    // what it is set to, so a lane declaring it false would ask for missed calls as well.
    std::optional<bool> missed;
    if constexpr (requires { Lane::missed; }) missed = true;
    co_return co_await _repository.getMyCalls(page, missed, std::move(queries));
}

}  // namespace calling

#include "moc_my_calls_bloc.cpp"
