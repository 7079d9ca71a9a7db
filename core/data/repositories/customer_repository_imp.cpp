/*
 * Serves customer records, lookup lists, the newer customer lists and ZNS sending, building a
 * client for each call and awaiting it. There are no try blocks, so what a client throws reaches
 * the caller with its own type, and callers must be ready for more than AppException. Answers that
 * need unwrapping are checked here, and a missing record or list becomes MissingAnswerData.
 */
#include "core/data/repositories/customer_repository_imp.h"

#include "core/data/remote/clients/customer_client.h"

namespace core {

CustomerRepositoryImp::CustomerRepositoryImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<MetaListResponse<Customer>> CustomerRepositoryImp::getCustomerList(
    qint64 page, std::optional<QString> keyword) {
    const auto client = _api.client<CustomerClient>();
    co_return co_await client.getCustomerList(page, std::move(keyword));
}

namespace {
// Copies the records into the QList the interface returns. `what` only names the list in the error
// text, for example "customer cards: the answer has no data".
template <class T>
QList<T> listOf(BaseListResponse<T> answer, const char* what) {
    // An empty list passes this test and gives an empty QList; only an absent one throws.
    if (!answer.data) throw MissingAnswerData(std::string(what) + ": the answer has no data");
    return QList<T>(answer.data->begin(), answer.data->end());
}
}  // namespace

QCoro::Task<Customer> CustomerRepositoryImp::getCustomerDetail(qint64 id) {
    const auto client = _api.client<CustomerClient>();
    co_return co_await client.getCustomerDetail(id);
}

QCoro::Task<Customer> CustomerRepositoryImp::createNewCustomer(CustomerCreatingEntity entity) {
    const auto client = _api.client<CustomerClient>();
    // The entity is taken by value, so it stays in the coroutine frame while the request is
    // awaited, even if the caller's own object is gone by then.
    auto answer = co_await client.createNewCustomer(entity);
    // A refusal is a failure even when it carries a record.
    if (answer.success == false || !answer.data)
        throw MissingAnswerData("the customer was not created");
    co_return std::move(*answer.data);
}

QCoro::Task<QList<TypeModel>> CustomerRepositoryImp::getCustomerTypes() {
    const auto client = _api.client<CustomerClient>();
    co_return listOf(co_await client.getCustomerTypes(), "customer types");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerSources() {
    const auto client = _api.client<CustomerClient>();
    // Sources, creators, careers and cards share this one client call and differ only in the path
    // and in the name used for a missing list.
    co_return listOf(co_await client.getIdNames(QStringLiteral("/customer/get-sources")),
                     "customer sources");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCreators() {
    const auto client = _api.client<CustomerClient>();
    co_return listOf(co_await client.getIdNames(QStringLiteral("/customer/get-creators")),
                     "customer creators");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCareers() {
    const auto client = _api.client<CustomerClient>();
    co_return listOf(co_await client.getIdNames(QStringLiteral("/customer/get-careers")),
                     "customer careers");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCards() {
    const auto client = _api.client<CustomerClient>();
    co_return listOf(co_await client.getIdNames(QStringLiteral("/customer/cards")),
                     "customer cards");
}

CustomerListRepositoryImp::CustomerListRepositoryImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<CustomerNewModal> CustomerListRepositoryImp::getCustomerNewList(
    CustomerListQuery query) {
    const auto client = _api.client<CustomerClient>();
    co_return co_await client.getCustomerNewList(query);
}

QCoro::Task<CustomerNewModal> CustomerListRepositoryImp::getZnsCustomer(qint64 page,
                                                                        bool clearCache) {
    const auto client = _api.client<CustomerClient>();
    co_return co_await client.getZnsCustomer(page, clearCache);
}

SendZnsRepositoryImp::SendZnsRepositoryImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<SendZnsModel> SendZnsRepositoryImp::sendZns(qint64 idCustomer) {
    // This client is not made through _api.client, so the preconditions are tested here. An unset
    // domain source counts as no domain.
    const auto domain = _api.domain ? _api.domain() : std::nullopt;
    // No domain, an empty one or a missing HTTP client all end in NoServerDomain before anything
    // is sent.
    if (!domain || domain->isEmpty() || !_api.http) throw NoServerDomain();
    // apiBaseFor does not fit here, as it would append the version segment.
    const SendZnsClient client(_api.http, QStringLiteral("https://") + *domain);
    co_return co_await client.sendZns(idCustomer);
}

}  // namespace core
