/*
 * Sends one error report as a JSON POST and returns the HTTP status, or 0 when there was no
 * answer. sendLog checks the settings first, then builds the request, awaits the client and takes
 * status and body from the response or from an HttpError that carries one. The object may be gone
 * after the wait, so what follows works on locals and touches no member.
 */
#include "core/services/log/api_service.h"

#include <boost/json/serialize.hpp>

#include "foundation/async/guard.h"
#include "foundation/log/categories.h"
#include "foundation/log/redact.h"
#include "foundation/net/media_client.h"

using foundation::lcCore;

namespace core {

ApiService::ApiService(ErrorLogSettings settings, QObject* parent)
    : ApiService(std::move(settings), nullptr, parent) {}

ApiService::ApiService(ErrorLogSettings settings,
                       std::shared_ptr<foundation::net::MediaClient> client, QObject* parent)
    : QObject(parent), _settings(std::move(settings)), _client(std::move(client)) {}

QCoro::Task<int> ApiService::sendLog(ErrorReport report) {
    if (!_settings.isUsable()) {
        // _warned limits this line to once per ApiService, however many reports are dropped.
        if (!_warned) {
            _warned = true;
            qCDebug(lcCore).noquote()
                << "[ApiService] Reports are not sent:" << _settings.problem();
        }
        co_return 0;
    }
    // Taken before the wait, because the coroutine can resume after this object was destroyed.
    const auto alive = foundation::guard(this);
    // Fetched on the first usable send, so a service with unusable settings never asks for the
    // shared client. A client given to the constructor is kept.
    if (!_client) _client = foundation::net::MediaClient::shared();
    std::shared_ptr<foundation::net::MediaClient> client = _client;  // kept across the wait
    int status = 0;
    QByteArray answer;
    try {
        foundation::net::HttpRequest request;
        request.method = "POST";
        request.url = _settings.endpoint;
        request.path = _settings.endpoint.toString(QUrl::FullyEncoded);
        // The token goes to the configured host only: a request with headers of its
        // own never follows a redirect.
        request.setHeader("Authorization", "Bearer " + _settings.token.toLatin1());
        request.contentType = "application/json";
        request.connectTimeout = std::chrono::seconds(30);
        request.receiveTimeout = std::chrono::seconds(30);
        const std::string body = boost::json::serialize(report.toJson());
        request.body = QByteArray(body.data(), static_cast<qsizetype>(body.size()));
        const foundation::net::HttpResponse response = co_await client->send(std::move(request));
        status = response.status;
        answer = response.body;
    } catch (const foundation::net::HttpError& e) {
        // An error that carries an answer is treated like a response: a 500 ends as status 500
        // with its body. One without an answer ends as 0.
        if (!e.hasResponse()) {
            qCDebug(lcCore).noquote() << "[ApiService] Error sending log to backend:" << e.what();
            co_return 0;
        }
        status = e.status();
        answer = e.body();
    } catch (const std::exception& e) {
        qCDebug(lcCore) << "[ApiService] Error sending log to backend:" << e.what();
        co_return 0;
    }
    // status lives in the coroutine frame, so it can be returned even when the service is gone.
    if (!alive) co_return status;
    qCDebug(lcCore).noquote() << "[ApiService] Response:"
                              << foundation::redactSecrets(QString::fromUtf8(answer));
    if (status == 200)
        qCDebug(lcCore) << "[ApiService] Log successfully sent to backend.";
    else
        qCDebug(lcCore) << "[ApiService] Failed to send log. Status code:" << status;
    co_return status;
}

}  // namespace core

#include "moc_api_service.cpp"
