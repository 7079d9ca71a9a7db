/*
 * Sends the ticket calls: list, details, create, update and the option lists of a ticket form. The
 * four calls on tickets themselves lie under "/v2/feedback", while the option lists lie under
 * "/feedback" without the version part, so the two prefixes must not be merged. Most option lists
 * are fixed requests, but related items, service reasons and unit owners take a query from the
 * caller.
 */
#include "dashboard/data/remote/clients/ticket/ticket_client.h"

namespace dashboard {

QCoro::Task<core::MetaListResponse<core::Ticket>> TicketClient::getTicketList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<core::Ticket>>("/v2/feedback/index", std::move(query));
}

// Reads a bare Ticket, unlike create and update, whose answers come in BaseResponse.
QCoro::Task<core::Ticket> TicketClient::getTicketInfo(foundation::net::QueryParams query) const {
    return _get<core::Ticket>("/v2/feedback/info", std::move(query));
}

QCoro::Task<core::BaseResponse<core::Ticket>> TicketClient::createNewTicket(
    foundation::net::MultipartBody form) const {
    return _postForm<core::BaseResponse<core::Ticket>>(QStringLiteral("/v2/feedback/create"),
                                                       std::move(form));
}

// Updating goes to "process" and not to "create"; the path carries no ticket id, so the form has
// to.
QCoro::Task<core::BaseResponse<core::Ticket>> TicketClient::updateTicket(
    foundation::net::MultipartBody form) const {
    return _postForm<core::BaseResponse<core::Ticket>>(QStringLiteral("/v2/feedback/process"),
                                                       std::move(form));
}

QCoro::Task<core::BaseListResponse<core::Preset>> TicketClient::getPresets() const {
    return _get<core::BaseListResponse<core::Preset>>("/feedback/get-presets");
}

// Types are read as TypeModel, and so cannot be handled as the IdName lists below.
QCoro::Task<core::BaseListResponse<core::TypeModel>> TicketClient::getTicketTypes() const {
    return _get<core::BaseListResponse<core::TypeModel>>("/feedback/get-types");
}

QCoro::Task<core::BaseListResponse<core::IdName>> TicketClient::getTicketUsers() const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-users");
}

QCoro::Task<core::BaseListResponse<core::IdName>> TicketClient::getTicketServiceCategories() const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-service-categories");
}

QCoro::Task<core::BaseListResponse<core::IdName>> TicketClient::getTicketRelated(
    foundation::net::QueryParams query) const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-related", std::move(query));
}

// Depends on the caller's query, unlike the service categories above, which are loaded without
// one.
QCoro::Task<core::BaseListResponse<core::IdName>> TicketClient::getTicketServiceReasons(
    foundation::net::QueryParams query) const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-service-reasons",
                                                      std::move(query));
}

QCoro::Task<core::BaseListResponse<core::IdName>> TicketClient::getTicketProcessUnits() const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-process-units");
}

// The second step after getTicketProcessUnits: the units load without a query, and the owners are
// then asked for with one.
QCoro::Task<core::BaseListResponse<core::IdName>> TicketClient::getTicketProcessUnitOwners(
    foundation::net::QueryParams query) const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-process-unit-owners",
                                                      std::move(query));
}

// Shares the Priority type with the task client but has its own path, so the two lists are loaded
// separately.
QCoro::Task<core::BaseListResponse<core::Priority>> TicketClient::getTicketPriorities() const {
    return _get<core::BaseListResponse<core::Priority>>("/feedback/get-priorities");
}

QCoro::Task<core::BaseListResponse<core::IdName>> TicketClient::getTicketContactChannels() const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-contact-channels");
}

// Same record type as the task statuses, from the ticket path; ids of one list should not be
// assumed valid in the other.
QCoro::Task<core::BaseListResponse<core::Status>> TicketClient::getTicketStatuses() const {
    return _get<core::BaseListResponse<core::Status>>("/feedback/get-statuses");
}

// Reads id and name from the path that ListStoreClient also uses, there with a ListStoreModel.
QCoro::Task<core::BaseListResponse<core::IdName>> TicketClient::getStores() const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-stores");
}

}  // namespace dashboard
