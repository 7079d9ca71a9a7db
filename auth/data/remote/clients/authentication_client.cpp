#include "auth/data/remote/clients/authentication_client.h"

#include <QUrl>
#include <stdexcept>

#include "foundation/json/codec.h"
#include "foundation/net/http_client.h"
#include "foundation/net/json_body.h"

namespace auth {

using foundation::net::HttpRequest;
using foundation::net::QueryParams;

AuthenticationClient::AuthenticationClient(foundation::net::HttpClient& http, QString baseUrl,
                                           QString provisioningUrl)
    : _http(http), _baseUrl(std::move(baseUrl)), _provisioningUrl(std::move(provisioningUrl)) {}

namespace {
// The answer's object read as T; a plain function of the bytes, so a large
// answer is read off the user-interface thread (readBody).
template <class T>
T readObject(const QByteArray& body) {
    boost::json::value value = foundation::net::parseJsonObject(body);
    return foundation::json::decode<T>(value);
}

// An agent waits on the sign-in dialog: a server that accepts and never
// answers must not hold it for the client's two-minute connect bound.
std::chrono::milliseconds g_signInWait = std::chrono::seconds(30);
}  // namespace

std::chrono::milliseconds AuthenticationClient::signInWait() { return g_signInWait; }
void AuthenticationClient::setSignInWait(std::chrono::milliseconds wait) { g_signInWait = wait; }

QCoro::Task<Authentication> AuthenticationClient::login(
    QueryParams queries, QPointer<foundation::net::CancelToken> cancel) {
    HttpRequest r;
    r.baseUrl = _baseUrl;
    r.path = QStringLiteral("/auth/pelm");
    r.query = std::move(queries);
    r.connectTimeout = g_signInWait;
    r.receiveTimeout = g_signInWait;
    r.cancelToken = cancel;
    r.expectsJson = true;
    const auto response = co_await _http.send(std::move(r));
    co_return co_await foundation::net::readBody<Authentication>(response.body,
                                                                 &readObject<Authentication>);
}

QCoro::Task<Authentication> AuthenticationClient::getUserInfo() {
    HttpRequest r;
    r.baseUrl = _baseUrl;
    r.path = QStringLiteral("/user/info");
    r.expectsJson = true;
    const auto response = co_await _http.send(std::move(r));
    co_return co_await foundation::net::readBody<Authentication>(response.body,
                                                                 &readObject<Authentication>);
}

QCoro::Task<void> AuthenticationClient::logout() {
    HttpRequest r;
    r.method = "POST";
    r.baseUrl = _baseUrl;
    r.path = QStringLiteral("/account/logout");
    // The agent asked to leave and the local session ends whatever the server
    // says: a server that stalls holds the sign-out no longer than this.
    r.connectTimeout = std::chrono::seconds(10);
    r.receiveTimeout = std::chrono::seconds(10);
    co_await _http.send(std::move(r));
}

QCoro::Task<core::DataResponse<QString>> AuthenticationClient::provisionByCode(
    QueryParams queries, QPointer<foundation::net::CancelToken> cancel) {
    // The code is exchanged over https only (an unset or plain-http setting fails).
    const QUrl service(_provisioningUrl, QUrl::StrictMode);
    if (!service.isValid() || service.scheme() != QLatin1String("https") ||
        service.host().isEmpty())
        throw std::runtime_error("the provisioning service is not an https address");
    HttpRequest r;
    r.path = _provisioningUrl;
    r.query = std::move(queries);
    // Addressed to the provider, never with the agent's credentials.
    r.extra.insert(QStringLiteral("noCredentials"), true);
    r.connectTimeout = g_signInWait;
    r.receiveTimeout = g_signInWait;
    r.cancelToken = cancel;
    r.expectsJson = true;
    const auto response = co_await _http.send(std::move(r));
    co_return co_await foundation::net::readBody<core::DataResponse<QString>>(
        response.body, &readObject<core::DataResponse<QString>>);
}

}  // namespace auth
