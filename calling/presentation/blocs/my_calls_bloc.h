#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include "calling/data/models/my_call.h"
#include "calling/domain/repositories/calling_repository.h"
#include "foundation/bloc/persisted_bloc.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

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

// The two lists of the log, each with its search, for the kernel's paged list.
struct MyCallsLanes {
    template <auto K>
    using Is = user_interface::StateKind<K>;
    using K = MyCallsState::Kind;

    // What both lists share: the record, its key, pages from 1, and the
    // refresh rule: page 1 whose leading calls are the held ones (by their
    // date) keeps every page loaded.
    struct Calls {
        using Record = MyCall;
        using Data = MyCallsState;
        static QString keyOf(const MyCall& c) { return c.rowKey(); }
        static constexpr int kFirstPage = 1;
        static bool sameTop(const QList<MyCall>& held, const std::vector<MyCall>& page);
    };
    struct All : Calls {
        static constexpr auto rows = &MyCallsState::myCalls;
        static constexpr auto page = &MyCallsState::page;
        static constexpr auto atEnd = &MyCallsState::hasReachedMax;
        static constexpr auto searchRows = &MyCallsState::searchMyCalls;
        static constexpr auto searchPage = &MyCallsState::searchPage;
        static constexpr auto searchAtEnd = &MyCallsState::searchHasReachedMax;
        using Initial = Is<K::MyCallsInitial>;
        using Loading = Is<K::MyCallsLoading>;
        using Loaded = Is<K::MyCallsLoaded>;
        using Refreshing = Is<K::MyCallsRefreshing>;
        using Error = Is<K::MyCallsError>;
        using SearchLoading = Is<K::SearchMyCallsLoading>;
        using SearchLoaded = Is<K::SearchMyCallsLoaded>;
        using SearchError = Is<K::SearchMyCallsError>;
    };
    struct Missed : Calls {
        static constexpr bool missed = true;
        static constexpr auto rows = &MyCallsState::myMissedCalls;
        static constexpr auto page = &MyCallsState::missedCallPage;
        static constexpr auto atEnd = &MyCallsState::missedCallHasReachedMax;
        static constexpr auto searchRows = &MyCallsState::searchMyMissedCalls;
        static constexpr auto searchPage = &MyCallsState::searchMissedCallPage;
        static constexpr auto searchAtEnd = &MyCallsState::searchMissedCallHasReachedMax;
        using Initial = Is<K::MyCallsInitial>;
        using Loading = Is<K::MyMissedCallsLoading>;
        using Loaded = Is<K::MyMissedCallsLoaded>;
        using Refreshing = Is<K::MyMissedCallsRefreshing>;
        using Error = Is<K::MyMissedCallsError>;
        using SearchLoading = Is<K::SearchMyMissedCallsLoading>;
        using SearchLoaded = Is<K::SearchMyMissedCallsLoaded>;
        using SearchError = Is<K::SearchMyMissedCallsError>;
        // A cleared search of either list ends in the all-calls list's state.
        using SearchCleared = Is<K::MyCallsLoaded>;
    };
};

// Persisted as "MyCallsBloc": the two main lists with their counters.
//
// Per list, one page load at a time (a next page asked while one is on its way
// is dropped); a refresh that brings a new top replaces the rows and drops the
// page still on its way; a new search keyword supersedes the search on its
// way, a cleared search and a reset drop the answers they supersede. So pages
// of overlapping loads never interleave.
class MyCallsBloc : public user_interface::PagedListBloc<
                        MyCallsBloc, MyCallsLanes::All,
                        foundation::PersistedBloc<MyCallsBloc, MyCallsEvent, MyCallsState>> {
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
    // The stored entry's text: the first calls are shown while the others are read.
    static std::optional<MyCallsState> fromJsonText(std::string_view text,
                                                    const std::function<void(MyCallsState)>& head);
    // Only the states that settle the lists are written (initial after a reset,
    // a loaded page): loading, refreshing, search and error states keep the
    // entry as the last settled state left it, and cost no write.
    static std::optional<boost::json::value> toJson(const MyCallsState& state);

  private:
    friend class user_interface::PagedListBloc<
        MyCallsBloc, MyCallsLanes::All,
        foundation::PersistedBloc<MyCallsBloc, MyCallsEvent, MyCallsState>>;

    void _reset(ResetMyCallsEvent);
    QCoro::Task<> _getMyCalls(GetMyCallsEvent);
    QCoro::Task<> _refreshMyCalls(RefreshMyCallsEvent);
    QCoro::Task<> _getMyMissedCalls(GetMyMissedCallsEvent);
    QCoro::Task<> _refreshMyMissedCalls(RefreshMyMissedCallsEvent);
    QCoro::Task<> _searchMyCalls(SearchMyCallsEvent event);
    QCoro::Task<> _searchMyMissedCalls(SearchMyMissedCallsEvent event);

    template <class Lane>
    QCoro::Task<> _search(const QString& keyword, bool isNewSearch);
    template <class Lane>
    QCoro::Task<core::MetaListResponse<MyCall>> _fetchPage(int page, QString keyword,
                                                           user_interface::PageRoad road);
    // An error stands for its own state only.
    static void _dropTransient(MyCallsState& s) { s.error.clear(); }

    CallingRepository& _repository;
};

}  // namespace calling
