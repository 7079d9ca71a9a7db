#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/data/models/meta_list_response.h"
#include "core/data/remote/app_failure.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/shared_list.h"
#include "user_interface/presentation/widgets/lists/page_tickets.h"

namespace user_interface {

// Which road a page came by (a holder's _onPage hook may treat them apart).
enum class PageRoad { next, refresh, search };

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
// _clearSearch(), _resetList(), and the row helpers below.
//
// Rules, the same in every list:
// - one page load at a time per list; an answer of a load superseded by a
//   refresh, a new search, a change of the query (_dropPages) or a reset is
//   dropped (PageTickets), and so is every answer of a session ended since
//   (sessionTicket);
// - a record whose key is listed already is not listed twice;
// - a page that comes back empty ends its list; the page equal to the answer's
//   last page ends it too;
// - a failed page, refresh or search keeps every row: the error state carries
//   the rows of the state before it, with the page counter set back.
//
// The rows are a std::vector<Record> or, for a long list, a
// foundation::SharedList<Record>: every state then shares one copy of them and
// a new state copies none.
template <class Derived, class List, class Base>
class PagedListBloc : public Base {
  public:
    using Record = typename List::Record;
    using Data = typename List::Data;
    using Page = core::MetaListResponse<Record>;
    using Key = decltype(List::keyOf(std::declval<const Record&>()));

    const Data& listData() const {
        return std::visit([](const auto& s) -> const Data& { return s; }, this->state());
    }

  protected:
    using Base::Base;

    static constexpr bool kHasSearch = requires { List::searchRows; };

    // A state of type S carrying the current data.
    // What passes from one state to the next is the data, minus what the
    // holder's optional `static void _dropTransient(Data&)` takes out (a field
    // that stands for one state only).
    template <class S>
    S _with() const {
        S s;
        static_cast<Data&>(s) = listData();
        if constexpr (requires(Data & d) { Derived::_dropTransient(d); })
            Derived::_dropTransient(s);
        return s;
    }

    // ------------------------------------------------------------ paging

    // `again`: a reload of a list with no rows, which asks its first page even
    // when an empty answer ended it.
    QCoro::Task<> _nextPage(bool again = false) {
        const Data& d = listData();
        if (this->template is<typename List::Loading>()) co_return;
        if (d.*List::atEnd && !(again && (d.*List::rows).empty())) co_return;
        // With no rows the first page is the next, whatever the list counts from.
        const int next = (d.*List::rows).empty() ? List::kFirstPage : int(d.*List::page) + 1;
        const auto ticket = _plain.nextAt(next);
        if (!ticket) co_return;  // a page of this list is on its way
        const auto session = this->sessionTicket();
        auto loading = _with<typename List::Loading>();
        loading.*List::page = ticket->page;
        this->emit(std::move(loading));
        try {
            Page answer = co_await _derived()._fetchPage(ticket->page, QString(), PageRoad::next);
            if (!session) co_return;
            const bool items = _checked(answer);
            if (!_plain.take(*ticket, !items || _isLast(answer, ticket->page))) co_return;
            auto s = _with<typename List::Loaded>();
            if (items) {
                s.*List::rows = _appended(s.*List::rows, *answer.data);
                s.*List::page = ticket->page;
                s.*List::atEnd = _isLast(answer, ticket->page);
            } else {
                s.*List::page = ticket->page - 1;
                s.*List::atEnd = true;  // an empty page: nothing follows it
            }
            _hook(s, answer, PageRoad::next);
            this->emit(std::move(s));
        } catch (...) {
            if (!session || !_plain.fail(*ticket)) co_return;
            auto s = _with<typename List::Error>();
            _setFailure(s, std::current_exception());
            s.*List::page = ticket->page - 1;
            this->emit(std::move(s));
        }
    }

    // The first page again, in place of the rows (a list with no rows asks its
    // next page instead). An empty or failed answer keeps the rows.
    QCoro::Task<> _refreshList() {
        if ((listData().*List::rows).empty()) {
            co_await _nextPage(true);
            co_return;
        }
        if (this->template is<typename List::Refreshing>()) co_return;
        const auto session = this->sessionTicket();
        const auto lists = _lists.current(this);
        this->emit(_with<typename List::Refreshing>());
        try {
            Page answer =
                co_await _derived()._fetchPage(List::kFirstPage, QString(), PageRoad::refresh);
            if (!session || !lists) co_return;
            const bool items = _checked(answer);
            auto s = _with<typename List::Loaded>();
            if (items) {
                // A page still on its way belongs to the rows this one replaces.
                _plain.reset();
                s.*List::rows = appendUnique({}, *answer.data);
                s.*List::page = List::kFirstPage;
                s.*List::atEnd = _isLast(answer, List::kFirstPage);
            }
            _hook(s, answer, PageRoad::refresh);
            this->emit(std::move(s));
        } catch (...) {
            if (!session || !lists) co_return;
            auto s = _with<typename List::Error>();
            _setFailure(s, std::current_exception());
            this->emit(std::move(s));
        }
    }

    // A search by `keyword` (not empty): `isNew` starts it at its first page,
    // else its next page is asked.
    QCoro::Task<> _searchList(QString keyword, bool isNew) requires kHasSearch {
        if (this->template is<typename List::SearchLoading>()) co_return;
        const Data& d = listData();
        if (d.*List::searchAtEnd && !isNew) co_return;
        if (isNew) _search.reset();  // a new search supersedes the pages of the last one
        const int page = isNew ? List::kFirstPage : int(d.*List::searchPage) + 1;
        const auto ticket = _search.nextAt(page);
        if (!ticket) co_return;
        const auto session = this->sessionTicket();
        auto loading = _with<typename List::SearchLoading>();
        if (isNew) {
            (loading.*List::searchRows).clear();
            loading.*List::searchAtEnd = false;
        }
        loading.*List::searchPage = page;
        this->emit(std::move(loading));
        try {
            Page answer = co_await _derived()._fetchPage(page, keyword, PageRoad::search);
            if (!session) co_return;
            const bool items = _checked(answer);
            if (!_search.take(*ticket, !items || _isLast(answer, page))) co_return;
            auto s = _with<typename List::SearchLoaded>();
            if (items) {
                s.*List::searchRows = _appended(s.*List::searchRows, *answer.data);
                s.*List::searchAtEnd = _isLast(answer, page);
            } else {
                s.*List::searchPage = page - 1;
                s.*List::searchAtEnd = true;
            }
            _hook(s, answer, PageRoad::search);
            this->emit(std::move(s));
        } catch (...) {
            if (!session || !_search.fail(*ticket)) co_return;
            auto s = _with<typename List::SearchError>();
            _setFailure(s, std::current_exception());
            s.*List::searchPage = page - 1;
            this->emit(std::move(s));
        }
    }

    // The search ends: its rows go, and a search page still on its way is dropped.
    // The two states the lists know for it: the search's, then the plain list's.
    void _clearSearch() requires kHasSearch {
        _search.reset();
        auto cleared = _with<typename List::SearchLoaded>();
        (cleared.*List::searchRows).clear();
        cleared.*List::searchPage = List::kFirstPage - 1;
        cleared.*List::searchAtEnd = false;
        this->emit(cleared);
        typename List::Loaded loaded;
        static_cast<Data&>(loaded) = cleared;
        this->emit(std::move(loaded));
    }

    // The query changed: the pages on their way (plain and search) answer for a
    // list that is gone. The caller empties the rows and asks again.
    void _dropPages() {
        _plain.reset();
        _search.reset();
        _lists.invalidate();
    }

    // Sign-out or reset: every answer still on its way is dropped, the state
    // goes back to `initial`.
    void _resetList(typename List::Initial initial = {}) {
        _dropPages();
        this->endSession();
        this->emit(std::move(initial));
    }

    bool _pageLoading() const { return _plain.loading(); }

    // ------------------------------------------------------------ rows

    // The rows followed by the records of `page` not listed yet.
    static std::vector<Record> appendUnique(std::vector<Record> rows,
                                            const std::vector<Record>& page) {
        QHash<Key, bool> seen;
        seen.reserve(qsizetype(rows.size() + page.size()));
        for (const Record& row : rows) seen.insert(List::keyOf(row), true);
        rows.reserve(rows.size() + page.size());
        for (const Record& row : page) {
            const Key key = List::keyOf(row);
            if (seen.contains(key)) continue;
            seen.insert(key, true);
            rows.push_back(row);
        }
        return rows;
    }

    // Where the row with `key` stands, or -1.
    static int rowOf(const std::vector<Record>& rows, const Key& key) {
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const Record& r) { return List::keyOf(r) == key; });
        return it == rows.end() ? -1 : int(it - rows.begin());
    }

    enum class Place {
        inPlace,     // a listed row is replaced where it stands; an unlisted one is not added
        first,       // the row goes first, listed or not (a chat with a new message)
        firstIfNew,  // a listed row is replaced where it stands, a new one goes first
    };

    // Puts `record` into `rows` by its key, as `place` says; a row listed twice
    // (it should not be) is listed once after it. True when the rows changed.
    template <class Rows>
    static bool upsertRow(Rows& list, const Record& record, Place place) {
        const Key key = List::keyOf(record);
        if (rowOf(list, key) < 0 && place == Place::inPlace) return false;
        std::vector<Record>& rows = foundation::editRows(list);
        const int at = rowOf(rows, key);
        if (at < 0 && place == Place::inPlace) return false;
        if (at >= 0 && place != Place::first) {
            if (rows[std::size_t(at)] == record) return false;
            rows[std::size_t(at)] = record;
            return true;
        }
        if (at == 0 && rows.front() == record) return false;
        removeRow(rows, key);
        rows.insert(rows.begin(), record);
        return true;
    }

    // Takes out the rows with `key`; true when there was one.
    template <class Rows>
    static bool removeRow(Rows& list, const Key& key) {
        if (rowOf(list, key) < 0) return false;
        std::vector<Record>& rows = foundation::editRows(list);
        const auto before = rows.size();
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Record& r) { return List::keyOf(r) == key; }),
                   rows.end());
        return rows.size() != before;
    }

  private:
    Derived& _derived() { return static_cast<Derived&>(*this); }

    // appendUnique over the rows a state carries (a shared list is copied once).
    template <class Rows>
    static std::vector<Record> _appended(Rows& rows, const std::vector<Record>& page) {
        if constexpr (std::is_same_v<Rows, std::vector<Record>>)
            return appendUnique(std::move(rows), page);
        else {
            std::vector<Record> copy;
            copy.reserve(rows.size() + page.size());
            copy.insert(copy.end(), rows.begin(), rows.end());
            return appendUnique(std::move(copy), page);
        }
    }

    // An error state carries the failure, or its text where the state says so.
    template <class S>
    static void _setFailure(S& s, std::exception_ptr failure) {
        if constexpr (std::is_same_v<std::decay_t<decltype(s.error)>, QString>)
            s.error = core::failureText(failure);
        else
            s.error = core::AppFailure::of(failure);
    }

    // True when the answer holds records; a page of records without its paging
    // record is a failure.
    static bool _checked(const Page& answer) {
        const bool items = answer.data && !answer.data->empty();
        if (items && !answer.meta) throw std::runtime_error("a page without its paging record");
        return items;
    }
    static bool _isLast(const Page& answer, int page) {
        return answer.meta && answer.meta->totalPage == page;
    }

    void _hook(Data& next, const Page& answer, PageRoad road) {
        if constexpr (requires { _derived()._onPage(next, answer, road); })
            _derived()._onPage(next, answer, road);
    }

    PageTickets _plain{List::kFirstPage};
    PageTickets _search{List::kFirstPage};
    foundation::Generation _lists;
};

}  // namespace user_interface
