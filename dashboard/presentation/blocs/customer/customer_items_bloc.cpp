#include "dashboard/presentation/blocs/customer/customer_items_bloc.h"

namespace dashboard {

namespace {
using Kind = CustomerItemsState::Kind;

QString failureText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}
}  // namespace

CustomerItemsBloc::CustomerItemsBloc(core::CustomerRepository& repository, QObject* parent)
    : Bloc(CustomerItemsState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&CustomerItemsBloc::_getCustomerItems);
    on(&CustomerItemsBloc::_reset);
}

QCoro::Task<> CustomerItemsBloc::_getCustomerItems(GetCustomerItemsEvent) {
    const auto session = sessionTicket();
    const auto load = _loads.next(this);
    emit(CustomerItemsState{Kind::CustomerItemsLoading});
    CustomerItemsState s{Kind::CustomerItemsLoaded};
    QStringList failures;
    try {
        s.types = co_await _repository.getCustomerTypes();
    } catch (...) {
        failures << failureText();
    }
    if (!session || !load) co_return;
    try {
        s.sources = co_await _repository.getCustomerSources();
    } catch (...) {
        failures << failureText();
    }
    if (!session || !load) co_return;
    try {
        s.creators = co_await _repository.getCustomerCreators();
    } catch (...) {
        failures << failureText();
    }
    if (!session || !load) co_return;
    try {
        s.careers = co_await _repository.getCustomerCareers();
    } catch (...) {
        failures << failureText();
    }
    if (!session || !load) co_return;
    try {
        s.cards = co_await _repository.getCustomerCards();
    } catch (...) {
        failures << failureText();
    }
    if (!session || !load) co_return;
    if (!failures.isEmpty()) {
        s.kind = Kind::CustomerItemsError;
        s.error = failures.join(QStringLiteral("; "));
    }
    emit(std::move(s));
}

void CustomerItemsBloc::_reset(ResetCustomerItemsEvent) {
    _loads.invalidate();
    endSession();
    emit(CustomerItemsState{});
}

}  // namespace dashboard

#include "moc_customer_items_bloc.cpp"
