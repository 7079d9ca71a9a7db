#include "core/presentation/blocs/customer_bloc.h"

#include <boost/json/object.hpp>

#include "foundation/json/codec.h"

namespace core {

namespace {
using Kind = CustomerState::Kind;

QList<Customer> rowsOf(const MetaListResponse<Customer>& page) {
    QList<Customer> out;
    if (page.data)
        for (const auto& c : *page.data) out.append(c);
    return out;
}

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
    on(&CustomerBloc::_reset);
}

std::optional<CustomerState> CustomerBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    if (!entry) return std::nullopt;
    CustomerState s;
    if (const auto* rows = entry->if_contains("customers"))
        for (auto& c : foundation::json::decode<std::vector<Customer>>(*rows))
            s.customers.append(c);
    if (const auto* page = entry->if_contains("page"); page && page->is_int64())
        s.page = page->get_int64();
    if (const auto* max = entry->if_contains("hasReachedMax"); max && max->is_bool())
        s.hasReachedMax = max->get_bool();
    if (!s.customers.isEmpty()) s.kind = Kind::CustomerLoaded;
    return s;
}

boost::json::value CustomerBloc::toJson(const CustomerState& state) {
    boost::json::object o;
    std::vector<Customer> rows(state.customers.begin(), state.customers.end());
    o["customers"] = foundation::json::encode(rows);
    o["page"] = state.page;
    o["hasReachedMax"] = state.hasReachedMax;
    return o;
}

CustomerState CustomerBloc::_with(Kind kind) const {
    CustomerState s = state();
    s.kind = kind;
    return s;
}

QCoro::Task<> CustomerBloc::_refresh(RefreshCustomersEvent) {
    if (state().customers.isEmpty()) {
        co_await _getCustomers(GetCustomersEvent{});
        co_return;
    }
    if (state().is(Kind::CustomerRefreshing)) co_return;
    const auto session = _session.current(this);
    const auto load = _loads.next(this);
    emit(_with(Kind::CustomerRefreshing));
    try {
        auto page = co_await _repository.getCustomerList(1, std::nullopt);
        if (!session || !load) co_return;
        const QList<Customer> rows = rowsOf(page);
        auto s = _with(Kind::CustomerLoaded);
        if (!rows.isEmpty()) {
            s.customers = rows;
            s.page = 1;
            s.hasReachedMax = totalPageOf(page) <= 1;
        }
        emit(std::move(s));
    } catch (...) {
        if (!session || !load) co_return;
        emit(_with(Kind::CustomerError));
    }
}

QCoro::Task<> CustomerBloc::_getCustomers(GetCustomersEvent) {
    if (state().is(Kind::CustomerLoading) || state().hasReachedMax) co_return;
    const auto session = _session.current(this);
    const auto load = _loads.next(this);
    auto loading = _with(Kind::CustomerLoading);
    loading.page += 1;
    const qint64 page = loading.page;
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.getCustomerList(page, std::nullopt);
        if (!session || !load) co_return;
        const QList<Customer> rows = rowsOf(answer);
        auto s = _with(Kind::CustomerLoaded);
        if (rows.isEmpty()) {
            s.page = page - 1;
            s.hasReachedMax = true;
        } else {
            for (const auto& c : rows) {
                const bool listed = std::any_of(s.customers.begin(), s.customers.end(),
                                                [&](const Customer& o) { return o.id == c.id; });
                if (!listed) s.customers.append(c);
            }
            s.hasReachedMax = page >= totalPageOf(answer);
        }
        emit(std::move(s));
    } catch (...) {
        if (!session || !load) co_return;
        auto s = _with(Kind::CustomerError);
        s.page = page - 1;
        emit(std::move(s));
    }
}

QCoro::Task<> CustomerBloc::_search(SearchCustomersEvent event) {
    const QString keyword = event.keyword.trimmed();
    if (keyword.isEmpty()) {
        _searches.invalidate();
        auto s = _with(Kind::SearchCustomerLoaded);
        s.searchList.clear();
        s.searchPage = 0;
        s.searchReachedMax = false;
        emit(s);
        s.kind = Kind::CustomerLoaded;
        emit(std::move(s));
        co_return;
    }
    if (!event.isNewSearch && (state().is(Kind::SearchCustomerLoading) || state().searchReachedMax))
        co_return;
    const auto session = _session.current(this);
    const auto search = _searches.next(this);
    auto loading = _with(Kind::SearchCustomerLoading);
    if (event.isNewSearch) {
        loading.searchList.clear();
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
        const QList<Customer> rows = rowsOf(answer);
        auto s = _with(Kind::SearchCustomerLoaded);
        if (rows.isEmpty()) {
            s.searchPage = page - 1;
            s.searchReachedMax = true;
        } else {
            s.searchList.append(rows);
            s.searchReachedMax = page >= totalPageOf(answer);
        }
        emit(std::move(s));
    } catch (...) {
        if (!session || !search) co_return;
        auto s = _with(Kind::SearchCustomerError);
        s.searchPage = page - 1;
        emit(std::move(s));
    }
}

void CustomerBloc::_reset(ResetCustomersEvent) {
    _session.invalidate();
    endSession();
    emit(CustomerState{});
}

}  // namespace core

#include "moc_customer_bloc.cpp"
