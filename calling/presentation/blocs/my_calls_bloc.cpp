#include "calling/presentation/blocs/my_calls_bloc.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/async/spawn.h"
#include "foundation/json/codec.h"

namespace calling {

using Kind = MyCallsState::Kind;

struct MyCallsBloc::Slot {
    QList<MyCall> MyCallsState::*list;
    qint64 MyCallsState::*page;
    bool MyCallsState::*end;
    Kind loading;
    Kind loaded;
    Kind error;
    Kind refreshing;  // main lists only
    bool missed;
    bool search;
};

const MyCallsBloc::Slot& MyCallsBloc::_slot(ListId id) {
    static const std::array<Slot, 4> slots = {{
        {&MyCallsState::myCalls, &MyCallsState::page, &MyCallsState::hasReachedMax,
         Kind::MyCallsLoading, Kind::MyCallsLoaded, Kind::MyCallsError, Kind::MyCallsRefreshing,
         false, false},
        {&MyCallsState::myMissedCalls, &MyCallsState::missedCallPage,
         &MyCallsState::missedCallHasReachedMax, Kind::MyMissedCallsLoading,
         Kind::MyMissedCallsLoaded, Kind::MyMissedCallsError, Kind::MyMissedCallsRefreshing, true,
         false},
        {&MyCallsState::searchMyCalls, &MyCallsState::searchPage,
         &MyCallsState::searchHasReachedMax, Kind::SearchMyCallsLoading, Kind::SearchMyCallsLoaded,
         Kind::SearchMyCallsError, Kind::SearchMyCallsLoading, false, true},
        {&MyCallsState::searchMyMissedCalls, &MyCallsState::searchMissedCallPage,
         &MyCallsState::searchMissedCallHasReachedMax, Kind::SearchMyMissedCallsLoading,
         Kind::SearchMyMissedCallsLoaded, Kind::SearchMyMissedCallsError,
         Kind::SearchMyMissedCallsLoading, true, true},
    }};
    return slots[id];
}

MyCallsBloc::MyCallsBloc(CallingRepository& repository, QObject* parent)
    : PersistedBloc(MyCallsState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&MyCallsBloc::_reset);
    on(&MyCallsBloc::_getMyCalls);
    on(&MyCallsBloc::_refreshMyCalls);
    on(&MyCallsBloc::_getMyMissedCalls);
    on(&MyCallsBloc::_refreshMyMissedCalls);
    on(&MyCallsBloc::_searchMyCalls);
    on(&MyCallsBloc::_searchMyMissedCalls);
}

// --- persisted form ---------------------------------------------------------

namespace {

bool readCalls(const boost::json::object& o, const char* key, QList<MyCall>& out) {
    const auto* v = o.if_contains(key);
    const auto* a = v ? v->if_array() : nullptr;
    if (!a) return false;
    out.reserve(qsizetype(a->size()));
    for (const auto& e : *a) out.append(foundation::json::decode<MyCall>(e));
    return true;
}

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

std::optional<MyCallsState> MyCallsBloc::fromJson(const boost::json::value& json) {
    const auto* o = json.if_object();
    if (!o) return std::nullopt;
    MyCallsState s;
    if (!readCalls(*o, "myCalls", s.myCalls) || !readInt(*o, "page", s.page) ||
        !readBool(*o, "hasReachedMax", s.hasReachedMax) ||
        !readCalls(*o, "myMissedCalls", s.myMissedCalls) ||
        !readInt(*o, "missedCallPage", s.missedCallPage) ||
        !readBool(*o, "missedCallHasReachedMax", s.missedCallHasReachedMax))
        return std::nullopt;
    return s;
}

bool MyCallsBloc::isSettled(const MyCallsState& s) {
    using Kind = MyCallsState::Kind;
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

void MyCallsBloc::_reset(ResetMyCallsEvent) {
    for (Flight& f : _flights) {
        f.busy = false;
        f.refreshPending = false;
        ++f.generation;
    }
    emit(MyCallsState{});
}

void MyCallsBloc::_getMyCalls(GetMyCallsEvent) { _nextPage(All, {}); }
void MyCallsBloc::_getMyMissedCalls(GetMyMissedCallsEvent) { _nextPage(Missed, {}); }
void MyCallsBloc::_refreshMyCalls(RefreshMyCallsEvent) { _refresh(All); }
void MyCallsBloc::_refreshMyMissedCalls(RefreshMyMissedCallsEvent) { _refresh(Missed); }
void MyCallsBloc::_searchMyCalls(SearchMyCallsEvent e) {
    _search(SearchAll, e.keyword, e.isNewSearch);
}
void MyCallsBloc::_searchMyMissedCalls(SearchMyMissedCallsEvent e) {
    _search(SearchMissed, e.keyword, e.isNewSearch);
}

void MyCallsBloc::_nextPage(ListId id, QString keyword) {
    const Slot& slot = _slot(id);
    const MyCallsState& current = state();
    if (_flights[id].busy || current.kind == slot.loading || current.*slot.end) return;
    MyCallsState next = current;
    next.kind = slot.loading;
    next.*slot.page += 1;
    next.error.clear();
    const qint64 page = next.*slot.page;
    emit(std::move(next));
    _flights[id].busy = true;
    foundation::spawn(_loadPage(id, page, std::move(keyword), _flights[id].generation));
}

void MyCallsBloc::_search(ListId id, QString keyword, bool isNewSearch) {
    const Slot& slot = _slot(id);
    Flight& flight = _flights[id];
    if (keyword.isEmpty()) {
        // Clearing drops whatever search page is still on its way.
        ++flight.generation;
        flight.busy = false;
        MyCallsState cleared = state();
        cleared.kind = slot.loaded;
        cleared.*slot.list = {};
        cleared.*slot.page = 0;
        cleared.*slot.end = false;
        cleared.error.clear();
        emit(cleared);
        cleared.kind = Kind::MyCallsLoaded;
        emit(std::move(cleared));
        return;
    }
    if (!isNewSearch) {
        _nextPage(id, std::move(keyword));
        return;
    }
    // A new keyword supersedes the search on its way.
    ++flight.generation;
    MyCallsState next = state();
    next.kind = slot.loading;
    next.*slot.list = {};
    next.*slot.page = 1;
    next.*slot.end = false;
    next.error.clear();
    emit(std::move(next));
    flight.busy = true;
    foundation::spawn(_loadPage(id, 1, std::move(keyword), flight.generation));
}

void MyCallsBloc::_refresh(ListId id) {
    const Slot& slot = _slot(id);
    if ((state().*slot.list).isEmpty()) {
        // A reload of an empty list asks its first page again, even when an empty
        // answer ended it.
        if (state().*slot.end && !_flights[id].busy) {
            MyCallsState again = state();
            again.*slot.end = false;
            _restoreState(std::move(again));
        }
        if (id == All)
            add(GetMyCallsEvent{});
        else
            add(GetMyMissedCallsEvent{});
        return;
    }
    Flight& flight = _flights[id];
    if (flight.busy) {
        flight.refreshPending = true;  // runs once the page on its way is in
        return;
    }
    MyCallsState next = state();
    next.kind = slot.refreshing;
    next.error.clear();
    emit(std::move(next));
    flight.busy = true;
    foundation::spawn(_loadFirstPage(id, flight.generation));
}

void MyCallsBloc::_afterRequest(ListId id) {
    Flight& flight = _flights[id];
    flight.busy = false;
    if (flight.refreshPending) {
        flight.refreshPending = false;
        _refresh(id);
    }
}

QCoro::Task<> MyCallsBloc::_loadPage(ListId id, qint64 page, QString keyword, quint64 generation) {
    const auto alive = guard();
    const auto session = sessionTicket();
    const Slot& slot = _slot(id);
    boost::json::object queries;
    if (slot.search) {
        const QByteArray utf8 = keyword.toUtf8();
        queries["keyword"] = boost::json::string(utf8.constData(), std::size_t(utf8.size()));
    }
    std::optional<bool> missed;
    if (slot.missed) missed = true;
    std::optional<core::MetaListResponse<MyCall>> answer;
    std::exception_ptr failure;
    try {
        answer = co_await _repository.getMyCalls(page, missed, std::move(queries));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !session || _flights[id].generation != generation) co_return;
    MyCallsState next = state();
    next.error.clear();
    try {
        if (failure) std::rethrow_exception(failure);
        const bool hasCalls = answer->data && !answer->data->empty();
        if (hasCalls) {
            if (!answer->meta) throw std::runtime_error("a page of calls came without its meta");
            QList<MyCall>& list = next.*slot.list;
            list.reserve(list.size() + qsizetype(answer->data->size()));
            for (MyCall& c : *answer->data) list.append(std::move(c));
            next.*slot.end = (next.*slot.page == answer->meta->totalPage);
        } else {
            next.*slot.page -= 1;
            next.*slot.end = true;  // an empty page: nothing follows it
        }
        next.kind = slot.loaded;
    } catch (...) {
        next = state();
        next.*slot.page -= 1;
        next.kind = slot.error;
        next.error = core::failureText(std::current_exception());
    }
    emit(std::move(next));
    _afterRequest(id);
}

QCoro::Task<> MyCallsBloc::_loadFirstPage(ListId id, quint64 generation) {
    const auto alive = guard();
    const auto session = sessionTicket();
    const Slot& slot = _slot(id);
    std::optional<bool> missed;
    if (slot.missed) missed = true;
    std::optional<core::MetaListResponse<MyCall>> answer;
    std::exception_ptr failure;
    try {
        answer = co_await _repository.getMyCalls(1, missed, {});
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !session || _flights[id].generation != generation) co_return;
    MyCallsState next = state();
    next.error.clear();
    try {
        if (failure) std::rethrow_exception(failure);
        const QList<MyCall>& held = next.*slot.list;
        if (answer->data && !answer->data->empty()) {
            const auto& data = *answer->data;
            const bool firstSame = !held.isEmpty() && data[0].callDate == held[0].callDate;
            // A one-call page counts as unchanged when its call is the first held;
            // with more calls the second must match too (a single held call
            // then counts as changed).
            const bool unchanged =
                firstSame &&
                (data.size() == 1 || (held.size() > 1 && data[1].callDate == held[1].callDate));
            if (!unchanged) {
                if (!answer->meta)
                    throw std::runtime_error("a page of calls came without its meta");
                QList<MyCall> fresh;
                fresh.reserve(qsizetype(data.size()));
                for (const MyCall& c : data) fresh.append(c);
                next.*slot.list = std::move(fresh);
                next.*slot.page = 1;
                next.*slot.end = (answer->meta->totalPage == 1);
            }
        }
        next.kind = slot.loaded;
    } catch (...) {
        next = state();
        next.kind = slot.error;
        next.error = core::failureText(std::current_exception());
    }
    emit(std::move(next));
    _afterRequest(id);
}

}  // namespace calling

#include "moc_my_calls_bloc.cpp"
