/*
 * Fulfils the calling repository by building a query, making a client from the API source for that
 * one request, and awaiting its answer. It also holds the rule for which texts count as phone
 * numbers. Exceptions are not caught here, so they travel to the awaiting caller.
 */
#include "calling/data/repositories/calling_repository_imp.h"

#include <QRegularExpression>
#include <stdexcept>

#include "calling/data/remote/clients/calling_client.h"
#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"

namespace calling {

namespace {

// Without a registered HTTP client the source holds a null pointer, and construction still
// succeeds.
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
    // Copied last, so a "page" or "missed" among the caller's queries replaces the value set
    // above.
    for (const auto& kv : queries) query[kv.key()] = kv.value();
    const auto client = _api.client<CallingClient>();
    co_return co_await client.getMyCalls(std::move(query));
}

QCoro::Task<std::vector<Contact>> CallingRepositoryImp::getContactList() {
    const auto client = _api.client<CallingClient>();
    auto answer = co_await client.getContactList();
    // Only a missing list is an error; an empty phonebook is returned as an empty vector.
    if (!answer.data) throw std::runtime_error("response.data is null");
    co_return std::move(*answer.data);
}

std::optional<qint64> CallingRepository::phoneNumberOf(const QString& text) {
    // Eighteen digits always fit a qint64, whose largest value has nineteen. A longer text gives
    // nullopt, as do spaces or dashes between digits.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d{1,18}$"));
    if (!whole.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QCoro::Task<core::CustomerDetailModel1> CallingRepositoryImp::getCustomerDetail(qint64 phone) {
    boost::json::object query;
    query["phone"] = phone;
    const auto client = _api.client<CallingClient>();
    co_return co_await client.getCustomerDetail(std::move(query));
}

}  // namespace calling
