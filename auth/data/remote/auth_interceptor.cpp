#include "auth/data/remote/auth_interceptor.h"

#include <QLoggingCategory>

#include "auth/domain/repositories/auth_repository.h"
#include "foundation/async/agent_session.h"
#include "foundation/net/http_client.h"
#include "user_interface/presentation/localization/auth_strings.h"

namespace auth {

using foundation::net::HttpError;
using foundation::net::HttpRequest;
using foundation::net::HttpResponse;

namespace {
Q_LOGGING_CATEGORY(lcInterceptor, "pelm.auth.interceptor", QtInfoMsg)

std::optional<QString> bearerTokenOf(const HttpRequest& request) {
    const auto header = request.header("Authorization");
    if (!header || !header->startsWith("Bearer ")) return std::nullopt;
    return QString::fromUtf8(header->mid(7));
}
}  // namespace

AuthInterceptor::AuthInterceptor(foundation::net::HttpClient& http, AuthRepository& repository,
                                 QObject* parent)
    : QObject(parent), _http(http), _repository(repository) {}

QString AuthInterceptor::expiredSessionText() {
    return user_interface::AuthStrings::vi().sessionExpired;
}

bool AuthInterceptor::isBackendAddress(const QUrl& url) const {
    const auto domain = _repository.cacheUrl();
    if (!domain || domain->isEmpty()) return false;
    // "https://" + domain + "/" as the start of the address, compared on the
    // parsed parts: the scheme, the host (as QUrl normalises it), the port and
    // the path prefix must all agree, and neither may carry user information.
    const QUrl backend(QStringLiteral("https://") + *domain + QLatin1Char('/'), QUrl::StrictMode);
    if (!backend.isValid() || backend.host().isEmpty() || !backend.userInfo().isEmpty() ||
        backend.hasQuery() || backend.hasFragment())
        return false;
    return url.scheme() == QLatin1String("https") && url.userInfo().isEmpty() &&
           url.host() == backend.host() && url.port(443) == backend.port(443) &&
           url.path().startsWith(backend.path());
}

QCoro::Task<HttpRequest> AuthInterceptor::onRequest(HttpRequest request) {
    // Ours go to the backend only; a header a caller set itself is left alone.
    if (request.extra.value(QStringLiteral("noCredentials")).toBool() ||
        !isBackendAddress(request.url))
        co_return request;
    if (const auto token = _repository.cacheAccessToken(); token && !token->isEmpty()) {
        request.setHeader("Authorization", "Bearer " + token->toUtf8());
    } else if (const auto login = _repository.cacheLoginModel()) {
        const QByteArray pair = (login->username + QLatin1Char(':') + login->password).toUtf8();
        request.setHeader("Authorization", "Basic " + pair.toBase64());
    }
    co_return request;
}

QCoro::Task<std::optional<HttpResponse>> AuthInterceptor::onError(HttpError error) {
    if (!error.hasResponse() || error.status() != 401) co_return std::nullopt;
    // A re-send's failure must not wait behind the handling that started it.
    if (error.request().extra.value(QString::fromLatin1(resentMark)).toBool())
        co_return std::nullopt;
    // A request of a session that has ended fails on its own: it is never sent
    // again with the credentials of the session running now, nor does it end that one.
    if (!belongsToThisSession(error.request())) co_return std::nullopt;
    QPointer<AuthInterceptor> self(this);
    co_await _gate.enter();
    if (!self) co_return std::nullopt;
    foundation::net::SerialGateHold hold(&_gate);
    if (!belongsToThisSession(error.request())) co_return std::nullopt;
    co_return co_await handleUnauthorized(std::move(error));
}

bool AuthInterceptor::belongsToThisSession(const HttpRequest& request) {
    return request.session != 0 && foundation::AgentSession::isCurrent(request.session);
}

void AuthInterceptor::moveToFront() {
    auto& list = _http.interceptors();
    std::shared_ptr<foundation::net::HttpInterceptor> mine;
    for (const auto& entry : list) {
        if (dynamic_cast<AuthInterceptor*>(entry.get())) {
            mine = entry;
            break;
        }
    }
    if (!mine) return;
    list.removeIf(
        [](const auto& entry) { return dynamic_cast<AuthInterceptor*>(entry.get()) != nullptr; });
    list.prepend(mine);
}

QCoro::Task<std::optional<HttpResponse>> AuthInterceptor::handleUnauthorized(HttpError error) {
    const auto sentToken = bearerTokenOf(error.request());
    if (!sentToken) co_return std::nullopt;  // the sign-in itself was refused: a sign-in failure

    moveToFront();
    const auto token = _repository.cacheAccessToken();
    if (token && !token->isEmpty() && *token != *sentToken) {
        // The session's token was replaced while this request was on its way: send
        // it once more to the current backend with the current token. (A new
        // sign-in is a new session, whose requests are never these.)
        HttpRequest again = error.request();
        const QString base = _repository.baseAddress();
        if (!base.isEmpty()) again.baseUrl = base;
        again.extra.insert(QString::fromLatin1(resentMark), true);
        again.url = QUrl();
        co_return co_await _http.send(std::move(again));
    }

    if (!token || token->isEmpty())
        co_return std::nullopt;  // this session has ended already (an earlier 401, a logout)
    co_await _repository.logout401();
    qCInfo(lcInterceptor) << "session expired";
    Q_EMIT sessionExpired();
    co_return std::nullopt;
}

}  // namespace auth

#include "moc_auth_interceptor.cpp"
