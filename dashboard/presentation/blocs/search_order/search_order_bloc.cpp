/*
 * Looks up a customer's orders by brand and phone, optionally narrowed by a search term. Both
 * lookup events feed _lookUp, which takes its tickets, emits loading, and then emits an answer or
 * an error only if neither a newer lookup nor a reset came in between.
 */
#include "dashboard/presentation/blocs/search_order/search_order_bloc.h"

#include "core/data/remote/app_failure.h"
#include "dashboard/domain/repositories/search_order_repository.h"

namespace dashboard {

QString SearchOrderLoaded::toText() const {
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // A default state reads "SearchOrderLoaded(currentPage: 0, hasReachedMax: false,
    // isLoadingMore: false)".
    return QStringLiteral(
               "SearchOrderLoaded(currentPage: %1, hasReachedMax: %2, isLoadingMore: %3)")
        .arg(currentPage)
        .arg(flag(hasReachedMax), flag(isLoadingMore));
}

SearchOrderBloc::SearchOrderBloc(SearchOrderRepository& repository, QObject* parent)
    : Bloc(SearchOrderInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&SearchOrderBloc::_onFetchCustomerList);
    on(&SearchOrderBloc::_onFilterByStore);
    on(&SearchOrderBloc::_reset);
}

QCoro::Task<> SearchOrderBloc::_onFetchCustomerList(FetchOrderList event) {
    // The nullopt marks a lookup without a term; the filter event passes a set optional even when
    // its text is empty.
    co_await _lookUp(std::move(event.brand), std::move(event.phone), std::nullopt);
}

QCoro::Task<> SearchOrderBloc::_onFilterByStore(SearchOrderList event) {
    co_await _lookUp(std::move(event.brand), std::move(event.phone), std::move(event.searchTerm));
}

QCoro::Task<> SearchOrderBloc::_lookUp(QString brand, QString phone,
                                       std::optional<QString> searchTerm) {
    const auto session = sessionTicket();
    // Taken before the phone check, so a lookup with a blank phone also supersedes a request on
    // its way.
    const auto request = _requests.next(this);
    emit(SearchOrderLoading{});
    // Trimming serves the test only: "  " counts as blank, while a real number is sent on exactly
    // as typed.
    if (phone.trimmed().isEmpty()) {
        emit(SearchOrderLoaded{{SearchOrderModel{}, true, 0, false}});
        co_return;
    }
    try {
        SearchOrderModel answer = co_await _repository.getSearchOrder(
            std::move(brand), 0, std::move(phone), std::move(searchTerm));
        if (!session || !request) co_return;
        SearchOrderLoaded s;
        // Read before the next line moves the answer away.
        s.hasReachedMax = answer.hasReachedMax();
        s.searchOrder = std::move(answer);
        emit(std::move(s));
    } catch (...) {
        if (!session || !request) co_return;
        SearchOrderError s;
        s.error = core::failureText(std::current_exception());
        emit(std::move(s));
    }
}

void SearchOrderBloc::_reset(ResetSearchOrderEvent) {
    _requests.invalidate();
    endSession();
    emit(SearchOrderInitial{});
}

}  // namespace dashboard

#include "moc_search_order_bloc.cpp"
