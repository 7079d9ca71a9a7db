#pragma once

#include <stdexcept>

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/ticket_repository.h"

namespace dashboard {

// A creation or processing step the server answered with "success": false; the text
// is the server's first error, when it gave one.
class TicketRefused : public std::runtime_error {
  public:
    explicit TicketRefused(const std::string& text) : std::runtime_error(text) {}
};

// Tickets over the stored server: the domain is read for every request, so a new
// sign-in never sends to the previous server.
class TicketRepositoryImp : public TicketRepository {
  public:
    explicit TicketRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());

    QCoro::Task<core::MetaListResponse<core::Ticket>> getTicketList(
        qint64 idPreset, qint64 page, foundation::net::QueryParams filters) override;
    QCoro::Task<core::Ticket> getTicketInfo(qint64 id) override;
    QCoro::Task<core::Ticket> createNewTicket(TicketCreatingEntity entity) override;
    QCoro::Task<core::Ticket> updateTicket(TicketUpdatingEntity entity) override;
    QCoro::Task<core::BaseListResponse<core::Preset>> getPresets() override;

    QCoro::Task<std::vector<core::TypeModel>> getTicketTypes() override;
    QCoro::Task<std::vector<core::IdName>> getTicketUsers() override;
    QCoro::Task<std::vector<core::IdName>> getTicketServiceCategories() override;
    QCoro::Task<std::vector<core::IdName>> getTicketRelated(qint64 idServiceCategory) override;
    QCoro::Task<std::vector<core::IdName>> getTicketServiceReasons(qint64 idRelated) override;
    QCoro::Task<std::vector<core::IdName>> getTicketProcessUnits() override;
    QCoro::Task<std::vector<core::IdName>> getTicketProcessUnitOwners(
        qint64 idProcessUnit) override;
    QCoro::Task<std::vector<core::Priority>> getTicketPriorities() override;
    QCoro::Task<std::vector<core::IdName>> getTicketContactChannels() override;
    QCoro::Task<std::vector<core::Status>> getTicketStatuses() override;
    QCoro::Task<std::vector<core::IdName>> getStores() override;

    // The list query: "id_preset", "page", then the filters; a filter under either of
    // the first two keys takes its place.
    static foundation::net::QueryParams listQuery(qint64 idPreset, qint64 page,
                                                  const foundation::net::QueryParams& filters);

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
