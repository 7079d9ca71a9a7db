#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"

#include <QLoggingCategory>

#include "core/data/remote/app_failure.h"

Q_LOGGING_CATEGORY(lcTicketItems, "pelm.dashboard.ticket_items")

namespace dashboard {

namespace {

// The current lists with the three dependent ones emptied.
TicketItemsData independentOnly(TicketItemsData data) {
    data.relatedServiceCategories.clear();
    data.serviceReasons.clear();
    data.processUnitOwners.clear();
    return data;
}

template <class S>
S as(TicketItemsData data) {
    S state;
    static_cast<TicketItemsData&>(state) = std::move(data);
    return state;
}

TicketItemsError errorOf(TicketItemsData data, std::exception_ptr error) {
    auto state = as<TicketItemsError>(std::move(data));
    state.error = std::move(error);
    return state;
}

void logFailure(std::exception_ptr error) {
    qCDebug(lcTicketItems).noquote() << "option lists failed:" << core::failureText(error);
}

}  // namespace

const TicketItemsData& ticketItemsData(const TicketItemsState& state) {
    return std::visit([](const auto& s) -> const TicketItemsData& { return s; }, state);
}

TicketItemsBloc::TicketItemsBloc(TicketRepository& repository, QObject* parent)
    : Bloc(TicketItemsInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&TicketItemsBloc::_getTicketItems);
    on(&TicketItemsBloc::_getRelatedServiceCategories);
    on(&TicketItemsBloc::_getServiceReasons);
    on(&TicketItemsBloc::_getProcessUnit);
    on(&TicketItemsBloc::_refresh);
}

QCoro::Task<> TicketItemsBloc::_getTicketItems(GetTicketItemsEvent) {
    const auto alive = guard();
    emit(as<TicketItemsLoading>(independentOnly(data())));
    try {
        TicketItemsData next;
        next.types = co_await _repository.getTicketTypes();
        if (!alive) co_return;
        next.users = co_await _repository.getTicketUsers();
        if (!alive) co_return;
        next.serviceCategories = co_await _repository.getTicketServiceCategories();
        if (!alive) co_return;
        next.stores = co_await _repository.getStores();
        if (!alive) co_return;
        next.processUnits = co_await _repository.getTicketProcessUnits();
        if (!alive) co_return;
        next.priorities = co_await _repository.getTicketPriorities();
        if (!alive) co_return;
        next.contactChannels = co_await _repository.getTicketContactChannels();
        if (!alive) co_return;
        next.statuses = co_await _repository.getTicketStatuses();
        if (!alive) co_return;
        emit(as<TicketItemsLoaded>(std::move(next)));
    } catch (...) {
        if (!alive) co_return;
        const auto error = std::current_exception();
        logFailure(error);
        emit(errorOf(independentOnly(data()), error));
    }
}

QCoro::Task<> TicketItemsBloc::_loadDependent(DependentList list,
                                              QCoro::Task<std::vector<core::IdName>> load) {
    const auto alive = guard();
    TicketItemsData loading = data();
    (loading.*list).clear();
    emit(as<TicketItemsLoading>(std::move(loading)));
    try {
        auto answer = co_await std::move(load);
        if (!alive) co_return;
        TicketItemsData loaded = data();
        loaded.*list = std::move(answer);
        emit(as<TicketItemsLoaded>(std::move(loaded)));
    } catch (...) {
        if (!alive) co_return;
        const auto error = std::current_exception();
        logFailure(error);
        TicketItemsData failed = data();
        (failed.*list).clear();
        emit(errorOf(std::move(failed), error));
    }
}

QCoro::Task<> TicketItemsBloc::_getRelatedServiceCategories(
    GetRelatedServiceCategoriesEvent event) {
    co_await _loadDependent(&TicketItemsData::relatedServiceCategories,
                            _repository.getTicketRelated(event.idServiceCategory));
}

QCoro::Task<> TicketItemsBloc::_getServiceReasons(GetServiceReasonsEvent event) {
    co_await _loadDependent(&TicketItemsData::serviceReasons,
                            _repository.getTicketServiceReasons(event.idRelated));
}

QCoro::Task<> TicketItemsBloc::_getProcessUnit(GetProcessUnitOwnersEvent event) {
    co_await _loadDependent(&TicketItemsData::processUnitOwners,
                            _repository.getTicketProcessUnitOwners(event.idProcessUnit));
}

void TicketItemsBloc::_refresh(RefreshTicketItemsEvent) {
    emit(as<TicketItemsLoaded>(independentOnly(data())));
}

}  // namespace dashboard

#include "moc_ticket_items_bloc.cpp"
