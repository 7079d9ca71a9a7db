#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "core/data/models/meta_list_response.h"
#include "core/data/remote/app_failure.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/chunked_list.h"
#include "foundation/bloc/shared_list.h"
#include "user_interface/presentation/widgets/lists/page_tickets.h"

namespace user_interface {

// Which road a page came by (a holder's _onPage hook may treat them apart).
enum class PageRoad { next, refresh, search };

// What tells a list its last page: the answer's `meta.totalPage` equal to the
// page asked (the default), or an answer without `meta.next` (lists counted
// from 0 whose server names the page that follows; an answer without a paging
// record is then a last page, not a failure).
enum class PageEnd { atTotalPage, withoutNext };

// The search a page is asked with: none for an empty keyword (the whole list).
inline std::optional<QString> searchOf(const QString& keyword) {
    return keyword.isEmpty() ? std::nullopt : std::optional<QString>(keyword);
}

// A state told apart by a kind field of one state struct (`state.kind`), for
// holders whose states are one struct rather than a variant of types:
// `using Loading = StateKind<MyState::Kind::Loading>;`.
template <auto K>
struct StateKind {
    static constexpr auto kind = K;
};

namespace detail {
template <class L, class = void>
struct SearchClearedOf {
    using type = typename L::Loaded;
};
template <class L>
struct SearchClearedOf<L, std::void_t<typename L::SearchCleared>> {
    using type = typename L::SearchCleared;
};
template <class L>
concept KeyedList = requires(const typename L::Record& r) {
    L::keyOf(r);
};
template <class L>
struct KeyOf {
    using type = std::monostate;  // records without a key
};
template <KeyedList L>
struct KeyOf<L> {
    using type = decltype(L::keyOf(std::declval<const typename L::Record&>()));
};
}  // namespace detail

// The one paged list of the app's state holders: a plain list loaded page by
// page, a search list with its own paging, refresh, reset, live upserts and
// removals by key. A holder keeps its own event and state names and writes
// only its record, its query, its request and its row painter; this class does
// the paging.
//
// `List` tells where the holder's state keeps what (member pointers into the
// data every state carries) and names the states:
//
//     struct ChatList {
//         using Record = core::ChatInfo;
//         using Data = InternalChatData;           // the fields every state has
//         static qint64 keyOf(const Record& r) { return r.id; }
//         static constexpr int kFirstPage = 1;     // or 0
//         static constexpr auto rows = &Data::chatList;
//         static constexpr auto page = &Data::page;
//         static constexpr auto atEnd = &Data::hasReachedMax;
//         static constexpr auto searchRows = &Data::chatListSearch;   // lists
//         static constexpr auto searchPage = &Data::searchPage;       // without a
//         static constexpr auto searchAtEnd = &Data::searchReachedMax;// search: none
//         using Initial = ...; using Loading = ...; using Loaded = ...;
//         using Refreshing = ...; using Error = ...;   // Error has `error` (an
//                                                      // AppFailure, or its text)
//         using SearchLoading = ...; using SearchLoaded = ...; using SearchError = ...;
//     };
//
// `Base` is the holder's base (a foundation::Bloc or foundation::PersistedBloc of
// the holder's events and states). The holder (`Derived`) provides the request:
//
//     QCoro::Task<core::MetaListResponse<Record>> _fetchPage(int page, QString keyword,
//                                                            PageRoad road);
//
// (keyword empty for the plain list) and may provide
//
//     void _onPage(Data& next, const core::MetaListResponse<Record>& answer, PageRoad road);
//
// to take more from an answer (totals, what its request fetched beside the page).
// (both may be private, with `friend class user_interface::PagedListBloc<...>`).
// Its event handlers call _nextPage(), _refreshList(), _searchList(),
// _clearSearch() (or _searchOrClear() for both), _resetList(), and the row helpers below.
//
// A holder with several lists in one state (all calls and missed calls) names
// one such struct per list, a lane, and passes it to the calls below
// (`_nextPage<Missed>()`); each lane keeps its own loads. A lane may name
// `SearchCleared`, the state a cleared search ends in (its `Loaded` when not),
// and `static bool sameTop(const Rows& held, const std::vector<Record>& page)`:
// a refresh whose first page it calls the same keeps every page loaded.
// States may be `StateKind`s of one state struct in place of types.
//
// Options a lane may name (each has a default):
// - `static constexpr PageEnd kEnd`: what ends the list (`atTotalPage`);
// - `static constexpr bool kShowsLoadingMore = false`: a further page is asked
//   without a loading state (the state stays as it is until the answer);
// - `static constexpr bool kPagesWithoutMeta = true`: a page of records without its
//   paging record is listed as one that is not the last (else it fails);
// - a list whose screen counts its pages asks them by _pageAt(page) in place
//   of _nextPage(): the first page starts the list again (its answer is the
//   list), a later one is appended;
// - no `keyOf`: records without a key of their own (a list the server sends
//   whole, duplicates and all). The rows are the answers' records as they
//   stand, moved in (nothing is dropped as listed already, and `_onPage` reads
//   them from the state it is given); there is no upsert or removal by key.
// - the answer of `_fetchPage` may be a type derived from the page, carrying
//   what the request worked out beside it (e.g. on a worker thread); `_onPage`
//   is then given that type and moves it into the state.
//
// A list of one request (not paged) is a list whose first page is its last:
// every load is `_pageAt(kFirstPage)` (a load asked while one runs supersedes
// it, the newest wins), with `kEnd = withoutNext` and an answer without paging
// record. A search the holder answers itself (over the rows it holds) is the
// search road: `_fetchPage` answers `PageRoad::search` without the network.
//
// Rules, the same in every list:
// - one page load at a time per list; an answer of a load superseded by a
//   refresh, a new search, a change of the query (_dropPages) or a reset is
//   dropped (PageTickets), and so is every answer of a session ended since
//   (sessionTicket); a new search keyword is asked at once, also while a page
//   of the last one is on its way (the newest keyword wins);
// - a record whose key is listed already is not listed twice;
// - a page that comes back empty ends its list; the page equal to the answer's
//   last page ends it too;
// - a failed page, refresh or search keeps every row: the error state carries
//   the rows of the state before it, with the page counter set back.
//
// The rows are a std::vector<Record> or, for a long list, a
// foundation::SharedList<Record>: every state then shares one copy of them and
// a new state copies none. A list of thousands of rows that grows by pages
// holds a foundation::ChunkedList<Record>: a page then adds a run of its own
// rows and copies none of the others.
template <class Derived, class List, class Base>
class PagedListBloc : public Base {
  public:
    using Record = typename List::Record;
    using Data = typename List::Data;
    using Page = core::MetaListResponse<Record>;
    using Key = typename detail::KeyOf<List>::type;
    using State = typename Base::State;

    const Data& listData() const {
        if constexpr (std::is_same_v<State, Data>)
            return this->state();
        else
            return std::visit([](const auto& s) -> const Data& { return s; }, this->state());
    }

  protected:
    using Base::Base;

    // A state of type S carrying the current data.
    // What passes from one state to the next is the data, minus what the
    // holder's optional `static void _dropTransient(Data&)` takes out (a field
    // that stands for one state only).
    template <class S>
    auto _with() const {
        if constexpr (requires { S::kind; }) {
            Data s = listData();
            s.kind = S::kind;
            if constexpr (requires(Data & d) { Derived::_dropTransient(d); })
                Derived::_dropTransient(s);
            return s;
        } else {
            S s;
            static_cast<Data&>(s) = listData();
            if constexpr (requires(Data & d) { Derived::_dropTransient(d); })
                Derived::_dropTransient(s);
            return s;
        }
    }

    // The current state is an S.
    template <class S>
    bool _isIn() const {
        if constexpr (requires { S::kind; })
            return listData().kind == S::kind;
        else
            return this->template is<S>();
    }

    // ------------------------------------------------------------ paging

    // `again`: a reload of a list with no rows, which asks its first page even
    // when an empty answer ended it.
    template <class L = List>
    QCoro::Task<> _nextPage(bool again = false) {
        const Data& d = listData();
        if (_isIn<typename L::Loading>()) co_return;
        if (d.*L::atEnd && !(again && (d.*L::rows).empty())) co_return;
        // With no rows the first page is the next, whatever the list counts from.
        const int next = (d.*L::rows).empty() ? L::kFirstPage : int(d.*L::page) + 1;
        co_await _appendPage<L>(next, next - 1);
    }

    // The page `page` of a list whose holder counts its pages (they come in its
    // events). The first page starts the list again: the pages and refreshes on
    // their way are dropped, the rows stay while it loads (or go, `keepRows`
    // false), and its answer is the list (an empty answer an empty list). A
    // later page is appended as _nextPage appends, unless the list is at its end
    // or a page is on its way. A failure keeps the rows and the page the state had.
    template <class L = List>
    QCoro::Task<> _pageAt(int page, bool keepRows = true) {
        const Data& d = listData();
        if (page != L::kFirstPage) {
            if (d.*L::atEnd || _isIn<typename L::Loading>()) co_return;
            co_await _appendPage<L>(page, int(d.*L::page));
            co_return;
        }
        Lane& lane = _lane<L>();
        lane.plain.reset();
        lane.lists.invalidate();
        const auto ticket = lane.plain.nextAt(page);
        const auto session = this->sessionTicket();
        const int none = std::max(0, L::kFirstPage - 1);  // the page of a list with no rows
        auto loading = _with<typename L::Loading>();
        if (!keepRows) {
            (loading.*L::rows).clear();
            loading.*L::page = none;
            loading.*L::atEnd = false;
        }
        this->emit(std::move(loading));
        try {
            auto answer = co_await _fetch<L>(page, QString(), PageRoad::refresh);
            if (!session) co_return;
            const bool items = _checked<L>(answer);
            const bool last = !items || _isLast<L>(answer, page);
            if (!lane.plain.take(*ticket, last)) co_return;
            auto s = _with<typename L::Loaded>();
            s.*L::rows = items ? _listed<std::remove_cvref_t<decltype(s.*L::rows)>>(*answer.data)
                               : std::remove_cvref_t<decltype(s.*L::rows)>{};
            s.*L::page = items ? page : none;
            s.*L::atEnd = last;
            _hook<L>(s, answer, PageRoad::refresh);
            this->emit(std::move(s));
        } catch (...) {
            if (!session || !lane.plain.fail(*ticket)) co_return;
            auto s = _with<typename L::Error>();
            _setFailure(s, std::current_exception());
            this->emit(std::move(s));
        }
    }

    // The first page again, in place of the rows (a list with no rows asks its
    // next page instead). An empty or failed answer keeps the rows.
    template <class L = List>
    QCoro::Task<> _refreshList() {
        if ((listData().*L::rows).empty()) {
            co_await _nextPage<L>(true);
            co_return;
        }
        if (_isIn<typename L::Refreshing>()) co_return;
        const auto session = this->sessionTicket();
        const auto lists = _lane<L>().lists.current(this);
        this->emit(_with<typename L::Refreshing>());
        try {
            auto answer = co_await _fetch<L>(L::kFirstPage, QString(), PageRoad::refresh);
            if (!session || !lists) co_return;
            const bool items = _checked<L>(answer);
            auto s = _with<typename L::Loaded>();
            bool same = false;
            if constexpr (requires { L::sameTop(s.*L::rows, *answer.data); })
                same = items && L::sameTop(s.*L::rows, *answer.data);
            if (items && !same) {
                // A page still on its way belongs to the rows this one replaces.
                _lane<L>().plain.reset();
                s.*L::rows = _listed<std::remove_cvref_t<decltype(s.*L::rows)>>(*answer.data);
                s.*L::page = L::kFirstPage;
                s.*L::atEnd = _isLast<L>(answer, L::kFirstPage);
            }
            _hook<L>(s, answer, PageRoad::refresh);
            this->emit(std::move(s));
        } catch (...) {
            if (!session || !lists) co_return;
            auto s = _with<typename L::Error>();
            _setFailure(s, std::current_exception());
            this->emit(std::move(s));
        }
    }

    // A search by `keyword` (not empty): `isNew` starts it at its first page,
    // else its next page is asked.
    template <class L = List>
    QCoro::Task<> _searchList(QString keyword, bool isNew) requires requires {
        L::searchRows;
    }
    {
        // A next page waits for the page on its way; a new keyword supersedes it.
        if (!isNew && _isIn<typename L::SearchLoading>()) co_return;
        const Data& d = listData();
        if (d.*L::searchAtEnd && !isNew) co_return;
        PageTickets& search = _lane<L>().search;
        if (isNew) search.reset();  // a new search supersedes the pages of the last one
        const int page = isNew ? L::kFirstPage : int(d.*L::searchPage) + 1;
        const auto ticket = search.nextAt(page);
        if (!ticket) co_return;
        const auto session = this->sessionTicket();
        auto loading = _with<typename L::SearchLoading>();
        if (isNew) {
            (loading.*L::searchRows).clear();
            loading.*L::searchAtEnd = false;
        }
        loading.*L::searchPage = page;
        this->emit(std::move(loading));
        try {
            auto answer = co_await _fetch<L>(page, keyword, PageRoad::search);
            if (!session) co_return;
            const bool items = _checked<L>(answer);
            if (!search.take(*ticket, !items || _isLast<L>(answer, page))) co_return;
            auto s = _with<typename L::SearchLoaded>();
            if (items) {
                s.*L::searchRows = _appended(s.*L::searchRows, *answer.data);
                s.*L::searchAtEnd = _isLast<L>(answer, page);
            } else {
                s.*L::searchPage = page - 1;
                s.*L::searchAtEnd = true;
            }
            _hook<L>(s, answer, PageRoad::search);
            this->emit(std::move(s));
        } catch (...) {
            if (!session || !search.fail(*ticket)) co_return;
            auto s = _with<typename L::SearchError>();
            _setFailure(s, std::current_exception());
            s.*L::searchPage = page - 1;
            this->emit(std::move(s));
        }
    }

    // The search field's text: an empty one ends the search (_clearSearch), any
    // other is searched (_searchList).
    template <class L = List>
    QCoro::Task<> _searchOrClear(QString keyword, bool isNew) requires requires {
        L::searchRows;
    }
    {
        if (keyword.isEmpty()) {
            _clearSearch<L>();
            co_return;
        }
        co_await _searchList<L>(std::move(keyword), isNew);
    }

    // The search ends: its rows go, and a search page still on its way is dropped.
    // The two states the lists know for it: the search's, then the plain list's.
    template <class L = List>
    void _clearSearch() requires requires {
        L::searchRows;
    }
    {
        _dropSearch<L>();
        auto cleared = _with<typename L::SearchLoaded>();
        (cleared.*L::searchRows).clear();
        cleared.*L::searchPage = L::kFirstPage - 1;
        cleared.*L::searchAtEnd = false;
        this->emit(cleared);
        using Ended = typename detail::SearchClearedOf<L>::type;
        if constexpr (requires { Ended::kind; }) {
            cleared.kind = Ended::kind;
            this->emit(std::move(cleared));
        } else {
            Ended loaded;
            static_cast<Data&>(loaded) = cleared;
            this->emit(std::move(loaded));
        }
    }

    // The search page on its way is dropped (a holder that ends its search in a
    // state of its own, in place of _clearSearch()).
    template <class L = List>
    void _dropSearch() requires requires {
        L::searchRows;
    }
    { _lane<L>().search.reset(); }

    // The query changed: the pages on their way (plain and search) answer for a
    // list that is gone. The caller empties the rows and asks again.
    void _dropPages() {
        for (auto& [type, lane] : _lanes) {
            lane->plain.reset();
            lane->search.reset();
            lane->lists.invalidate();
        }
    }

    // Sign-out or reset: every answer still on its way is dropped, the state
    // goes back to `initial` (the Initial state with empty data when none).
    void _resetList() {
        if constexpr (requires { List::Initial::kind; }) {
            Data initial;
            initial.kind = List::Initial::kind;
            _resetList(std::move(initial));
        } else {
            _resetList(typename List::Initial{});
        }
    }
    void _resetList(State initial) {
        _dropPages();
        this->endSession();
        this->emit(std::move(initial));
    }

    template <class L = List>
    bool _pageLoading() const {
        const auto it = _lanes.find(std::type_index(typeid(L)));
        return it != _lanes.end() && it->second->plain.loading();
    }

    // ------------------------------------------------------------ rows

    // The rows followed by the records of `page` not listed yet.
    template <class Rows>
    static Rows appendUnique(Rows rows, const std::vector<Record>& page);

    // Where the row with `key` stands, or -1.
    template <class Rows>
    static int rowOf(const Rows& rows, const Key& key);

    enum class Place {
        inPlace,     // a listed row is replaced where it stands; an unlisted one is not added
        first,       // the row goes first, listed or not (a chat with a new message)
        firstIfNew,  // a listed row is replaced where it stands, a new one goes first
    };

    // Puts `record` into `rows` by its key, as `place` says; a row listed twice
    // (it should not be) is listed once after it. True when the rows changed.
    template <class Rows>
    static bool upsertRow(Rows& list, const Record& record, Place place);

    // Takes out the rows with `key`; true when there was one.
    template <class Rows>
    static bool removeRow(Rows& list, const Key& key);

  private:
    Derived& _derived() { return static_cast<Derived&>(*this); }

    // Page `page` appended to the rows; an empty or failed answer sets the page
    // counter to `back`.
    template <class L>
    QCoro::Task<> _appendPage(int page, int back) {
        PageTickets& plain = _lane<L>().plain;
        const auto ticket = plain.nextAt(page);
        if (!ticket) co_return;  // a page of this list is on its way
        const auto session = this->sessionTicket();
        if constexpr (_showsLoadingMore<L>()) {
            auto loading = _with<typename L::Loading>();
            loading.*L::page = ticket->page;
            this->emit(std::move(loading));
        }
        try {
            auto answer = co_await _fetch<L>(ticket->page, QString(), PageRoad::next);
            if (!session) co_return;
            const bool items = _checked<L>(answer);
            if (!plain.take(*ticket, !items || _isLast<L>(answer, ticket->page))) co_return;
            auto s = _with<typename L::Loaded>();
            if (items) {
                s.*L::rows = _appended(s.*L::rows, *answer.data);
                s.*L::page = ticket->page;
                s.*L::atEnd = _isLast<L>(answer, ticket->page);
            } else {
                s.*L::page = back;
                s.*L::atEnd = true;  // an empty page: nothing follows it
            }
            _hook<L>(s, answer, PageRoad::next);
            this->emit(std::move(s));
        } catch (...) {
            if (!session || !plain.fail(*ticket)) co_return;
            auto s = _with<typename L::Error>();
            _setFailure(s, std::current_exception());
            s.*L::page = back;
            this->emit(std::move(s));
        }
    }

    template <class L>
    static constexpr bool _showsLoadingMore() {
        if constexpr (requires { L::kShowsLoadingMore; })
            return L::kShowsLoadingMore;
        else
            return true;
    }
    template <class L>
    static constexpr PageEnd _end() {
        if constexpr (requires { L::kEnd; })
            return L::kEnd;
        else
            return PageEnd::atTotalPage;
    }

    static constexpr bool kKeyed = detail::KeyedList<List>;

    // appendUnique over the rows a state carries (a shared list is copied once);
    // a list without keys takes the records as they stand, moved out of the page.
    template <class Rows>
    static Rows _appended(Rows& rows, std::vector<Record>& page);

    // The rows of a first page.
    template <class Rows>
    static Rows _listed(std::vector<Record>& page);

    // An error state carries the failure, or its text where the state says so.
    template <class S>
    static void _setFailure(S& s, std::exception_ptr failure) {
        if constexpr (std::is_same_v<std::decay_t<decltype(s.error)>, QString>)
            s.error = core::failureText(failure);
        else
            s.error = core::AppFailure::of(failure);
    }

    // True when the answer holds records; a page of records without its paging
    // record is a failure where the record tells the last page, unless the list takes
    // such a page as one that is not the last (L::kPagesWithoutMeta).
    template <class L>
    static bool _checked(const Page& answer) {
        const bool items = answer.data && !answer.data->empty();
        if (items && !answer.meta && _end<L>() == PageEnd::atTotalPage && !_pagesWithoutMeta<L>())
            throw std::runtime_error("a page without its paging record");
        return items;
    }
    template <class L>
    static constexpr bool _pagesWithoutMeta() {
        if constexpr (requires { L::kPagesWithoutMeta; })
            return L::kPagesWithoutMeta;
        else
            return false;
    }
    template <class L>
    static bool _isLast(const Page& answer, int page) {
        if constexpr (_end<L>() == PageEnd::withoutNext)
            return !answer.meta || !answer.meta->next;
        else
            return answer.meta && answer.meta->totalPage == page;
    }

    // The request of lane L: `_fetchPage<L>(...)` for a holder of several lanes,
    // `_fetchPage(...)` for one of a single list.
    template <class L>
    auto _fetch(int page, QString keyword, PageRoad road) {
        if constexpr (requires { _derived().template _fetchPage<L>(page, keyword, road); })
            return _derived().template _fetchPage<L>(page, std::move(keyword), road);
        else
            return _derived()._fetchPage(page, std::move(keyword), road);
    }

    template <class L, class Answer>
    void _hook(Data& next, Answer& answer, PageRoad road) {
        if constexpr (std::is_same_v<L, List> &&
                      requires { _derived()._onPage(next, answer, road); })
            _derived()._onPage(next, answer, road);
        else if constexpr (requires { _derived().template _onPage<L>(next, answer, road); })
            _derived().template _onPage<L>(next, answer, road);
    }

    // What each lane has on its way.
    struct Lane {
        explicit Lane(int firstPage) : plain(firstPage), search(firstPage) {}
        PageTickets plain;
        PageTickets search;
        foundation::Generation lists;
    };
    template <class L>
    Lane& _lane() {
        auto& lane = _lanes[std::type_index(typeid(L))];
        if (!lane) lane = std::make_unique<Lane>(L::kFirstPage);
        return *lane;
    }

    std::map<std::type_index, std::unique_ptr<Lane>> _lanes;
};

}  // namespace user_interface

// The row helpers: appending, finding, upserting and removing rows by key.
#include "user_interface/presentation/blocs/paged_list_rows.h"
