#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <variant>
#include <vector>

#include "core/data/models/meta_list_response.h"
#include "core/data/remote/app_failure.h"
#include "foundation/bloc/chunked_list.h"
#include "foundation/bloc/persisted_bloc.h"
#include "foundation/bloc/shared_list.h"
#include "foundation/bloc/stored_list.h"
#include "foundation/json/codec.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace dashboard {

// The dashboard's one paged, searchable list holder: pages counted from 1, a search
// with its own paging, the plain list kept between runs as {list, "page",
// "hasReachedMax"} under the holder's type name. Contracts, check-ins, bookings,
// products, orders and the older campaign list are its instances: each gives only a
// `Spec` with its record, its names and its request:
//
//     struct ContractListSpec {
//         using Record = Contract;                       // with an `id`, JSON codec
//         using Repository = ContractRepository;
//         static constexpr std::string_view kTypeName = "ContractBloc";
//         static constexpr const char* kListKey = "contracts";
//         static qint64 keyOf(const Record& r) { return r.id; }
//         static QCoro::Task<core::MetaListResponse<Record>> fetch(Repository& r, int page,
//                                                                   QString keyword);  // "" plain
//     };
//     using ContractBloc = DashboardListBloc<ContractListSpec>;
//
// The events and states are named once here for every instance (GetListEvent ...
// ListLoaded ...); paging, dropping late answers and keeping rows on failures are the
// kernel holder's.
template <class Spec>
struct DashboardListData {
    using Record = typename Spec::Record;
    // Shared by every state: a new state copies no rows. A long list (thousands of
    // stored rows) keeps them page by page: a next page copies none of the rows before it.
    using Rows = std::conditional_t < requires { requires Spec::kLargeList; }
    , foundation::ChunkedList<Record>, foundation::SharedList < Record >> ;
    Rows rows;
    Rows searchRows;
    qint64 page = 0;
    qint64 searchPage = 0;
    bool hasReachedMax = false;
    bool searchReachedMax = false;
    // The record a creation just made: only in the state that ends it.
    std::optional<Record> newRecord;
    bool operator==(const DashboardListData&) const = default;
};

#define PELM_DASHBOARD_LIST_STATE(Name)               \
    template <class Spec>                             \
    struct Name : DashboardListData<Spec> {           \
        bool operator==(const Name&) const = default; \
    };
#define PELM_DASHBOARD_LIST_ERROR(Name)               \
    template <class Spec>                             \
    struct Name : DashboardListData<Spec> {           \
        core::AppFailure error;                       \
        bool operator==(const Name&) const = default; \
    };
PELM_DASHBOARD_LIST_STATE(ListInitial)
PELM_DASHBOARD_LIST_STATE(ListLoading)
PELM_DASHBOARD_LIST_STATE(ListLoaded)
PELM_DASHBOARD_LIST_STATE(ListRefreshing)
PELM_DASHBOARD_LIST_STATE(SearchListLoading)
PELM_DASHBOARD_LIST_STATE(SearchListLoaded)
PELM_DASHBOARD_LIST_ERROR(SearchListError)
PELM_DASHBOARD_LIST_STATE(AddListLoading)
PELM_DASHBOARD_LIST_ERROR(AddListError)
#undef PELM_DASHBOARD_LIST_STATE
#undef PELM_DASHBOARD_LIST_ERROR

// A plain error compares its lists and pages only, whatever the failure.
template <class Spec>
struct ListError : DashboardListData<Spec> {
    core::AppFailure error;
    bool operator==(const ListError& o) const {
        return static_cast<const DashboardListData<Spec>&>(*this) == o;
    }
};

template <class Spec>
using DashboardListState =
    std::variant<ListInitial<Spec>, ListLoading<Spec>, ListLoaded<Spec>, ListRefreshing<Spec>,
                 ListError<Spec>, SearchListLoading<Spec>, SearchListLoaded<Spec>,
                 SearchListError<Spec>, AddListLoading<Spec>, AddListError<Spec>>;

template <class Spec>
struct GetListEvent {
    bool operator==(const GetListEvent&) const = default;
};
template <class Spec>
struct RefreshListEvent {
    bool operator==(const RefreshListEvent&) const = default;
};
// An empty keyword ends the search; `isNew` starts it at its first page.
template <class Spec>
struct SearchListEvent {
    QString keyword;
    bool isNew = false;
    bool operator==(const SearchListEvent&) const = default;
};
template <class Spec>
struct ResetListEvent {
    bool operator==(const ResetListEvent&) const = default;
};

// An instance whose records are created from the app names the input (`Creating`) and
// the request (`static QCoro::Task<Record> create(Repository&, Creating)`).
template <class Spec>
concept CreatesRecords = requires {
    typename Spec::Creating;
};
template <class Spec>
struct CreatingOf {
    using type = std::monostate;
};
template <CreatesRecords Spec>
struct CreatingOf<Spec> {
    using type = typename Spec::Creating;
};
// Creates one record: it goes first in a loaded list and is carried, once, as
// `newRecord` (a list never loaded stays unloaded and carries it alone).
template <class Spec>
struct AddListEvent {
    typename CreatingOf<Spec>::type entity;
};

template <class Spec>
using DashboardListEvent =
    std::variant<GetListEvent<Spec>, RefreshListEvent<Spec>, SearchListEvent<Spec>,
                 ResetListEvent<Spec>, AddListEvent<Spec>>;

// Where the kernel holder finds what in the states.
template <class Spec>
struct DashboardListShape {
    using Record = typename Spec::Record;
    using Data = DashboardListData<Spec>;
    static auto keyOf(const Record& r) { return Spec::keyOf(r); }
    static constexpr int kFirstPage = 1;
    static constexpr auto rows = &Data::rows;
    static constexpr auto page = &Data::page;
    static constexpr auto atEnd = &Data::hasReachedMax;
    static constexpr auto searchRows = &Data::searchRows;
    static constexpr auto searchPage = &Data::searchPage;
    static constexpr auto searchAtEnd = &Data::searchReachedMax;
    using Initial = ListInitial<Spec>;
    using Loading = ListLoading<Spec>;
    using Loaded = ListLoaded<Spec>;
    using Refreshing = ListRefreshing<Spec>;
    using Error = ListError<Spec>;
    using SearchLoading = SearchListLoading<Spec>;
    using SearchLoaded = SearchListLoaded<Spec>;
    using SearchError = SearchListError<Spec>;
};

template <class Spec>
class DashboardListBloc
    : public user_interface::PagedListBloc<
          DashboardListBloc<Spec>, DashboardListShape<Spec>,
          foundation::PersistedBloc<DashboardListBloc<Spec>, DashboardListEvent<Spec>,
                                    DashboardListState<Spec>>> {
    using Paged = user_interface::PagedListBloc<
        DashboardListBloc<Spec>, DashboardListShape<Spec>,
        foundation::PersistedBloc<DashboardListBloc<Spec>, DashboardListEvent<Spec>,
                                  DashboardListState<Spec>>>;
    friend Paged;

  public:
    using Record = typename Spec::Record;
    using State = DashboardListState<Spec>;
    static constexpr std::string_view kTypeName = Spec::kTypeName;
    // A long list (thousands of stored rows) is read and written off the UI thread.
    static constexpr bool kRestoreInBackground = requires { requires Spec::kLargeList; };
    static constexpr bool kWriteInBackground = kRestoreInBackground;

    explicit DashboardListBloc(typename Spec::Repository& repository, QObject* parent = nullptr)
        : Paged(ListInitial<Spec>{}, foundation::EventHandling::Concurrent, parent),
          _repository(repository) {
        this->on(&DashboardListBloc::_onGet);
        this->on(&DashboardListBloc::_onRefresh);
        this->on(&DashboardListBloc::_onSearch);
        this->on(&DashboardListBloc::_onReset);
        if constexpr (CreatesRecords<Spec>) this->on(&DashboardListBloc::_onAdd);
    }

    // The created record passes to no later state.
    static void _dropTransient(DashboardListData<Spec>& d) { d.newRecord.reset(); }

    // The stored plain list; anything that does not read restores nothing.
    static std::optional<State> fromJson(const boost::json::value& json) {
        const auto& o = json.as_object();
        ListLoaded<Spec> s;
        s.rows = foundation::json::decode<std::vector<Record>>(o.at(Spec::kListKey));
        const auto& page = o.at("page");
        const auto& max = o.at("hasReachedMax");
        if (!page.is_int64() || !max.is_bool()) return std::nullopt;
        s.page = page.as_int64();
        s.hasReachedMax = max.as_bool();
        if (!o.at(Spec::kListKey).is_array()) return std::nullopt;
        return s;
    }
    // A state on its way to the next one writes nothing: it holds the rows of the state
    // before it (a next page's loading state already names the page it waits for, which
    // stored would skip that page at the next start).
    static bool isSettled(const State& state) {
        return !std::holds_alternative<ListLoading<Spec>>(state) &&
               !std::holds_alternative<ListRefreshing<Spec>>(state) &&
               !std::holds_alternative<SearchListLoading<Spec>>(state) &&
               !std::holds_alternative<AddListLoading<Spec>>(state);
    }
    // Every settled state writes its plain list; the search and the failure are not kept.
    static std::optional<boost::json::value> toJson(const State& state) {
        const auto& d = _dataOf(state);
        return foundation::pagedEntry(
            foundation::json::encode(std::vector<Record>(d.rows.begin(), d.rows.end())),
            Spec::kListKey, d.page, d.hasReachedMax);
    }

    // A long list keeps its entry as text, the same text toJson's value makes: a write
    // makes the text of the rows it did not write last time only, and a restore shows the
    // first rows while the others are read.
    struct EntryWriter {
        foundation::StoredListWriter<typename DashboardListData<Spec>::Rows, &Spec::keyOf> list;
    };
    static foundation::PersistedStateStore::Text toJsonText(const State& state,
                                                            EntryWriter& writer) {
        const auto& d = _dataOf(state);
        return writer.list.writePaged(d.rows, Spec::kListKey, d.page, d.hasReachedMax);
    }
    static void seedEntryWriter(EntryWriter& writer, const State& restored,
                                foundation::json_file::TextMark text) {
        writer.list.seed(_dataOf(restored).rows, text);
    }
    static std::optional<State> fromJsonText(std::string_view text,
                                             const std::function<void(State)>& head) {
        return foundation::readPagedEntry<Record, State>(
            text, Spec::kListKey, head,
            [](std::vector<Record> rows, qint64 page, bool max) -> std::optional<State> {
                ListLoaded<Spec> s;
                s.rows = std::move(rows);
                s.page = page;
                s.hasReachedMax = max;
                return State(std::move(s));
            });
    }

  private:
    static const DashboardListData<Spec>& _dataOf(const State& state) {
        return std::visit([](const auto& s) -> const DashboardListData<Spec>& { return s; }, state);
    }
    QCoro::Task<core::MetaListResponse<Record>> _fetchPage(int page, QString keyword,
                                                           user_interface::PageRoad) {
        co_return co_await Spec::fetch(_repository, page, std::move(keyword));
    }
    QCoro::Task<> _onGet(GetListEvent<Spec>) { co_await this->_nextPage(); }
    QCoro::Task<> _onRefresh(RefreshListEvent<Spec>) { co_await this->_refreshList(); }
    QCoro::Task<> _onSearch(SearchListEvent<Spec> event) {
        co_await this->_searchOrClear(event.keyword, event.isNew);
    }
    void _onReset(ResetListEvent<Spec>) { this->_resetList(); }
    QCoro::Task<> _onAdd(AddListEvent<Spec> event) requires CreatesRecords<Spec> {
        // A list never loaded (nothing yet, or a first page that failed) stays so.
        const bool loaded =
            !(this->template is<ListInitial<Spec>>() ||
              (this->template is<ListError<Spec>>() && this->listData().rows.empty()));
        const auto session = this->sessionTicket();
        this->emit(this->template _with<AddListLoading<Spec>>());
        try {
            Record created = co_await Spec::create(_repository, std::move(event.entity));
            if (!session) co_return;
            if (loaded) {
                auto s = this->template _with<ListLoaded<Spec>>();
                Paged::upsertRow(s.rows, created, Paged::Place::first);
                s.newRecord = std::move(created);
                this->emit(std::move(s));
            } else {
                ListInitial<Spec> s;
                s.newRecord = std::move(created);
                this->emit(std::move(s));
            }
        } catch (...) {
            if (!session) co_return;
            auto s = this->template _with<AddListError<Spec>>();
            s.error = core::AppFailure::of(std::current_exception());
            this->emit(std::move(s));
        }
    }

    typename Spec::Repository& _repository;
};

}  // namespace dashboard
