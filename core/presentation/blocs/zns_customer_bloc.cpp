/*
 * Loads contacts page by page, keeps all fetched rows beside the state, and filters them locally
 * by name. The state holds what is shown; _allCustomers holds what was fetched, so a search can
 * narrow the view and an empty keyword can bring everything back. Searches and resets can run
 * while a request is pending, so each load takes tokens before its co_await and, on success and on
 * failure alike, drops its result if a newer first page or a reset has made them stale.
 */
#include "core/presentation/blocs/zns_customer_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"

namespace core {

namespace {
using Kind = ZnsCustomerState::Kind;

// No `meta.next`, or an empty page whatever its paging record says.
bool lastPage(const CustomerNewModal& answer) {
    return !answer.meta || !answer.meta->next || !answer.data || answer.data->empty();
}
}  // namespace

ZnsCustomerBloc::ZnsCustomerBloc(CustomerListRepository& repository, QObject* parent)
    : PersistedBloc(ZnsCustomerState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&ZnsCustomerBloc::_fetch);
    on(&ZnsCustomerBloc::_search);
    on(&ZnsCustomerBloc::_reset);
}

std::optional<ZnsCustomerState> ZnsCustomerBloc::fromJson(const boost::json::value&) {
    // Nothing is kept between runs: every start begins with no list.
    return std::nullopt;
}

std::optional<boost::json::value> ZnsCustomerBloc::toJson(const ZnsCustomerState& state) {
    // The entry holds nothing; the reset's state empties one an older run left.
    if (state.is(Kind::ZnsCustomerInitial)) return boost::json::object{};
    return std::nullopt;
}

// Keeps _allNames parallel to _allCustomers: name i belongs to row i, which _searched relies on. A
// row without a name therefore still adds an entry, a null string. Appending when nothing is kept
// starts a new list.
void ZnsCustomerBloc::_keep(const ContactRows& rows, bool append) {
    if (!_allCustomers || !append) {
        _allCustomers = rows;
        _allNames.clear();
    } else {
        _allCustomers = _allCustomers->followedBy(rows);
    }
    _allNames.reserve(_allNames.size() + rows.size());
    for (const auto& r : rows)
        _allNames.push_back(r.contactName ? r.contactName->toLower() : QString());
}

QCoro::Task<> ZnsCustomerBloc::_fetch(FetchZnsCustomer event) {
    if (event.page == 0)
        co_await _firstPage(event.clearCache);
    else
        co_await _nextPage();
}

QCoro::Task<> ZnsCustomerBloc::_firstPage(bool clearCache) {
    const auto session = _session.current(this);
    const auto load = _loads.next(this);
    _keyword.reset();
    ZnsCustomerState loading;
    loading.kind = Kind::ZnsCustomerLoading;
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.getZnsCustomer(0, clearCache);
        if (!session || !load) co_return;
        ZnsCustomerState s;
        s.kind = Kind::ZnsCustomerLoaded;
        s.hasReachedMax = lastPage(answer);
        if (answer.data) {
            s.contacts = ContactRows::of(std::move(*answer.data));
            _keep(s.contacts, false);
        } else {
            // An answer without a list keeps nothing: a search finds nothing to filter.
            _allCustomers.reset();
            _allNames.clear();
        }
        // The records have moved into the rows; clearing the list keeps customerList down to
        // paging data, so comparing states does not go through records there.
        answer.data.reset();
        s.customerList = std::move(answer);
        // Cleared a second time because a search over the previously kept rows may have set it
        // while the request ran; the new list replaces that search.
        _keyword.reset();
        emit(std::move(s));
    } catch (...) {
        if (!session || !load) co_return;
        ZnsCustomerState s;
        s.kind = Kind::ZnsCustomerError;
        s.message = failureText(std::current_exception());
        emit(std::move(s));
    }
}

QCoro::Task<> ZnsCustomerBloc::_nextPage() {
    // Paging goes on only from a loaded state, so after a failed page it takes a new first page to
    // resume. The isLoadingMore check stops a second request for the same page.
    if (!state().is(Kind::ZnsCustomerLoaded) || state().hasReachedMax || state().isLoadingMore)
        co_return;
    const auto session = _session.current(this);
    // Takes the current token rather than a new one: a further page belongs to the running list
    // and must not invalidate it, while a later first page does invalidate this load.
    const auto load = _loads.current(this);
    auto loading = state();
    loading.isLoadingMore = true;
    // The number comes from the state, not from the event: with currentPage 2, page 3 is
    // requested, and currentPage moves on only once the answer is in.
    const qint64 page = loading.currentPage + 1;
    emit(loading);
    try {
        auto answer = co_await _repository.getZnsCustomer(page, false);
        if (!session || !load) co_return;
        const bool last = lastPage(answer);
        const ContactRows added = ContactRows::of(answer.data ? std::move(*answer.data)
                                                              : std::vector<CustomerDataList>{});
        // Shown and kept are one list unless a search came meanwhile.
        const bool shownIsKept =
            _allCustomers ? state().rows().sharesWith(*_allCustomers) : state().rows().empty();
        _keep(added, true);
        if (_keyword) {
            emit(_searched(*_keyword));
            co_return;
        }
        auto s = state();
        if (shownIsKept) {
            s.contacts = *_allCustomers;
        } else {
            s.contacts = s.contacts.followedBy(added);
        }
        s.kind = Kind::ZnsCustomerLoaded;
        s.hasReachedMax = last;
        s.currentPage = page;
        s.isLoadingMore = false;
        emit(std::move(s));
    } catch (...) {
        if (!session || !load) co_return;
        // Starts from the present state, so the rows already shown stay visible beside the error
        // message.
        auto s = state();
        s.kind = Kind::ZnsCustomerError;
        s.isLoadingMore = false;
        s.message = failureText(std::current_exception());
        emit(std::move(s));
    }
}

// Needs _allCustomers to be set: _search checks it, and _nextPage calls _keep first. The result
// reports hasReachedMax, which makes _nextPage return at once, for an empty keyword too.
ZnsCustomerState ZnsCustomerBloc::_searched(const QString& keyword) const {
    ZnsCustomerState s;
    s.kind = Kind::ZnsCustomerLoaded;
    if (keyword.isEmpty()) {
        s.contacts = *_allCustomers;
    } else {
        // The names were lower-cased once, when their rows came (this runs per keystroke).
        const auto& all = _allCustomers->handles();
        std::vector<ContactRows::Row> shown;
        // A starting guess of one row in eight, 100 handles for 800 rows; the vector grows if more
        // match.
        shown.reserve(all.size() / 8);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (!_allNames[i].isNull() && _allNames[i].contains(keyword)) shown.push_back(all[i]);
        s.contacts = ContactRows(std::move(shown));
    }
    Meta meta;
    meta.total = qint64(s.contacts.size());
    s.customerList.meta = meta;
    s.hasReachedMax = true;
    s.currentPage = 0;
    return s;
}

void ZnsCustomerBloc::_search(SearchZnsCustomer event) {
    // Before a list has arrived the event is dropped and the keyword is not remembered. Otherwise
    // " AnNa " becomes "anna", matching the lower-cased names.
    if (!_allCustomers) return;
    _keyword = event.keyword.trimmed().toLower();
    emit(_searched(*_keyword));
}

void ZnsCustomerBloc::_reset(ResetZnsCustomer) {
    // Makes pending loads stale, so an answer arriving later cannot refill the rows cleared below.
    _session.invalidate();
    endSession();
    _allCustomers.reset();
    _allNames.clear();
    _keyword.reset();
    emit(ZnsCustomerState{});
}

}  // namespace core

#include "moc_zns_customer_bloc.cpp"
