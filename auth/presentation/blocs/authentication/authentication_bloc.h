#pragma once

#include <functional>
#include <memory>

#include "auth/presentation/blocs/authentication/authentication_event.h"
#include "auth/presentation/blocs/authentication/authentication_state.h"
#include "foundation/bloc/persisted_bloc.h"

namespace foundation::net {
class MediaClient;
}

namespace auth {

class AESDecryption;
class AuthRepository;

// The signed-in agent and its permission flags for the whole app: sign-in,
// provisioning, refresh of the user, reset and logout. Persisted as
// {"information": ...} with an empty password; restored as AuthenticationLoaded.
class AuthenticationBloc : public foundation::PersistedBloc<AuthenticationBloc, AuthenticationEvent,
                                                            AuthenticationState> {
  public:
    static constexpr std::string_view kTypeName = "AuthenticationBloc";

    // `decryption` defaults to the build's provisioning settings.
    explicit AuthenticationBloc(AuthRepository& repository,
                                std::shared_ptr<const AESDecryption> decryption = nullptr,
                                QObject* parent = nullptr);
    ~AuthenticationBloc() override;

    static std::optional<AuthenticationState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const AuthenticationState& state);

  private:
    QCoro::Task<> _login(LoginEvent event);
    QCoro::Task<> _refreshUser(RefreshUserEvent event);
    QCoro::Task<> _reset(ResetAuthenticationEvent event);
    QCoro::Task<> _logout(LogoutEvent event);
    QCoro::Task<> _provisionByCode(ProvisionByCodeEvent event);
    QCoro::Task<> _provisionByUrl(ProvisionByUrlEvent event);
    void _updateLocale(UpdateLocaleEvent event);

    // The account a provisioning address answers with; throws.
    QCoro::Task<Authentication> _fetchProvisionedAccount(
        QString url, QPointer<foundation::net::CancelToken> cancel);

    template <class S>
    S _next() const {
        S s;
        s.information = informationOf(state());
        s.checker = checkerOf(state());
        return s;
    }

    // Publishes error state S (current information and checker) with `error`.
    template <class S>
    void _emitError(AuthError error) {
        S s = _next<S>();
        s.error = std::move(error);
        emit(std::move(s));
    }

    AuthRepository& _repository;
    std::shared_ptr<const AESDecryption> _decryption;
    std::shared_ptr<foundation::net::MediaClient> _plainHttp;
};

}  // namespace auth
