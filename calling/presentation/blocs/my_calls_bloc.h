#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <variant>

#include "calling/data/models/my_call.h"
#include "calling/domain/repositories/calling_repository.h"
#include "foundation/bloc/persisted_bloc.h"

namespace calling {

// The agent's call log: all calls and missed calls, each paged, and a keyword
// search in each, also paged. Every state carries every field.
struct MyCallsState {
    enum class Kind {
        MyCallsInitial,
        MyCallsLoading,
        MyCallsLoaded,
        MyCallsRefreshing,
        MyCallsError,
        MyMissedCallsLoading,
        MyMissedCallsLoaded,
        MyMissedCallsRefreshing,
        MyMissedCallsError,
        SearchMyCallsLoading,
        SearchMyCallsLoaded,
        SearchMyCallsError,
        SearchMyMissedCallsLoading,
        SearchMyMissedCallsLoaded,
        SearchMyMissedCallsError,
    };
    Kind kind = Kind::MyCallsInitial;

    QList<MyCall> myCalls;
    qint64 page = 0;
    bool hasReachedMax = false;
    QList<MyCall> searchMyCalls;
    qint64 searchPage = 0;
    bool searchHasReachedMax = false;
    QList<MyCall> myMissedCalls;
    qint64 missedCallPage = 0;
    bool missedCallHasReachedMax = false;
    QList<MyCall> searchMyMissedCalls;
    qint64 searchMissedCallPage = 0;
    bool searchMissedCallHasReachedMax = false;

    QString error;  // the error kinds only

    // Every field counts: two lists worked on at once must never lose a state
    // because an unrelated field happened to be equal.
    bool operator==(const MyCallsState&) const = default;
    bool is(Kind k) const { return kind == k; }
};

struct ResetMyCallsEvent {
    bool operator==(const ResetMyCallsEvent&) const = default;
};
struct GetMyCallsEvent {
    bool operator==(const GetMyCallsEvent&) const = default;
};
struct RefreshMyCallsEvent {
    bool operator==(const RefreshMyCallsEvent&) const = default;
};
struct GetMyMissedCallsEvent {
    bool operator==(const GetMyMissedCallsEvent&) const = default;
};
struct RefreshMyMissedCallsEvent {
    bool operator==(const RefreshMyMissedCallsEvent&) const = default;
};
struct SearchMyCallsEvent {
    QString keyword;
    bool isNewSearch = true;
    bool operator==(const SearchMyCallsEvent&) const = default;
};
struct SearchMyMissedCallsEvent {
    QString keyword;
    bool isNewSearch = true;
    bool operator==(const SearchMyMissedCallsEvent&) const = default;
};

using MyCallsEvent =
    std::variant<ResetMyCallsEvent, GetMyCallsEvent, RefreshMyCallsEvent, GetMyMissedCallsEvent,
                 RefreshMyMissedCallsEvent, SearchMyCallsEvent, SearchMyMissedCallsEvent>;

// Persisted as "MyCallsBloc": the two main lists with their counters.
//
// Per list, one request at a time decides it: a next page is not asked for while
// a page or a refresh of that list is on its way; a refresh asked for while a page
// is on its way runs when that page is in; a new search, a cleared search and a
// reset drop the answers of the requests they supersede. So pages of overlapping
// loads never interleave.
class MyCallsBloc : public foundation::PersistedBloc<MyCallsBloc, MyCallsEvent, MyCallsState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "MyCallsBloc";
    // Thousands of stored calls: decoded off the UI thread (fromJson reads only its argument).
    static constexpr bool kRestoreInBackground = true;
    // ... and written off the UI thread, only for the states toJson writes.
    static constexpr bool kWriteInBackground = true;
    static bool isSettled(const MyCallsState& state);

    explicit MyCallsBloc(CallingRepository& repository, QObject* parent = nullptr);

    static std::optional<MyCallsState> fromJson(const boost::json::value& json);
    // Only the states that settle the lists are written (initial after a reset,
    // a loaded page): loading, refreshing, search and error states keep the
    // entry as the last settled state left it, and cost no write.
    static std::optional<boost::json::value> toJson(const MyCallsState& state);

    enum ListId { All = 0, Missed = 1, SearchAll = 2, SearchMissed = 3 };

  private:
    struct Slot;
    static const Slot& _slot(ListId id);

    void _reset(ResetMyCallsEvent);
    void _getMyCalls(GetMyCallsEvent);
    void _refreshMyCalls(RefreshMyCallsEvent);
    void _getMyMissedCalls(GetMyMissedCallsEvent);
    void _refreshMyMissedCalls(RefreshMyMissedCallsEvent);
    void _searchMyCalls(SearchMyCallsEvent event);
    void _searchMyMissedCalls(SearchMyMissedCallsEvent event);

    void _nextPage(ListId id, QString keyword);
    void _refresh(ListId id);
    void _search(ListId id, QString keyword, bool isNewSearch);
    QCoro::Task<> _loadPage(ListId id, qint64 page, QString keyword, quint64 generation);
    QCoro::Task<> _loadFirstPage(ListId id, quint64 generation);
    void _afterRequest(ListId id);

    CallingRepository& _repository;
    struct Flight {
        bool busy = false;
        bool refreshPending = false;
        quint64 generation = 0;
    };
    std::array<Flight, 4> _flights;
};

}  // namespace calling
