#include "auth/data/repositories/auth_repository_imp.h"

#include <stdexcept>

#include "auth/data/remote/clients/authentication_client.h"
#include "auth/data/remote/clients/notification_client.h"
#include "core/constants/global_vars.h"
#include "core/data/remote/device_info.h"
#include "core/data/remote/exception_mapper.h"
#include "core/data/remote/stored_domain.h"
#include "foundation/async/agent_session.h"
#include "foundation/log/categories.h"
#include "foundation/net/http_client.h"

namespace auth {

namespace {
using core::apiBaseFor;
using foundation::lcAuth;

QString failureText(std::exception_ptr error) {
    return core::ExceptionMapper::mapException(std::move(error))->toText();
}
}  // namespace

QString notificationCallActionText(NotificationCallAction action) {
    switch (action) {
        case NotificationCallAction::notified:
            return QStringLiteral("notified");
        case NotificationCallAction::answered:
            return QStringLiteral("answered");
        case NotificationCallAction::good:
            return QStringLiteral("rated-good");
        case NotificationCallAction::bad:
            return QStringLiteral("rated-bad");
    }
    return {};
}

AuthRepositoryImp::AuthRepositoryImp(AuthLocalService& localService,
                                     foundation::net::HttpClient& http, QString provisioningUrl)
    : _local(localService),
      _http(http),
      _provisioningUrl(provisioningUrl.isEmpty() ? provisioningServiceUrl()
                                                 : std::move(provisioningUrl)) {}

AuthRepositoryImp::~AuthRepositoryImp() = default;

QString AuthRepositoryImp::provisioningServiceUrl() {
    const QString setting = qEnvironmentVariable("PELM_PROVISION_SERVICE_URL");
    return setting.isEmpty() ? QStringLiteral(PELM_PROVISION_SERVICE_URL) : setting;
}

QString AuthRepositoryImp::deviceId() { return core::DeviceInfo::current().deviceId; }

QString AuthRepositoryImp::baseAddress() const {
    const auto domain = _local.url();
    return domain && !domain->isEmpty() ? apiBaseFor(*domain) : QString();
}

AuthenticationClient AuthRepositoryImp::api() const {
    return AuthenticationClient(_http, baseAddress(), _provisioningUrl);
}

QCoro::Task<Authentication> AuthRepositoryImp::login(
    QString username, QString password, QString domain,
    QPointer<foundation::net::CancelToken> cancel) {
    std::exception_ptr failure;
    try {
        // A sign-in begins a session of its own: nothing still in flight from an
        // earlier one (an agent who left without signing out) is answered into it.
        foundation::AgentSession::end();
        // A sign-in always goes with the typed credentials: a token still stored from
        // an earlier session must not travel to the (maybe new) domain.
        co_await _local.saveAccessToken(std::nullopt);
        // Named first: g++ 12 destroys a brace-initialised temporary of a co_await
        // expression twice (here: the typed password's last reference).
        const LoginModel model{username, password, {}, {}};
        co_await _local.saveLoginModel(model);
        co_await _local.saveUrl(domain);
        co_await _local.savePreviousUrl(domain);
        foundation::net::QueryParams query;
        query.add(QStringLiteral("device_id"), deviceId())
            .add(QStringLiteral("device_os"), QStringLiteral("MACOS"));
        Authentication answer =
            co_await AuthenticationClient(_http, apiBaseFor(domain), _provisioningUrl)
                .login(query, cancel);
        // An answer without the agent's token or id ({"success": true}, an error
        // object with status 200) is no sign-in.
        if (answer.accessToken.isEmpty() || answer.id < 0)
            throw std::runtime_error("the sign-in answer holds no token or no user id");
        co_await _local.saveAccessToken(answer.accessToken);
        answer.password = password;
        co_return answer;
    } catch (...) {
        failure = std::current_exception();
    }
    qCDebug(lcAuth) << "sign-in failed:" << failureText(failure);
    co_await reset();
    core::ExceptionMapper::rethrowMapped(failure);
}

QCoro::Task<Authentication> AuthRepositoryImp::getUserInfo() {
    try {
        co_return co_await api().getUserInfo();
    } catch (...) {
        core::ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<void> AuthRepositoryImp::logout() {
    // The agent's requests still in flight are cancelled first: the sign-out is
    // never queued behind them, nor is anything of theirs taken afterwards.
    foundation::AgentSession::end();
    std::exception_ptr failure;
    try {
        co_await api().logout();
    } catch (...) {
        failure = std::current_exception();
    }
    // The local session ends whatever the server said: a device that cannot reach
    // the server must not stay signed in after the agent asked to leave.
    co_await reset();
    if (failure) {
        qCDebug(lcAuth) << "server logout failed:" << failureText(failure);
        core::ExceptionMapper::rethrowMapped(failure);
    }
}

QCoro::Task<core::DataResponse<QString>> AuthRepositoryImp::provisionByCode(
    QString code, QPointer<foundation::net::CancelToken> cancel) {
    try {
        foundation::net::QueryParams query;
        query.add(QStringLiteral("code"), code);
        co_return co_await api().provisionByCode(query, cancel);
    } catch (...) {
        core::ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<void> AuthRepositoryImp::reset() {
    foundation::AgentSession::end();
    co_await _local.saveAccessToken(std::nullopt);
    co_await _local.saveLoginModel(std::nullopt);
    co_await _local.saveUrl(std::nullopt);
}

QCoro::Task<void> AuthRepositoryImp::logout401() {
    // The session is not ended here: its other requests fail on their own (401),
    // and the next sign-in ends it.
    co_await _local.saveAccessToken(std::nullopt);
    qCDebug(lcAuth) << "session expired: access token cleared";
}

QCoro::Task<bool> AuthRepositoryImp::notificationCallback(NotificationCallAction action,
                                                          QString idNotification) {
    try {
        if (action == NotificationCallAction::notified) {
            core::GlobalVars::isCallRejected = false;
            co_await _local.saveCallState();
        } else if (action == NotificationCallAction::answered) {
            co_await _local.saveCurrentIdNotification(idNotification);
        }
        const QString base = baseAddress();
        if (base.isEmpty()) co_return false;
        NotificationClient client(_http, base);
        const auto answer = co_await client.notificationCallback(
            idNotification, notificationCallActionText(action));
        co_return answer.success.value_or(false);
    } catch (...) {
        qCDebug(lcAuth) << "notification call-back failed:"
                        << failureText(std::current_exception());
        co_return false;
    }
}

}  // namespace auth
