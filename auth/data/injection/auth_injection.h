#pragma once

#include <QCoroTask>

namespace auth {

// Registers the services the whole app shares in the service locator:
// AuthLocalService (the "AuthCache" box), the HTTP options and the shared
// HttpClient, AuthRepository and AuthInterceptor (lazy), the latter appended to
// the client's interceptors; and, when no other module registered one, the
// SecureStore (the OS credential store) with the session's secrets loaded.
class AuthInjection {
  public:
    static AuthInjection& instance();

    QCoro::Task<> inject();

  private:
    AuthInjection() = default;
    QCoro::Task<> _injectLocalService();
    void _injectApiService();
    void _injectRemoteService();
};

}  // namespace auth
