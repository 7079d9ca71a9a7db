#include "core/presentation/blocs/zns_customer_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"

namespace core {

namespace {
using Kind = ZnsCustomerState::Kind;

bool lastPage(const CustomerNewModal& answer) { return !answer.meta || !answer.meta->next; }
}  // namespace

const std::vector<CustomerDataList>& ZnsCustomerState::rows() const {
    static const std::vector<CustomerDataList> none;
    return customerList.data ? *customerList.data : none;
}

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

void ZnsCustomerBloc::_keep(std::vector<CustomerDataList> rows, bool append) {
    if (!_allCustomers || !append) {
        _allCustomers.emplace();
        _allNames.clear();
    }
    _allNames.reserve(_allNames.size() + rows.size());
    for (const auto& r : rows)
        _allNames.push_back(r.contactName ? r.contactName->toLower() : QString());
    _allCustomers->insert(_allCustomers->end(), std::make_move_iterator(rows.begin()),
                          std::make_move_iterator(rows.end()));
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
    ZnsCustomerState loading;
    loading.kind = Kind::ZnsCustomerLoading;
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.getZnsCustomer(0, clearCache);
        if (!session || !load) co_return;
        if (answer.data) _keep(*answer.data, false);
        ZnsCustomerState s;
        s.kind = Kind::ZnsCustomerLoaded;
        s.hasReachedMax = lastPage(answer);
        s.customerList = std::move(answer);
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
    if (!state().is(Kind::ZnsCustomerLoaded) || state().hasReachedMax || state().isLoadingMore)
        co_return;
    const auto session = _session.current(this);
    const auto load = _loads.current(this);
    auto loading = state();
    loading.isLoadingMore = true;
    const qint64 page = loading.currentPage + 1;
    emit(loading);
    try {
        auto answer = co_await _repository.getZnsCustomer(page, false);
        if (!session || !load) co_return;
        auto s = state();
        std::vector<CustomerDataList> rows = s.rows();
        if (answer.data) rows.insert(rows.end(), answer.data->begin(), answer.data->end());
        _keep(answer.data.value_or(std::vector<CustomerDataList>{}), true);
        s.kind = Kind::ZnsCustomerLoaded;
        s.customerList.data = std::move(rows);
        s.hasReachedMax = lastPage(answer);
        s.currentPage = page;
        s.isLoadingMore = false;
        emit(std::move(s));
    } catch (...) {
        if (!session || !load) co_return;
        auto s = state();
        s.kind = Kind::ZnsCustomerError;
        s.isLoadingMore = false;
        s.message = failureText(std::current_exception());
        emit(std::move(s));
    }
}

void ZnsCustomerBloc::_search(SearchZnsCustomer event) {
    if (!_allCustomers) return;
    const QString keyword = event.keyword.trimmed().toLower();
    // The names were lower-cased once, when their rows came (this runs per keystroke).
    std::vector<CustomerDataList> shown;
    const auto& all = *_allCustomers;
    shown.reserve(keyword.isEmpty() ? all.size() : all.size() / 8);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (keyword.isEmpty() || (!_allNames[i].isNull() && _allNames[i].contains(keyword)))
            shown.push_back(all[i]);
    ZnsCustomerState s;
    s.kind = Kind::ZnsCustomerLoaded;
    Meta meta;
    meta.total = qint64(shown.size());
    s.customerList.meta = meta;
    s.customerList.data = std::move(shown);
    s.hasReachedMax = true;
    s.currentPage = 0;
    emit(std::move(s));
}

void ZnsCustomerBloc::_reset(ResetZnsCustomer) {
    _session.invalidate();
    endSession();
    _allCustomers.reset();
    _allNames.clear();
    emit(ZnsCustomerState{});
}

}  // namespace core

#include "moc_zns_customer_bloc.cpp"
