/*
 * Serves the campaign list and the ConfirmUserList through the same client type, from two
 * repositories that each hold their own ApiSource. Both pass the answer on whole, and a failure
 * inside either coroutine reaches the caller when it awaits the task.
 */
#include "dashboard/data/repositories/campaign_new_repository_imp.h"

#include "dashboard/data/remote/clients/campaign_new_client.h"

namespace dashboard {

CampaignNewRepositoryImp::CampaignNewRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<CampaignNew>> CampaignNewRepositoryImp::getCampaignNewList(
    qint64 page) {
    const auto client = _api.client<CampaignNewClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    co_return co_await client.getCampaignNewList(std::move(query));
}

ConfirmUserRepositoryImp::ConfirmUserRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<ConfirmUserList> ConfirmUserRepositoryImp::getConfirmUser() {
    const auto client = _api.client<CampaignNewClient>();
    co_return co_await client.getConfirmUser();
}

}  // namespace dashboard
