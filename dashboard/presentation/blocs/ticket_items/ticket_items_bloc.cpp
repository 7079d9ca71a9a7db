/*
 * Loads the option lists of the ticket forms and keeps them in one state that is replaced as a
 * whole at each emission. A full load gathers the eight independent lists in a local copy and
 * publishes them together, while each dependent list has its own load, guarded by a serial.
 * Handlers interleave at their co_await points, so after a wait they check the session ticket and
 * read data() again instead of relying on what they read before. A reset ends the session, which
 * makes waiting handlers leave without emitting.
 */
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
    // The keys go back to -1 along with the lists; a key left at 7 would present the emptied list
    // as the answer for choice 7.
    data.relatedOf = data.reasonsOf = data.ownersOf = -1;
    return data;
}

// `next`'s independent lists with the dependent ones of `current`.
TicketItemsData withDependentOf(TicketItemsData next, const TicketItemsData& current) {
    next.relatedServiceCategories = current.relatedServiceCategories;
    next.serviceReasons = current.serviceReasons;
    next.processUnitOwners = current.processUnitOwners;
    next.relatedOf = current.relatedOf;
    next.reasonsOf = current.reasonsOf;
    next.ownersOf = current.ownersOf;
    return next;
}

// Copies the shared lists into a fresh state of type S through its base part. Fields that S adds,
// such as the error, keep their defaults and are set by the caller.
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

// Every alternative derives from TicketItemsData, so one lambda serves them all. The reference
// points into `state` and is no longer good once that state is replaced; take a copy to hold the
// lists across an emit or a co_await.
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
    on(&TicketItemsBloc::_reset);
}

QCoro::Task<> TicketItemsBloc::_getTicketItems(GetTicketItemsEvent) {
    const auto session = sessionTicket();
    // The dependent lists stay: a form that chose meanwhile keeps what it asked for.
    emit(as<TicketItemsLoading>(data()));
    try {
        // Filled locally, so a failure at the fifth request, say, publishes none of the four lists
        // already fetched; the error state carries the lists shown before.
        TicketItemsData next;
        next.types = co_await _repository.getTicketTypes();
        if (!session) co_return;
        next.users = co_await _repository.getTicketUsers();
        if (!session) co_return;
        next.serviceCategories = co_await _repository.getTicketServiceCategories();
        if (!session) co_return;
        next.stores = co_await _repository.getStores();
        if (!session) co_return;
        next.processUnits = co_await _repository.getTicketProcessUnits();
        if (!session) co_return;
        next.priorities = co_await _repository.getTicketPriorities();
        if (!session) co_return;
        next.contactChannels = co_await _repository.getTicketContactChannels();
        if (!session) co_return;
        next.statuses = co_await _repository.getTicketStatuses();
        if (!session) co_return;
        emit(as<TicketItemsLoaded>(withDependentOf(std::move(next), data())));
    } catch (...) {
        if (!session) co_return;
        const auto error = std::current_exception();
        logFailure(error);
        emit(errorOf(data(), error));
    }
}

// `serial` refers to the bloc's counter for this list, `mine` is this load's own number. Choice 5
// takes 1, then choice 8 takes 2; when the answer for 5 arrives, 1 differs from 2 and it is
// dropped, be it a list or a failure.
QCoro::Task<> TicketItemsBloc::_loadDependent(DependentList list, DependentKey key, qint64 choice,
                                              quint64& serial,
                                              QCoro::Task<std::vector<core::IdName>> load) {
    const auto session = sessionTicket();
    const quint64 mine = ++serial;
    TicketItemsData loading = data();
    (loading.*list).clear();
    // The key is set before the answer is there, so a form can already tell that the empty list
    // belongs to its choice. The other dependent lists and their keys stay.
    loading.*key = choice;
    emit(as<TicketItemsLoading>(std::move(loading)));
    try {
        auto answer = co_await std::move(load);
        if (!session || mine != serial) co_return;
        TicketItemsData loaded = data();
        loaded.*list = std::move(answer);
        loaded.*key = choice;
        emit(as<TicketItemsLoaded>(std::move(loaded)));
    } catch (...) {
        if (!session || mine != serial) co_return;
        const auto error = std::current_exception();
        logFailure(error);
        TicketItemsData failed = data();
        (failed.*list).clear();
        failed.*key = choice;
        emit(errorOf(std::move(failed), error));
    }
}

QCoro::Task<> TicketItemsBloc::_getRelatedServiceCategories(
    GetRelatedServiceCategoriesEvent event) {
    co_await _loadDependent(&TicketItemsData::relatedServiceCategories, &TicketItemsData::relatedOf,
                            event.idServiceCategory, _relatedSerial,
                            _repository.getTicketRelated(event.idServiceCategory));
}

QCoro::Task<> TicketItemsBloc::_getServiceReasons(GetServiceReasonsEvent event) {
    co_await _loadDependent(&TicketItemsData::serviceReasons, &TicketItemsData::reasonsOf,
                            event.idRelated, _reasonsSerial,
                            _repository.getTicketServiceReasons(event.idRelated));
}

QCoro::Task<> TicketItemsBloc::_getProcessUnit(GetProcessUnitOwnersEvent event) {
    co_await _loadDependent(&TicketItemsData::processUnitOwners, &TicketItemsData::ownersOf,
                            event.idProcessUnit, _ownersSerial,
                            _repository.getTicketProcessUnitOwners(event.idProcessUnit));
}

void TicketItemsBloc::_refresh(RefreshTicketItemsEvent) {
    emit(as<TicketItemsLoaded>(independentOnly(data())));
}

void TicketItemsBloc::_reset(ResetTicketItemsEvent) {
    endSession();
    emit(TicketItemsInitial{});
}

}  // namespace dashboard

#include "moc_ticket_items_bloc.cpp"
