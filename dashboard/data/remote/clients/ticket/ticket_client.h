/*
 * Declares the ticket calls as tasks, each on the connection set up by the inherited Endpoint
 * constructor. Lookup lists supply the choices for a ticket, some of them narrowed by a query;
 * createNewTicket and updateTicket send a ticket as a multipart form, and getTicketList and
 * getTicketInfo read tickets back. The class adds no state of its own and its methods are const,
 * so the calls keep nothing here for one another.
 */
#pragma once

#include <QCoroTask>

#include "core/data/models/base_list_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/preset.h"
#include "core/data/models/priority.h"
#include "core/data/models/status.h"
#include "core/data/models/ticket.h"
#include "core/data/models/type_model.h"
#include "core/data/remote/clients/endpoint.h"
#include "foundation/net/multipart_body.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The ticket endpoints ("/v2/feedback/…" and the option lists under "/feedback/").
class TicketClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<core::MetaListResponse<core::Ticket>> getTicketList(
        foundation::net::QueryParams query) const;
    // Gives the ticket itself with no envelope around it, so unlike the create and update calls it
    // leaves the caller no success flag to check.
    QCoro::Task<core::Ticket> getTicketInfo(foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseResponse<core::Ticket>> createNewTicket(
        foundation::net::MultipartBody form) const;
    QCoro::Task<core::BaseResponse<core::Ticket>> updateTicket(
        foundation::net::MultipartBody form) const;
    QCoro::Task<core::BaseListResponse<core::Preset>> getPresets() const;
    QCoro::Task<core::BaseListResponse<core::TypeModel>> getTicketTypes() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getTicketUsers() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getTicketServiceCategories() const;
    // The caller builds the query and so chooses the filter; the lists without a parameter take
    // none.
    QCoro::Task<core::BaseListResponse<core::IdName>> getTicketRelated(
        foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getTicketServiceReasons(
        foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getTicketProcessUnits() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getTicketProcessUnitOwners(
        foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseListResponse<core::Priority>> getTicketPriorities() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getTicketContactChannels() const;
    QCoro::Task<core::BaseListResponse<core::Status>> getTicketStatuses() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getStores() const;
};

}  // namespace dashboard
