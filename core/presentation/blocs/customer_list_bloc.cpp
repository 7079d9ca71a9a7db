/*
 * Lists the contacts of one campaign page by page, highlighted ones first. The filter and search
 * events each build a filter and restart the list through _firstPage, while a fetch for a further
 * page of the same campaign goes to _loadMore, which repeats the last filter. _appended joins each
 * answered page to the rows and keeps _listedIds and _highlighted in step with them. Rows are
 * shared handles to constant contacts, so a new state copies pointers and not contacts.
 */
#include "core/presentation/blocs/customer_list_bloc.h"

#include <QHash>
#include <algorithm>

#include "core/data/remote/app_failure.h"

namespace core {

namespace {
using Kind = CustomerListState::Kind;

// Without meta, or without a next in it, no further page is asked for.
bool lastPage(const CustomerNewModal& answer) { return !answer.meta || !answer.meta->next; }
}  // namespace

// An empty list is held as a null pointer, so code that needs the vector goes through handles(),
// which copes with null.
ContactRows::ContactRows(std::vector<Row> rows)
    : _rows(rows.empty() ? nullptr : std::make_shared<const std::vector<Row>>(std::move(rows))) {}

ContactRows ContactRows::of(std::vector<CustomerDataList> rows) {
    std::vector<Row> shared;
    shared.reserve(rows.size());
    // Each contact gets an allocation of its own, which lets a later list replace one row and
    // share the others.
    for (auto& r : rows) shared.push_back(std::make_shared<const CustomerDataList>(std::move(r)));
    return ContactRows(std::move(shared));
}

const std::vector<ContactRows::Row>& ContactRows::handles() const {
    static const std::vector<Row> none;
    return _rows ? *_rows : none;
}

std::vector<CustomerDataList> ContactRows::toVector() const { return {begin(), end()}; }

// If one side is empty the other is returned as it is, storage included; otherwise a new vector of
// handles is built and both lists stay unchanged.
ContactRows ContactRows::followedBy(const ContactRows& more) const {
    if (more.empty()) return *this;
    if (empty()) return more;
    std::vector<Row> rows = handles();
    rows.insert(rows.end(), more.handles().begin(), more.handles().end());
    return ContactRows(std::move(rows));
}

// Goes from cheap to dear: same storage, same size, same handle, and only then the contacts by
// value. The loop body runs only when both sizes are equal and above zero, so neither pointer is
// null there.
bool ContactRows::operator==(const ContactRows& o) const {
    if (sharesWith(o)) return true;
    if (size() != o.size()) return false;
    for (std::size_t i = 0; i < size(); ++i) {
        const Row& a = (*_rows)[i];
        const Row& b = (*o._rows)[i];
        if (a != b && !(*a == *b)) return false;
    }
    return true;
}

CustomerListBloc::CustomerListBloc(CustomerListRepository& repository, QObject* parent)
    : Bloc(CustomerListState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&CustomerListBloc::_onFetchCustomerList);
    on(&CustomerListBloc::_onFilterByStore);
    on(&CustomerListBloc::_onFilterByAgent);
    on(&CustomerListBloc::_search);
    on(&CustomerListBloc::_onFilterByCallStatus);
    on(&CustomerListBloc::_sendZns);
    on(&CustomerListBloc::_reset);
}

// A contact without a check gets one with an empty error list first, so that there is something to
// carry show = false. A contact without an id matches no number and is left alone.
CustomerNewModal CustomerListBloc::withZnsHidden(CustomerNewModal list,
                                                 qint64 idCampaignPhonestock) {
    if (!list.data) return list;
    for (auto& r : *list.data) {
        if (r.idCampaignPhonestock != idCampaignPhonestock) continue;
        if (!r.checkZnsConnect) {
            zns::CheckZnsConnect check;
            check.error = std::vector<boost::json::value>{};
            r.checkZnsConnect = check;
        }
        r.checkZnsConnect->show = false;
    }
    return list;
}

std::vector<CustomerDataList> CustomerListBloc::merged(std::vector<CustomerDataList> rows,
                                                       std::vector<CustomerDataList> page) {
    // Works on plain vectors by wrapping the rows, merging the handles and copying the contacts
    // out again.
    return ContactRows(_merged(ContactRows::of(std::move(rows)).handles(), std::move(page)))
        .toVector();
}

// A contact met again takes its new data but keeps its place: rows 7, 8 and a page of 8, 9 give 7,
// the new 8, 9, before highlighted ones move to the front. Rows without an id cannot be matched
// and are added at the end.
std::vector<ContactRows::Row> CustomerListBloc::_merged(std::vector<ContactRows::Row> rows,
                                                        std::vector<CustomerDataList> page) {
    if (!page.empty()) {
        QHash<qint64, size_t> at;
        at.reserve(qsizetype(rows.size() + page.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->idCampaignPhonestock) at.insert(*rows[i]->idCampaignPhonestock, i);
        rows.reserve(rows.size() + page.size());
        for (auto& r : page) {
            auto row = std::make_shared<const CustomerDataList>(std::move(r));
            if (row->idCampaignPhonestock) {
                const auto found = at.constFind(*row->idCampaignPhonestock);
                if (found != at.constEnd()) {
                    rows[*found] = std::move(row);
                    continue;
                }
                // rows.size() is the place the push_back below fills. Noting it at once makes a
                // second row with this id on the same page replace the first.
                at.insert(*row->idCampaignPhonestock, rows.size());
            }
            rows.push_back(std::move(row));
        }
    }
    // Stable, so the order inside both groups survives. _appended relies on the highlighted rows
    // standing together at the front.
    std::stable_partition(rows.begin(), rows.end(),
                          [](const ContactRows::Row& r) { return r->highlighted(); });
    return rows;
}

CustomerListQuery CustomerListBloc::_query(qint64 idCampaign, const Filter& filter,
                                           qint64 page) const {
    CustomerListQuery q;
    q.idCampaign = idCampaign;
    q.page = page;
    q.keyword = filter.keyword;
    q.idStore = filter.idStore;
    q.compaignUserId = filter.compaignUserId;
    q.idCallResultStatus = filter.idCallResultStatus;
    return q;
}

CustomerNewModal CustomerListBloc::_emptyList(bool savedFlags) const {
    CustomerNewModal empty;
    // Default flags remain when the caller declines the saved ones or nothing has been saved yet.
    if (savedFlags && _savedDisplayButton) empty.displayButton = *_savedDisplayButton;
    return empty;
}

QCoro::Task<> CustomerListBloc::_onFetchCustomerList(FetchCustomerList event) {
    // The event's page only tells a first page from a further one; _loadMore counts for itself. An
    // event naming page 5 while the state is at page 1 loads page 2.
    if (event.page != 0 && event.idCampaign == _listCampaign &&
        !state().is(Kind::CustomerListInitial)) {
        co_await _loadMore();
        co_return;
    }
    // A first page, or a next page named for another campaign than the list on screen:
    // that campaign's list starts over.
    _lastIdCampaign = event.idCampaign;
    _lastFilter.reset();
    const Filter none;
    co_await _firstPage(event.idCampaign, none, Flags::fromAnswer);
}

// The answer to a store or agent filter leaves the saved button flags as they were.
QCoro::Task<> CustomerListBloc::_onFilterByStore(FilterCustomerList event) {
    Filter f;
    f.idStore = event.idStore;
    co_await _firstPage(event.idCampaign, f, Flags::keepSaved);
}

QCoro::Task<> CustomerListBloc::_onFilterByAgent(FilterCustomerByAgent event) {
    Filter f;
    f.idStore = event.idStore;
    f.compaignUserId = event.compaignUserId;
    co_await _firstPage(event.idCampaign, f, Flags::keepSaved);
}

// Filters do not add up: each of these events starts from an empty Filter, so a store or status
// chosen before no longer applies to the search.
QCoro::Task<> CustomerListBloc::_search(SearchCustomerByAgent event) {
    Filter f;
    f.keyword = event.keyword;
    co_await _firstPage(event.idCampaign, f, Flags::fromAnswer);
}

QCoro::Task<> CustomerListBloc::_onFilterByCallStatus(FilterCustomerByStatus event) {
    Filter f;
    f.idCallResultStatus = event.idCallResultStatus;
    co_await _firstPage(event.idCampaign, f, Flags::fromAnswerNoneOnFailure);
}

QCoro::Task<> CustomerListBloc::_firstPage(qint64 idCampaign, Filter filter, Flags flags) {
    // Makes each load still on its way stale, a further page of the old list included.
    const auto load = _loads.next(this);
    // Set before the request, so a further page asked for this campaign meanwhile goes to
    // _loadMore, which ignores it while the state is loading. Otherwise it would restart the list.
    _listCampaign = idCampaign;
    CustomerListState loading;
    loading.kind = Kind::CustomerListLoading;
    loading.displayButton = _savedDisplayButton;
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.getCustomerNewList(_query(idCampaign, filter, 0));
        if (!load) co_return;
        // fromAnswer and fromAnswerNoneOnFailure both save the answer's flags. They differ only in
        // the error state, where the latter shows default flags instead of the saved ones.
        if (flags != Flags::keepSaved) _savedDisplayButton = answer.displayButton;
        // A fresh fetch asks without a filter: the next page asks the same.
        if (filter.keyword || filter.idStore || filter.compaignUserId || filter.idCallResultStatus)
            _lastFilter = filter;
        else
            _lastFilter.reset();
        CustomerListState s;
        s.kind = Kind::CustomerListLoaded;
        // Must read the meta before the next line moves it out of the answer.
        s.hasReachedMax = lastPage(answer);
        s.customerList.meta = std::move(answer.meta);
        s.customerList.displayButton = _savedDisplayButton.value_or(DisplayButton{});
        // Both describe the rows handed to _appended, which counts on from them; here it starts
        // from an empty list.
        _listedIds.clear();
        _highlighted = 0;
        s.contacts =
            _appended({}, answer.data ? std::move(*answer.data) : std::vector<CustomerDataList>{});
        emit(std::move(s));
    } catch (...) {
        if (!load) co_return;
        CustomerListState s;
        s.kind = Kind::CustomerListError;
        s.message = failureText(std::current_exception());
        s.customerList = _emptyList(flags != Flags::fromAnswerNoneOnFailure);
        emit(std::move(s));
    }
}

QCoro::Task<> CustomerListBloc::_loadMore() {
    if (!state().is(Kind::CustomerListLoaded) || state().hasReachedMax || state().isLoadingMore)
        co_return;
    // Takes the current token, not a new one: a further page outdates nothing itself, but is
    // dropped once a first page or a reset has followed.
    const auto load = _loads.current(this);
    auto s = state();
    s.isLoadingMore = true;
    const qint64 page = s.currentPage + 1;
    emit(s);
    try {
        const auto query = _query(_listCampaign, _lastFilter.value_or(Filter{}), page);
        auto answer = co_await _repository.getCustomerNewList(query);
        if (!load) co_return;
        // The state is read again because _sendZns may have changed a contact during the wait, and
        // the copy made before the request would undo that.
        s = state();
        s.kind = Kind::CustomerListLoaded;
        s.customerList.displayButton = _savedDisplayButton.value_or(DisplayButton{});
        s.contacts = _appended(
            s.contacts, answer.data ? std::move(*answer.data) : std::vector<CustomerDataList>{});
        s.hasReachedMax = lastPage(answer);
        s.currentPage = page;
        s.isLoadingMore = false;
        emit(std::move(s));
    } catch (...) {
        if (!load) co_return;
        s = state();
        // The contacts stay in the state, but the error kind stops _loadMore, so paging goes on
        // only after a new first page.
        s.kind = Kind::CustomerListError;
        s.hasReachedMax = false;
        s.currentPage = 0;
        s.isLoadingMore = false;
        s.displayButton.reset();
        s.message = failureText(std::current_exception());
        emit(std::move(s));
    }
}

void CustomerListBloc::_sendZns(ToggleZnsCheckForUser event) {
    if (!state().is(Kind::CustomerListLoaded)) return;
    auto s = state();
    // Only the contact's own row is made anew; the others stay shared.
    std::vector<ContactRows::Row> rows = s.contacts.handles();
    for (auto& row : rows) {
        if (row->idCampaignPhonestock != event.idCampaignPhonestock) continue;
        CustomerNewModal one;
        // The handle points to a constant contact that earlier states may share, so the change is
        // made on a copy, wrapped as a one-row list for withZnsHidden. Ids and order stay the
        // same, so _listedIds remains right.
        one.data = std::vector<CustomerDataList>{*row};
        one = withZnsHidden(std::move(one), event.idCampaignPhonestock);
        row = std::make_shared<const CustomerDataList>(std::move(one.data->front()));
    }
    s.contacts = ContactRows(std::move(rows));
    emit(std::move(s));
}

// Expects the first _highlighted entries of `rows` to be the highlighted ones and _listedIds to
// hold the ids of the list; both are brought up to date before it returns.
ContactRows CustomerListBloc::_appended(const ContactRows& rows,
                                        std::vector<CustomerDataList> page) {
    const auto& before = rows.handles();
    bool known = false;
    QSet<qint64> onPage;
    for (const auto& r : page) {
        if (!r.idCampaignPhonestock) continue;
        const qint64 id = *r.idCampaignPhonestock;
        // One repeated id, on the list or within the page itself, sends the whole page through
        // _merged.
        if (_listedIds.contains(id) || onPage.contains(id)) known = true;
        onPage.insert(id);
    }
    std::vector<ContactRows::Row> out;
    if (known) {
        // A contact met again: merged in place, and the whole list sorted once more.
        out = _merged(before, std::move(page));
        // Counted anew, since a replaced contact may have changed its group.
        _highlighted = 0;
        _listedIds.clear();
        for (const auto& r : out) {
            if (r->highlighted()) ++_highlighted;
            if (r->idCampaignPhonestock) _listedIds.insert(*r->idCampaignPhonestock);
        }
    } else {
        // New contacts only: each goes to the end of its group (the rows listed are
        // shared, not copied).
        const auto split = before.begin() + qsizetype(_highlighted);
        std::vector<ContactRows::Row> highlighted, plain;
        for (auto& r : page) {
            if (r.idCampaignPhonestock) _listedIds.insert(*r.idCampaignPhonestock);
            auto row = std::make_shared<const CustomerDataList>(std::move(r));
            (row->highlighted() ? highlighted : plain).push_back(std::move(row));
        }
        // `split` was taken with the old count, so raising it here does not move the place of
        // insertion.
        _highlighted += highlighted.size();
        out.reserve(before.size() + highlighted.size() + plain.size());
        // With A, B highlighted and C plain, a page of plain D and highlighted E gives A, B, E, C,
        // D, and the count goes from 2 to 3.
        out.insert(out.end(), before.begin(), split);
        out.insert(out.end(), highlighted.begin(), highlighted.end());
        out.insert(out.end(), split, before.end());
        out.insert(out.end(), plain.begin(), plain.end());
    }
    return ContactRows(std::move(out));
}

void CustomerListBloc::_reset(ResetCustomerList) {
    // Comes first so that no answer on its way can fill the list again. Once the state is
    // CustomerListInitial, the next fetch starts with a first page whatever page it names.
    _loads.invalidate();
    _lastIdCampaign.reset();
    _listCampaign = 0;
    _lastFilter.reset();
    _savedDisplayButton.reset();
    _listedIds.clear();
    _highlighted = 0;
    emit(CustomerListState{});
}

}  // namespace core

#include "moc_customer_list_bloc.cpp"
