/*
 * Loads, searches and creates customers and turns each step into a new CustomerState. The request
 * handlers are coroutines that overlap, so each takes its tokens before asking and drops an answer
 * whose token has gone stale. After a wait the next state is built from the state of that moment,
 * which keeps what other handlers changed meanwhile. Two id indexes, one for the list and one for
 * the search, keep repeated customers out of further pages.
 */
#include "core/presentation/blocs/customer_bloc.h"

#include <QCoroFuture>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <boost/json/object.hpp>

#include "foundation/json/codec.h"

namespace core {

namespace {
using Kind = CustomerState::Kind;

// A missing list counts as an empty page, which ends a page load or a search and leaves a
// refreshed list as it was.
std::vector<Customer> rowsOf(const MetaListResponse<Customer>& page) {
    if (!page.data) return {};
    return std::vector<Customer>(page.data->begin(), page.data->end());
}

// Without meta the total is 0, so whatever page was asked for counts as the last one.
qint64 totalPageOf(const MetaListResponse<Customer>& page) {
    return page.meta ? page.meta->totalPage : 0;
}
}  // namespace

CustomerBloc::CustomerBloc(CustomerRepository& repository, QObject* parent)
    : PersistedBloc(CustomerState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&CustomerBloc::_refresh);
    on(&CustomerBloc::_getCustomers);
    on(&CustomerBloc::_search);
    on(&CustomerBloc::_addNewCustomer);
    on(&CustomerBloc::_reset);
}

// Only a whole entry restores: the list, an integer page and a flag (an older or torn
// entry restores nothing).
std::optional<CustomerState> CustomerBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    if (!entry) return std::nullopt;
    const auto* rows = entry->if_contains("customers");
    const auto* page = entry->if_contains("page");
    const auto* max = entry->if_contains("hasReachedMax");
    if (!rows || !rows->is_array() || !page || !page->is_int64() || !max || !max->is_bool())
        return std::nullopt;
    CustomerState s;
    s.customers = foundation::json::decode<std::vector<Customer>>(*rows);
    // get_int64 and get_bool convert nothing and need the kinds tested above: a page stored as 2.0
    // is a double and was refused there.
    s.page = page->get_int64();
    s.hasReachedMax = max->get_bool();
    s.kind = Kind::CustomerLoaded;
    return s;
}

// The builder given to readPagedEntry has to set the same fields as fromJson, so that a list
// restores alike from text and from a parsed value.
std::optional<CustomerState> CustomerBloc::fromJsonText(
    std::string_view text, const std::function<void(CustomerState)>& head) {
    return foundation::readPagedEntry<Customer, CustomerState>(
        text, "customers", head,
        [](foundation::ChunkedList<Customer> rows, qint64 page,
           bool max) -> std::optional<CustomerState> {
            CustomerState s;
            s.customers = std::move(rows);
            s.page = page;
            s.hasReachedMax = max;
            s.kind = Kind::CustomerLoaded;
            return s;
        });
}

foundation::PersistedStateStore::Text CustomerBloc::toJsonText(const CustomerState& state,
                                                               EntryWriter& writer) {
    // The key "customers" must stay the same here, in toJson and in both restoring functions, or a
    // stored list would no longer be found.
    return writer.list.writePaged(state.customers, "customers", state.page, state.hasReachedMax);
}

bool CustomerBloc::isSettled(const CustomerState& state) {
    // The error kinds count as settled: a failed page load has set its page back by one before it
    // emits.
    return !state.is(Kind::CustomerLoading) && !state.is(Kind::CustomerRefreshing) &&
           !state.is(Kind::SearchCustomerLoading) && !state.is(Kind::AddCustomerLoading);
}

qint64 CustomerBloc::newRequestId() {
    // Numbers start at 1, which leaves 0 for a state that answers no creation. The counter is a
    // plain static without a lock, so it has to be asked from one thread.
    static qint64 last = 0;
    return ++last;
}

boost::json::value CustomerBloc::toJson(const CustomerState& state) {
    std::vector<Customer> rows(state.customers.begin(), state.customers.end());
    // The kind is not part of the entry; a restored state is CustomerLoaded whatever kind was
    // written.
    return foundation::pagedEntry(foundation::json::encode(rows), "customers", state.page,
                                  state.hasReachedMax);
}

// The current state as `kind`: a created customer and a failure belong to one state only.
CustomerState CustomerBloc::_with(Kind kind) const {
    // Copies the state as it is at this call, so a handler has to call this after its wait, not
    // before, to keep what others emitted in between.
    CustomerState s = state();
    s.kind = kind;
    s.error.clear();
    s.newCustomer.reset();
    // A handler that answers a creation sets the number itself after this call, since the success
    // and error kinds lose it here.
    if (kind != Kind::AddCustomerLoading) s.addRequest = 0;
    return s;
}

namespace {
// Rethrowing is the way to reach the type behind an exception_ptr; what is not a std::exception
// has no text of its own and gets a fixed one.
QString textOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}
}  // namespace

// Reloads page 1 while the present rows stay on screen. With no rows listed the work goes to
// _getCustomers, so followers see CustomerLoading instead of CustomerRefreshing.
QCoro::Task<> CustomerBloc::_refresh(RefreshCustomersEvent) {
    if (state().customers.isEmpty()) {
        const GetCustomersEvent first;
        co_await _getCustomers(first);
        co_return;
    }
    if (state().is(Kind::CustomerRefreshing)) co_return;
    const auto session = _session.current(this);
    const auto load = _loads.next(this);
    emit(_with(Kind::CustomerRefreshing));
    try {
        auto page = co_await _repository.getCustomerList(1, std::nullopt);
        // Tested before the state is read or emitted: during the wait a newer load may have
        // started or the session may have been reset.
        if (!session || !load) co_return;
        std::vector<Customer> rows = rowsOf(page);
        auto s = _with(Kind::CustomerLoaded);
        // An answer with rows replaces the whole list, so after a refresh of three loaded pages
        // only page 1 is held and the next load asks for page 2. An empty answer changes only the
        // kind.
        if (!rows.empty()) {
            s.customers = std::move(rows);
            s.page = 1;
            s.hasReachedMax = totalPageOf(page) <= 1;
        }
        emit(std::move(s));
    } catch (...) {
        if (!session || !load) co_return;
        auto s = _with(Kind::CustomerError);
        s.error = textOf(std::current_exception());
        emit(std::move(s));
    }
}

// Asks for the page after the one the state names. An empty answer or a failure sets the number
// back: when page 3 fails the state returns to page 2, and the next event asks for page 3 again.
QCoro::Task<> CustomerBloc::_getCustomers(GetCustomersEvent) {
    if (state().is(Kind::CustomerLoading) || state().hasReachedMax) co_return;
    const auto session = _session.current(this);
    // Refreshes and page loads draw on the same _loads, so the one started last is the one whose
    // answer counts.
    const auto load = _loads.next(this);
    auto loading = _with(Kind::CustomerLoading);
    loading.page += 1;
    // Read before `loading` is moved away, and kept apart from the state, which other handlers may
    // replace during the wait.
    const qint64 page = loading.page;
    // The listed ids are gathered on a worker while the page is on its way.
    QFuture<void> indexing = _listed.gather(loading.customers);
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.getCustomerList(page, std::nullopt);
        // of() uses a gathering only when it has finished; without this wait it would index a long
        // list on the calling thread.
        if (!indexing.isFinished()) co_await indexing;
        if (!session || !load) co_return;
        std::vector<Customer> rows = rowsOf(answer);
        auto s = _with(Kind::CustomerLoaded);
        if (rows.empty()) {
            s.page = page - 1;
            s.hasReachedMax = true;
        } else {
            // The page's rows are looked up among the listed ids (kept from page to
            // page); only they are copied.
            QSet<qint64> added;
            std::vector<Customer> fresh =
                _freshRows(std::move(rows), _listed.of(s.customers), added);
            s.customers.append(std::move(fresh));
            // Has to follow the append: the index remembers the list including the new rows, so
            // the next page finds it up to date and adds only what comes after.
            _listed.add(added, s.customers);
            // With a total of 3, page 2 leaves the list open and page 3 ends it.
            s.hasReachedMax = page >= totalPageOf(answer);
        }
        emit(std::move(s));
    } catch (...) {
        if (!session || !load) co_return;
        auto s = _with(Kind::CustomerError);
        s.error = textOf(std::current_exception());
        s.page = page - 1;
        emit(std::move(s));
    }
}

// Keeps rows, page and end flag of its own beside those of the main list. A new search starts at
// page 1 with no rows; any other event asks for the next page of the same search.
QCoro::Task<> CustomerBloc::_search(SearchCustomersEvent event) {
    const QString keyword = event.keyword.trimmed();
    if (keyword.isEmpty()) {
        // Makes a search still on its way stale, so its rows cannot turn up after the keyword was
        // emptied.
        _searches.invalidate();
        auto s = _with(Kind::SearchCustomerLoaded);
        s.searchCustomers.clear();
        s.searchPage = 0;
        s.searchReachedMax = false;
        emit(s);
        // Two states follow each other: the first reports the emptied search, the second returns
        // to the plain list. The first emit takes a copy because `s` is used again.
        s.kind = Kind::CustomerLoaded;
        emit(std::move(s));
        co_return;
    }
    // Only a further page is held back by a running or finished search; a new keyword always goes
    // through.
    if (!event.isNewSearch && (state().is(Kind::SearchCustomerLoading) || state().searchReachedMax))
        co_return;
    const auto session = _session.current(this);
    const auto search = _searches.next(this);
    auto loading = _with(Kind::SearchCustomerLoading);
    if (event.isNewSearch) {
        loading.searchCustomers.clear();
        loading.searchPage = 1;
        loading.searchReachedMax = false;
    } else {
        loading.searchPage += 1;
    }
    const qint64 page = loading.searchPage;
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.getCustomerList(page, keyword);
        if (!session || !search) co_return;
        std::vector<Customer> rows = rowsOf(answer);
        auto s = _with(Kind::SearchCustomerLoaded);
        if (rows.empty()) {
            s.searchPage = page - 1;
            s.searchReachedMax = true;
        } else {
            // A further page lists only the customers the search has not listed yet.
            if (page > 1) {
                QSet<qint64> added;
                // Page 1 is appended without touching _found, so its ids are indexed here when
                // page 2 arrives. Ids left from an earlier search are dropped by of() when that
                // search's rows do not begin this list.
                rows = _freshRows(std::move(rows), _found.of(s.searchCustomers), added);
                s.searchCustomers.append(std::move(rows));
                _found.add(added, s.searchCustomers);
            } else {
                s.searchCustomers.append(std::move(rows));
            }
            s.searchReachedMax = page >= totalPageOf(answer);
        }
        emit(std::move(s));
    } catch (...) {
        if (!session || !search) co_return;
        auto s = _with(Kind::SearchCustomerError);
        s.error = textOf(std::current_exception());
        s.searchPage = page - 1;
        emit(std::move(s));
    }
}

QCoro::Task<> CustomerBloc::_addNewCustomer(AddNewCustomer event) {
    // Before any load the created customer does not start a list of its own: the next
    // reload loads page 1 with it.
    const bool joins = !(state().is(Kind::CustomerInitial) ||
                         (state().is(Kind::CustomerError) && state().customers.isEmpty()));
    // No token of _loads is taken: a refresh or search started meanwhile does not cancel a
    // creation, only a reset drops its answer.
    const auto session = _session.current(this);
    auto loading = _with(Kind::AddCustomerLoading);
    loading.addRequest = event.requestId;
    emit(std::move(loading));
    try {
        Customer created = co_await _repository.createNewCustomer(event.entity);
        if (!session) co_return;
        CustomerState s;
        // The second test covers a list that was filled while the creation was on its way.
        // Otherwise `s` stays a CustomerInitial state at page 0 that carries just the created
        // customer and its request number.
        if (joins || !state().customers.isEmpty()) {
            s = _with(Kind::CustomerLoaded);
            // A page loaded during the wait may already hold the new customer; removing that row
            // first keeps the id from being listed twice.
            s.customers.removeIf([&](const Customer& c) { return c.id == created.id; });
            s.customers.prepend(created);
        }
        s.newCustomer = std::move(created);
        s.addRequest = event.requestId;
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        auto s = _with(Kind::AddCustomerError);
        s.error = textOf(std::current_exception());
        s.addRequest = event.requestId;
        emit(std::move(s));
    }
}

// Keeps the order of `rows` and reports the new ids in `added`, which also catches repeats within
// the page. With 1 and 2 listed, a page of 2, 3, 3 returns one row and adds the id 3.
std::vector<Customer> CustomerBloc::_freshRows(std::vector<Customer> rows,
                                               const QSet<qint64>& listed, QSet<qint64>& added) {
    std::vector<Customer> fresh;
    fresh.reserve(rows.size());
    for (auto& c : rows) {
        if (listed.contains(c.id) || added.contains(c.id)) continue;
        added.insert(c.id);
        fresh.push_back(std::move(c));
    }
    return fresh;
}

namespace {
// A list this long has its ids gathered on a worker; a shorter one at once.
constexpr qsizetype kGatheredIds = 2000;
}  // namespace

QFuture<void> CustomerBloc::IdIndex::gather(const foundation::ChunkedList<Customer>& rows) {
    // The same rows are being gathered already, so the caller waits for that run instead of
    // starting a second one.
    if (_gathering.sharesWith(rows) && !_gathering.isEmpty()) return QFuture<void>(_gathered);
    if (_indexed.sharesWith(rows)) return {};
    const qsizetype known = !_indexed.isEmpty() && rows.startsWith(_indexed) ? _indexed.size() : 0;
    // Only the missing ids count. With 2,500 of 2,520 rows indexed, 20 are left for of() to add;
    // with none indexed, all 2,520 go to a worker.
    if (rows.size() - known < kGatheredIds) return {};
    _gathering = rows;
    // The worker holds its own copy of the list and touches no member, so the index may be cleared
    // or changed while it runs. It collects the known ids too, because its result replaces the
    // whole set.
    _gathered = QtConcurrent::run([rows] {
        QSet<qint64> ids;
        ids.reserve(rows.size());
        for (const Customer& c : rows) ids.insert(c.id);
        return ids;
    });
    return QFuture<void>(_gathered);
}

// The returned reference is to _ids itself, whose content changes with the next of(), add() or
// clear().
const QSet<qint64>& CustomerBloc::IdIndex::of(const foundation::ChunkedList<Customer>& rows) {
    if (!_gathering.isEmpty() && _gathered.isFinished()) {
        // result() needs a result to hand out, hence the count. A finished gathering that does not
        // fit this list is let go as well, while one still running is left for a later call.
        if (_gathered.resultCount() > 0 && rows.startsWith(_gathering)) {
            _ids = _gathered.result();
            _indexed = _gathering;
        }
        _gathering.clear();
        _gathered = {};
    }
    if (_indexed.sharesWith(rows)) return _ids;
    // The rows indexed last are the first of these (the runs both share are not read):
    // only the rows after them are added; any other list is indexed anew.
    qsizetype from = 0;
    if (!_indexed.isEmpty() && rows.startsWith(_indexed)) {
        from = _indexed.size();
    } else {
        _ids.clear();
        _ids.reserve(rows.size());
    }
    // With 40 rows indexed and 60 listed, only rows 40 to 59 are read.
    for (qsizetype i = from; i < rows.size(); ++i) _ids.insert(rows.at(i).id);
    _indexed = rows;
    return _ids;
}

// Expects of() to have indexed the same list without its newest rows, and `ids` to be the ids of
// those rows. Nothing checks this, and an id left out would let its customer be listed again.
void CustomerBloc::IdIndex::add(const QSet<qint64>& ids,
                                const foundation::ChunkedList<Customer>& rows) {
    _ids.unite(ids);
    _indexed = rows;
}

void CustomerBloc::IdIndex::clear() {
    _indexed.clear();
    _ids.clear();
    _gathering.clear();
    // A worker still running is not stopped; its result is just no longer held here.
    _gathered = {};
}

void CustomerBloc::_reset(ResetCustomersEvent) {
    _listed.clear();
    _found.clear();
    // Has to come before the empty state is emitted. Each request handler tests its session token
    // after the wait, so _loads and _searches need no step of their own here.
    _session.invalidate();
    endSession();
    emit(CustomerState{});
}

}  // namespace core

#include "moc_customer_bloc.cpp"
