#include "dashboard/data/repositories/spa_repositories_imp.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

ListSpaStoreClient::ListSpaStoreClient(std::shared_ptr<foundation::net::HttpClient> http,
                                       QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<ListSpaStore> ListSpaStoreClient::getListSpaStore(
    foundation::net::QueryParams queries) const {
    return core::rest::fetch<ListSpaStore>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/booking/get-booking-store"),
                               std::move(queries)));
}

ListSpaStoreRepositoryImp::ListSpaStoreRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<ListSpaStore> ListSpaStoreRepositoryImp::getListSpaStore() {
    const auto client = _api.client<ListSpaStoreClient>();
    const foundation::net::QueryParams none;
    co_return co_await client.getListSpaStore(none);
}

}  // namespace dashboard
