#include "dashboard/data/repositories/ticket_repository_imp.h"

#include "core/data/remote/clients/rest_call.h"
#include "dashboard/data/remote/clients/ticket/ticket_client.h"
#include "dashboard/data/repositories/accepted_answer.h"

namespace dashboard {

namespace {

using core::rest::dataOf;

template <class T>
std::vector<T> orEmpty(std::optional<std::vector<T>> data) {
    return data ? std::move(*data) : std::vector<T>{};
}

foundation::net::QueryParams byId(const char* key, qint64 id) {
    foundation::net::QueryParams query;
    query.add(QString::fromLatin1(key), id);
    return query;
}

}  // namespace

TicketRepositoryImp::TicketRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

foundation::net::QueryParams TicketRepositoryImp::listQuery(
    qint64 idPreset, qint64 page, const foundation::net::QueryParams& filters) {
    using Pair = foundation::net::QueryParams::Pair;
    QList<Pair> pairs = {{QStringLiteral("id_preset"), QString::number(idPreset)},
                         {QStringLiteral("page"), QString::number(page)}};
    for (const Pair& p : filters.pairs()) {
        if (p.key == pairs[0].key)
            pairs[0].value = p.value;
        else if (p.key == pairs[1].key)
            pairs[1].value = p.value;
        else
            pairs.append(p);
    }
    foundation::net::QueryParams query;
    query.addAll(pairs);
    return query;
}

QCoro::Task<core::MetaListResponse<core::Ticket>> TicketRepositoryImp::getTicketList(
    qint64 idPreset, qint64 page, foundation::net::QueryParams filters) {
    const auto client = _api.client<TicketClient>();
    auto query = listQuery(idPreset, page, filters);
    co_return co_await client.getTicketList(std::move(query));
}

QCoro::Task<core::Ticket> TicketRepositoryImp::getTicketInfo(qint64 id) {
    const auto client = _api.client<TicketClient>();
    auto query = byId("id", id);
    co_return co_await client.getTicketInfo(std::move(query));
}

QCoro::Task<core::Ticket> TicketRepositoryImp::createNewTicket(TicketCreatingEntity entity) {
    const auto client = _api.client<TicketClient>();
    auto form = entity.toFormData();
    co_return acceptedData<TicketRefused>(co_await client.createNewTicket(std::move(form)),
                                          "the server refused the ticket");
}

QCoro::Task<core::Ticket> TicketRepositoryImp::updateTicket(TicketUpdatingEntity entity) {
    const auto client = _api.client<TicketClient>();
    auto form = entity.toFormData();
    co_return acceptedData<TicketRefused>(co_await client.updateTicket(std::move(form)),
                                          "the server refused the step");
}

QCoro::Task<core::BaseListResponse<core::Preset>> TicketRepositoryImp::getPresets() {
    const auto client = _api.client<TicketClient>();
    co_return co_await client.getPresets();
}

QCoro::Task<std::vector<core::TypeModel>> TicketRepositoryImp::getTicketTypes() {
    const auto client = _api.client<TicketClient>();
    co_return orEmpty((co_await client.getTicketTypes()).data);
}

QCoro::Task<std::vector<core::IdName>> TicketRepositoryImp::getTicketUsers() {
    const auto client = _api.client<TicketClient>();
    co_return dataOf((co_await client.getTicketUsers()).data);
}

QCoro::Task<std::vector<core::IdName>> TicketRepositoryImp::getTicketServiceCategories() {
    const auto client = _api.client<TicketClient>();
    co_return orEmpty((co_await client.getTicketServiceCategories()).data);
}

QCoro::Task<std::vector<core::IdName>> TicketRepositoryImp::getTicketRelated(
    qint64 idServiceCategory) {
    const auto client = _api.client<TicketClient>();
    auto query = byId("id_service_category", idServiceCategory);
    co_return orEmpty((co_await client.getTicketRelated(std::move(query))).data);
}

QCoro::Task<std::vector<core::IdName>> TicketRepositoryImp::getTicketServiceReasons(
    qint64 idRelated) {
    const auto client = _api.client<TicketClient>();
    auto query = byId("id_related", idRelated);
    co_return dataOf((co_await client.getTicketServiceReasons(std::move(query))).data);
}

QCoro::Task<std::vector<core::IdName>> TicketRepositoryImp::getTicketProcessUnits() {
    const auto client = _api.client<TicketClient>();
    co_return orEmpty((co_await client.getTicketProcessUnits()).data);
}

QCoro::Task<std::vector<core::IdName>> TicketRepositoryImp::getTicketProcessUnitOwners(
    qint64 idProcessUnit) {
    const auto client = _api.client<TicketClient>();
    auto query = byId("id_process_unit", idProcessUnit);
    co_return orEmpty((co_await client.getTicketProcessUnitOwners(std::move(query))).data);
}

QCoro::Task<std::vector<core::Priority>> TicketRepositoryImp::getTicketPriorities() {
    const auto client = _api.client<TicketClient>();
    co_return dataOf((co_await client.getTicketPriorities()).data);
}

QCoro::Task<std::vector<core::IdName>> TicketRepositoryImp::getTicketContactChannels() {
    const auto client = _api.client<TicketClient>();
    co_return dataOf((co_await client.getTicketContactChannels()).data);
}

QCoro::Task<std::vector<core::Status>> TicketRepositoryImp::getTicketStatuses() {
    const auto client = _api.client<TicketClient>();
    co_return dataOf((co_await client.getTicketStatuses()).data);
}

QCoro::Task<std::vector<core::IdName>> TicketRepositoryImp::getStores() {
    const auto client = _api.client<TicketClient>();
    co_return dataOf((co_await client.getStores()).data);
}

}  // namespace dashboard
