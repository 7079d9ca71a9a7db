/*
 * Reads the contract and check-in lists page by page, both with a query from keywordPageQuery,
 * which the booking list uses too, and returns each answer with its envelope.
 */
#include "dashboard/data/repositories/contract_repository_imp.h"

#include "dashboard/data/remote/clients/check_in/check_in_client.h"
#include "dashboard/data/remote/clients/contract/contract_client.h"

namespace dashboard {

// Page 2 with no keyword and the two time keys adds page=2, keyword, time_from and time_to in that
// order, the last three bare. The alsoBare list is read before the function returns, so callers
// can pass a temporary braced list.
foundation::net::QueryParams keywordPageQuery(qint64 page, const std::optional<QString>& keyword,
                                              std::initializer_list<const char*> alsoBare) {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    if (keyword)
        query.addFormText(QStringLiteral("keyword"), *keyword);
    else
        query.addBare(QStringLiteral("keyword"));
    // Keys are read as Latin-1, so a key with characters outside that set would be garbled.
    for (const char* key : alsoBare) query.addBare(QString::fromLatin1(key));
    return query;
}

ContractRepositoryImp::ContractRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<Contract>> ContractRepositoryImp::getContractList(
    qint64 page, std::optional<QString> keyword) {
    const auto client = _api.client<ContractClient>();
    auto query = keywordPageQuery(page, keyword);
    co_return co_await client.getContractList(std::move(query));
}

CheckInRepositoryImp::CheckInRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<CheckIn>> CheckInRepositoryImp::getCheckInList(
    qint64 page, std::optional<QString> keyword) {
    const auto client = _api.client<CheckInClient>();
    auto query = keywordPageQuery(page, keyword, {"time_from", "time_to"});
    co_return co_await client.getCheckInList(std::move(query));
}

}  // namespace dashboard
