#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <chrono>

#include "auth/data/models/authentication.h"
#include "core/data/models/data_response.h"
#include "foundation/net/cancel_token.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace auth {

// Sign-in, user information, logout and provisioning by code.
class AuthenticationClient {
  public:
    // `baseUrl` is the backend's base address; `provisioningUrl` the absolute
    // address of the provider's provisioning service.
    AuthenticationClient(foundation::net::HttpClient& http, QString baseUrl,
                         QString provisioningUrl = {});

    // The sign-in waits at most signInWait() for the server to accept and
    // answer; `cancel` ends it earlier.
    QCoro::Task<Authentication> login(foundation::net::QueryParams queries,
                                      QPointer<foundation::net::CancelToken> cancel = {});
    static std::chrono::milliseconds signInWait();
    static void setSignInWait(std::chrono::milliseconds wait);  // tests
    QCoro::Task<Authentication> getUserInfo();
    QCoro::Task<void> logout();
    // Bounded by signInWait() too: the agent waits on its dialog.
    QCoro::Task<core::DataResponse<QString>> provisionByCode(
        foundation::net::QueryParams queries, QPointer<foundation::net::CancelToken> cancel = {});

    const QString& baseUrl() const { return _baseUrl; }

  private:
    foundation::net::HttpClient& _http;
    QString _baseUrl;
    QString _provisioningUrl;
};

}  // namespace auth
