/*
 * Carries out campaign work for five repositories: approvals and transfers, store lists, campaign
 * lists and gift campaigns. Each method passes its body or query to a client made for that call
 * from the repository's ApiSource. The UserStoreRepositoryImp methods return the client's task
 * directly, so an exception while building the request leaves the call itself; the others are
 * coroutines, so theirs surface on await. Two of those, getStore and getGiftCampaigns, wrap a
 * failure in a general error with a fixed prefix.
 */
#include "dashboard/data/repositories/campaign_repositories_imp.h"

#include <boost/json/array.hpp>
#include <stdexcept>

#include "core/data/remote/app_failure.h"
#include "core/data/remote/clients/rest_call.h"
#include "dashboard/data/remote/clients/campaign_clients.h"

namespace dashboard {

namespace {

// Keeps order and duplicates as given; an empty vector becomes an empty JSON array, so the key is
// still sent.
boost::json::array ids(const std::vector<qint64>& values) {
    boost::json::array out;
    for (qint64 v : values) out.emplace_back(v);
    return out;
}

// Boost.JSON strings hold UTF-8 while QString holds UTF-16, so "é" goes from one unit to two
// bytes. The named byte array keeps the buffer alive while it is copied, and the explicit size
// keeps any zero byte inside the text.
boost::json::string text(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

}  // namespace

// ------------------------------------------------------------------ store and approval

UserStoreRepositoryImp::UserStoreRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

// Each call's request is built and sent at once; the client's task keeps what it needs.
QCoro::Task<GetNumber> UserStoreRepositoryImp::getNumber(qint64 idCampaignPhonestock) {
    boost::json::object body{{"id_campaign_phonestock", idCampaignPhonestock}};
    return _api.client<UserStoreClient>().getNumber(std::move(body));
}

// The button names and the paths differ by one rank: the supervisor's button posts the agent
// approval, and the store manager's posts the supervisor approval. Go by the path when changing
// either.
QCoro::Task<TranfersAgent> UserStoreRepositoryImp::submitSupervisorButton(
    qint64 idCampaign, std::vector<qint64> idsStore) {
    boost::json::object body{{"id_campaign", idCampaign}, {"ids_store", ids(idsStore)}};
    return _api.client<UserStoreClient>().post(QStringLiteral("/v2/ob-campaign/set-agent-approval"),
                                               std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::submitStoreManagerButton(
    qint64 idCampaign, std::vector<qint64> idsStore) {
    boost::json::object body{{"id_campaign", idCampaign}, {"ids_store", ids(idsStore)}};
    return _api.client<UserStoreClient>().post(
        QStringLiteral("/v2/ob-campaign/set-supervisor-approval"), std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::submitManagerButton(qint64 idCampaign) {
    boost::json::object body{{"id_campaign", idCampaign}};
    return _api.client<UserStoreClient>().post(
        QStringLiteral("/v2/ob-campaign/set-manager-approval"), std::move(body));
}

// Rejects the exceptions whose ids are given and sends the note along; aceptSubmitConfirm is the
// counterpart and sends no note.
QCoro::Task<TranfersAgent> UserStoreRepositoryImp::noSubmitConfirm(std::vector<qint64> idsException,
                                                                   QString noteReject) {
    boost::json::object body{{"ids_exception", ids(idsException)},
                             {"note_reject", text(noteReject)}};
    return _api.client<UserStoreClient>().post(
        QStringLiteral("/v2/ob-campaign/reject-request-create-exception"), std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::aceptSubmitConfirm(
    std::vector<qint64> idsException) {
    boost::json::object body{{"ids_exception", ids(idsException)}};
    return _api.client<UserStoreClient>().post(
        QStringLiteral("/v2/ob-campaign/approve-request-create-exception"), std::move(body));
}

// Sends the request that noSubmitConfirm rejects and aceptSubmitConfirm approves: this one names a
// campaign, those name exceptions.
QCoro::Task<TranfersAgent> UserStoreRepositoryImp::changePersonInChargeRequest(qint64 idCampaign) {
    boost::json::object body{{"id_campaign", idCampaign}};
    return _api.client<UserStoreClient>().post(
        QStringLiteral("/v2/ob-campaign/send-request-create-exception"), std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::submitTranfersAgent(
    qint64 idCampaign, std::vector<qint64> idsPhonestock, QString noteTransfer, qint64 userId) {
    // The JSON keys differ from the parameter names, as with idsPhonestock and
    // ids_campaign_phonestock, so renaming a parameter must leave the keys alone.
    boost::json::object body{{"id_campaign", idCampaign},
                             {"ids_campaign_phonestock", ids(idsPhonestock)},
                             {"user_id", userId},
                             {"note_transfer", text(noteTransfer)}};
    return _api.client<UserStoreClient>().post(QStringLiteral("/v2/ob-campaign/transfer-agent"),
                                               std::move(body));
}

QCoro::Task<UserStore> UserStoreRepositoryImp::getUserStore(qint64 idStore) {
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_store"), idStore);
    return _api.client<UserStoreClient>().getUserStore(std::move(query));
}

// ------------------------------------------------------------------ stores

CampaignStoreRepositoryImp::CampaignStoreRepositoryImp(core::ApiSource api)
    : _api(std::move(api)) {}

QCoro::Task<CampaignStore> CampaignStoreRepositoryImp::getCampaignStore(qint64 idCampaign) {
    const auto client = _api.client<CampaignStoreClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_campaign"), idCampaign);
    co_return co_await client.getCampaignStore(std::move(query));
}

ListStoreRepositoryImp::ListStoreRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<ListStoreModel> ListStoreRepositoryImp::getStore() {
    std::exception_ptr failure;
    try {
        const auto client = _api.client<ListStoreClient>();
        // Awaiting inside the try is what lets the handler see a failed request; a task returned
        // without await would carry its error past it.
        co_return co_await client.getStores();
    } catch (...) {
        failure = std::current_exception();
    }
    // The original exception type is lost here, so callers can tell failures apart just by the
    // text: one reading "timeout" becomes "Failed to fetch stores: timeout".
    throw std::runtime_error(
        ("Failed to fetch stores: " + core::failureText(failure)).toStdString());
}

// ------------------------------------------------------------------ the older campaign list

CampaignRepositoryImp::CampaignRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<core::MetaListResponse<Campaign>> CampaignRepositoryImp::getCampaignList(
    qint64 page, std::optional<QString> keyword) {
    const auto client = _api.client<CampaignClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    // A missing keyword leaves the key out altogether, unlike keywordPageQuery, which sends it
    // bare: page 2 with no keyword asks for the page alone.
    if (keyword) query.add(QStringLiteral("keyword"), *keyword);
    co_return co_await client.getCampaignList(std::move(query));
}

QCoro::Task<Count> CampaignRepositoryImp::getLogCount(qint64 id) {
    const auto client = _api.client<CampaignClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id"), id);
    auto answer = co_await client.getLogCount(std::move(query));
    co_return core::rest::dataOf(std::move(answer.data));
}

// ------------------------------------------------------------------ promotion campaigns

GiftCampaignRepositoryImp::GiftCampaignRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<GiftCampaignModel> GiftCampaignRepositoryImp::getGiftCampaigns() {
    // Same pattern as getStore: the handler only stores the failure, which may also come from
    // making the client, and the throw after it adds the prefix.
    std::exception_ptr failure;
    try {
        const auto client = _api.client<GiftCampaignClient>();
        const foundation::net::QueryParams none;
        co_return co_await client.getGiftCampaign(none);
    } catch (...) {
        failure = std::current_exception();
    }
    throw std::runtime_error(
        ("Failed to fetch gift campaigns: " + core::failureText(failure)).toStdString());
}

}  // namespace dashboard
