#pragma once

#include <QObject>
#include <QPointer>

#include "foundation/net/http_interceptor.h"
#include "foundation/net/serial_gate.h"

namespace foundation::net {
class HttpClient;
}

namespace auth {

class AuthRepository;

// The interceptor of the shared HTTP client. It adds the credentials to requests
// for the stored domain's host only ("Bearer " + token, or, before a token exists,
// "Basic " + base64 of user:password), and handles HTTP 401 in one place:
//  - a 401 on a request sent without a bearer token (the sign-in) is a sign-in
//    failure and is passed on;
//  - a 401 on a request of an agent's session that has ended (a sign-out or a
//    new sign-in came between) is that request's failure: it is passed on, never
//    sent again under the session running now;
//  - a 401 on a bearer request of the running session is sent again once when a
//    different token has been stored since it was sent; otherwise the session
//    ends: the token is cleared and sessionExpired() tells the app to return to
//    sign-in, once per session (concurrent 401s of one session end it once; a
//    later session of the same run that expires ends again; a 401 after the
//    session ended is passed on).
// Failures are handled one at a time in arrival order; the failure of a re-sent
// request is passed on at once.
class AuthInterceptor : public QObject, public foundation::net::HttpInterceptor {
    Q_OBJECT

  public:
    static constexpr const char* resentMark = "authResent";

    AuthInterceptor(foundation::net::HttpClient& http, AuthRepository& repository,
                    QObject* parent = nullptr);

    QCoro::Task<foundation::net::HttpRequest> onRequest(
        foundation::net::HttpRequest request) override;
    QCoro::Task<std::optional<foundation::net::HttpResponse>> onError(
        foundation::net::HttpError error) override;

    // Whether `url` belongs to the backend at the stored domain.
    bool isBackendAddress(const QUrl& url) const;

    // The toast text of an expired session.
    static QString expiredSessionText();

  Q_SIGNALS:
    // The session has ended: show expiredSessionText() and open the sign-in page.
    void sessionExpired();

  private:
    QCoro::Task<std::optional<foundation::net::HttpResponse>> handleUnauthorized(
        foundation::net::HttpError error);
    void moveToFront();
    static bool belongsToThisSession(const foundation::net::HttpRequest& request);

    foundation::net::HttpClient& _http;
    AuthRepository& _repository;
    foundation::net::SerialGate _gate;
};

}  // namespace auth
