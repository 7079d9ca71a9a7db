#pragma once

#include <QCoroTask>
#include <vector>

#include "core/data/models/base_list_response.h"
#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/preset.h"
#include "core/data/models/priority.h"
#include "core/data/models/status.h"
#include "core/data/models/ticket.h"
#include "core/data/models/type_model.h"
#include "dashboard/domain/entities/ticket/ticket_creating.h"
#include "dashboard/domain/entities/ticket/ticket_updating.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// Tickets (the server's "feedback"): one preset's pages, one ticket, its creation and
// processing, the presets and the form's option lists. Failures reach the caller as
// they were raised; an answer without `data` fails where the list cannot be empty.
class TicketRepository {
  public:
    virtual ~TicketRepository() = default;

    // Sends "id_preset", "page", then every filter in its order (a filter under
    // "id_preset" or "page" takes that key's place and value).
    virtual QCoro::Task<core::MetaListResponse<core::Ticket>> getTicketList(
        qint64 idPreset, qint64 page, foundation::net::QueryParams filters) = 0;
    virtual QCoro::Task<core::Ticket> getTicketInfo(qint64 id) = 0;
    virtual QCoro::Task<core::Ticket> createNewTicket(TicketCreatingEntity entity) = 0;
    virtual QCoro::Task<core::Ticket> updateTicket(TicketUpdatingEntity entity) = 0;
    virtual QCoro::Task<core::BaseListResponse<core::Preset>> getPresets() = 0;

    virtual QCoro::Task<std::vector<core::TypeModel>> getTicketTypes() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTicketUsers() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTicketServiceCategories() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTicketRelated(qint64 idServiceCategory) = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTicketServiceReasons(qint64 idRelated) = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTicketProcessUnits() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTicketProcessUnitOwners(
        qint64 idProcessUnit) = 0;
    virtual QCoro::Task<std::vector<core::Priority>> getTicketPriorities() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTicketContactChannels() = 0;
    virtual QCoro::Task<std::vector<core::Status>> getTicketStatuses() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getStores() = 0;
};

}  // namespace dashboard
