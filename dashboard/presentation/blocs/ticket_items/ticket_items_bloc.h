#pragma once

#include <exception>
#include <variant>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/data/models/priority.h"
#include "core/data/models/status.h"
#include "core/data/models/type_model.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// The eleven option lists of the ticket forms; every state carries all of them.
struct TicketItemsData {
    std::vector<core::TypeModel> types;
    std::vector<core::IdName> users;
    std::vector<core::IdName> stores;
    std::vector<core::IdName> serviceCategories;
    std::vector<core::IdName> relatedServiceCategories;  // of the chosen service category
    std::vector<core::IdName> serviceReasons;            // of the chosen related item
    std::vector<core::IdName> processUnits;
    std::vector<core::IdName> processUnitOwners;  // of the chosen process unit
    std::vector<core::Priority> priorities;
    std::vector<core::IdName> contactChannels;
    std::vector<core::Status> statuses;
    // The choice each dependent list answers (-1: none), so that a form takes only the
    // list of its own choice.
    qint64 relatedOf = -1;
    qint64 reasonsOf = -1;
    qint64 ownersOf = -1;
    bool operator==(const TicketItemsData&) const = default;
};
struct TicketItemsInitial : TicketItemsData {
    bool operator==(const TicketItemsInitial&) const = default;
};
struct TicketItemsLoading : TicketItemsData {
    bool operator==(const TicketItemsLoading&) const = default;
};
struct TicketItemsLoaded : TicketItemsData {
    bool operator==(const TicketItemsLoaded&) const = default;
};
struct TicketItemsError : TicketItemsData {
    std::exception_ptr error;  // as it was raised
    bool operator==(const TicketItemsError&) const = default;
};
using TicketItemsState =
    std::variant<TicketItemsInitial, TicketItemsLoading, TicketItemsLoaded, TicketItemsError>;

const TicketItemsData& ticketItemsData(const TicketItemsState& state);

// The eight lists that depend on nothing, one request after the other.
struct GetTicketItemsEvent {
    bool operator==(const GetTicketItemsEvent&) const = default;
};
struct GetRelatedServiceCategoriesEvent {
    qint64 idServiceCategory = -1;
    bool operator==(const GetRelatedServiceCategoriesEvent&) const = default;
};
struct GetServiceReasonsEvent {
    qint64 idRelated = -1;
    bool operator==(const GetServiceReasonsEvent&) const = default;
};
struct GetProcessUnitOwnersEvent {
    qint64 idProcessUnit = -1;
    bool operator==(const GetProcessUnitOwnersEvent&) const = default;
};
// Empties the three dependent lists at once (the update form leaving).
struct RefreshTicketItemsEvent {
    bool operator==(const RefreshTicketItemsEvent&) const = default;
};
// Sign-out: every list goes and what is in flight is dropped.
struct ResetTicketItemsEvent {
    bool operator==(const ResetTicketItemsEvent&) const = default;
};
using TicketItemsEvent =
    std::variant<GetTicketItemsEvent, GetRelatedServiceCategoriesEvent, GetServiceReasonsEvent,
                 GetProcessUnitOwnersEvent, RefreshTicketItemsEvent, ResetTicketItemsEvent>;

// The option lists of the ticket forms, the task filter and the customer form. Events
// run side by side; each emission takes the lists of the state current then. A full
// load leaves the dependent lists as they are; of two loads of one dependent list the
// later asked wins (an older answer is dropped). Nothing is stored.
class TicketItemsBloc : public foundation::Bloc<TicketItemsEvent, TicketItemsState> {
    Q_OBJECT

  public:
    explicit TicketItemsBloc(TicketRepository& repository, QObject* parent = nullptr);

    const TicketItemsData& data() const { return ticketItemsData(state()); }

  private:
    QCoro::Task<> _getTicketItems(GetTicketItemsEvent event);
    QCoro::Task<> _getRelatedServiceCategories(GetRelatedServiceCategoriesEvent event);
    QCoro::Task<> _getServiceReasons(GetServiceReasonsEvent event);
    QCoro::Task<> _getProcessUnit(GetProcessUnitOwnersEvent event);
    void _refresh(RefreshTicketItemsEvent event);
    void _reset(ResetTicketItemsEvent event);

    using DependentList = std::vector<core::IdName> TicketItemsData::*;
    using DependentKey = qint64 TicketItemsData::*;
    // Loading with `list` empty for `choice`, then the answer in it (or an error with it
    // empty), unless a later load of the same list was asked for meanwhile.
    QCoro::Task<> _loadDependent(DependentList list, DependentKey key, qint64 choice,
                                 quint64& serial, QCoro::Task<std::vector<core::IdName>> load);

    TicketRepository& _repository;
    quint64 _relatedSerial = 0, _reasonsSerial = 0, _ownersSerial = 0;
};

}  // namespace dashboard
