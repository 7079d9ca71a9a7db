#include "calling/data/repositories/calling_repository_imp.h"

#include <stdexcept>

#include "calling/data/remote/clients/calling_client.h"
#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"

namespace calling {

namespace {

core::ApiSource sharedApi() {
    auto& locator = foundation::Locator::instance();
    return core::ApiSource{locator.isRegistered<foundation::net::HttpClient>()
                               ? locator.shared<foundation::net::HttpClient>()
                               : nullptr};
}

}  // namespace

CallingRepositoryImp::CallingRepositoryImp() : _api(sharedApi()) {}

CallingRepositoryImp::CallingRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<MyCall>> CallingRepositoryImp::getMyCalls(
    qint64 page, std::optional<bool> isMissed, boost::json::object queries) {
    boost::json::object query;
    query["page"] = page;
    query["missed"] = isMissed.value_or(false);
    for (const auto& kv : queries) query[kv.key()] = kv.value();
    const auto client = _api.client<CallingClient>();
    co_return co_await client.getMyCalls(std::move(query));
}

QCoro::Task<std::vector<Contact>> CallingRepositoryImp::getContactList() {
    const auto client = _api.client<CallingClient>();
    auto answer = co_await client.getContactList();
    if (!answer.data) throw std::runtime_error("response.data is null");
    co_return std::move(*answer.data);
}

QCoro::Task<core::CustomerDetailModel1> CallingRepositoryImp::getCustomerDetail(QString phone) {
    boost::json::object query;
    const QByteArray utf8 = phone.toUtf8();
    query["phone"] = boost::json::string(utf8.constData(), std::size_t(utf8.size()));
    const auto client = _api.client<CallingClient>();
    co_return co_await client.getCustomerDetail(std::move(query));
}

}  // namespace calling
