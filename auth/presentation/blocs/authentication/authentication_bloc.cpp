#include "auth/presentation/blocs/authentication/authentication_bloc.h"

#include <QUrl>
#include <boost/json/serialize.hpp>

#include "auth/data/remote/clients/authentication_client.h"
#include "auth/domain/repositories/auth_repository.h"
#include "auth/foundation/extension/aes_decryption.h"
#include "core/data/models/data_response.h"
#include "core/data/remote/exception_mapper.h"
#include "foundation/json/codec.h"
#include "foundation/net/json_body.h"
#include "foundation/net/media_client.h"

namespace auth {

const Authentication& informationOf(const AuthenticationState& state) {
    return std::visit([](const auto& s) -> const Authentication& { return s.information; }, state);
}

const PermissionsChecker& checkerOf(const AuthenticationState& state) {
    return std::visit([](const auto& s) -> const PermissionsChecker& { return s.checker; }, state);
}

namespace {
AuthError mapped(std::exception_ptr error) {
    return AuthError{core::ExceptionMapper::mapException(std::move(error))};
}

// The failure without a message of a provisioning answer that cannot be used.
AuthError plainFailure() { return AuthError{std::make_shared<core::UnknownException>()}; }
}  // namespace

AuthenticationBloc::AuthenticationBloc(AuthRepository& repository,
                                       std::shared_ptr<const AESDecryption> decryption,
                                       QObject* parent)
    : PersistedBloc(AuthenticationInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _decryption(std::move(decryption)),
      _plainHttp(foundation::net::MediaClient::shared()) {
    on<LoginEvent>(&AuthenticationBloc::_login);
    on<RefreshUserEvent>(&AuthenticationBloc::_refreshUser);
    on<ResetAuthenticationEvent>(&AuthenticationBloc::_reset);
    on<LogoutEvent>(&AuthenticationBloc::_logout);
    on<ProvisionByCodeEvent>(&AuthenticationBloc::_provisionByCode);
    on<ProvisionByUrlEvent>(&AuthenticationBloc::_provisionByUrl);
    on<UpdateLocaleEvent>(&AuthenticationBloc::_updateLocale);
    _onStateChanged();  // the restored or initial state is written once at start
}

AuthenticationBloc::~AuthenticationBloc() = default;

std::optional<AuthenticationState> AuthenticationBloc::fromJson(const boost::json::value& json) {
    const auto* object = json.if_object();
    if (!object || !object->contains("information")) return std::nullopt;
    AuthenticationLoaded restored;
    restored.information = foundation::json::decode<Authentication>(object->at("information"));
    restored.checker = PermissionsChecker::fromPermissions(restored.information.permissions);
    return restored;
}

boost::json::value AuthenticationBloc::toJson(const AuthenticationState& state) {
    Authentication stored = informationOf(state);
    stored.password.clear();
    stored.accessToken.clear();  // the token lives in the secure store only
    return boost::json::object{{"information", foundation::json::encode(stored)}};
}

QCoro::Task<> AuthenticationBloc::_login(LoginEvent event) {
    // The sign-in begins a new agent session itself; a later reset or sign-out
    // of this holder still drops its answer.
    const auto session = ticketAcrossSessions();
    emit(_next<AuthenticationLoading>());
    try {
        Authentication answer =
            co_await _repository.login(event.username, event.password, event.url, event.cancel);
        if (!session) co_return;
        AuthenticationLoaded loaded;
        loaded.checker = PermissionsChecker::fromPermissions(answer.permissions);
        loaded.information = std::move(answer);
        loaded.authenticationType = event.authenticationType;
        emit(std::move(loaded));
    } catch (...) {
        if (session) _emitError<AuthenticationError>(mapped(std::current_exception()));
    }
}

QCoro::Task<> AuthenticationBloc::_refreshUser(RefreshUserEvent) {
    const auto session = sessionTicket();
    emit(_next<UserLoading>());
    try {
        const Authentication answer = co_await _repository.getUserInfo();
        if (!session) co_return;
        // An answer that does not name the user ({"success": true}, an error object
        // with status 200) is no user: taking it would empty the names and the
        // permissions and store that. The signed-in user stays as it is.
        if (answer.id < 0) throw std::runtime_error("the user answer holds no user id");
        auto loaded = _next<UserLoaded>();
        loaded.information.username = answer.username;
        loaded.information.fullName = answer.fullName;
        loaded.information.email = answer.email;
        loaded.information.avatar = answer.avatar;
        loaded.information.permissions = answer.permissions;
        loaded.information.processUnits = answer.processUnits;
        loaded.checker = PermissionsChecker::fromPermissions(answer.permissions);
        emit(std::move(loaded));
    } catch (...) {
        if (session) _emitError<UserError>(mapped(std::current_exception()));
    }
}

void AuthenticationBloc::_updateLocale(UpdateLocaleEvent event) {
    // Only a signed-in profile changes: nothing while signed out, signing in or out.
    const bool signedIn =
        is<AuthenticationLoaded>() || is<UserLoading>() || is<UserLoaded>() || is<UserError>();
    if (!signedIn || informationOf(state()).locale == event.locale) return;
    auto loaded = _next<UserLoaded>();
    loaded.information.locale = std::move(event.locale);
    emit(std::move(loaded));
}

QCoro::Task<> AuthenticationBloc::_reset(ResetAuthenticationEvent) {
    // A sign-in, refresh or provisioning still running belongs to the session
    // that ends here: its answer is dropped.
    endSession();
    const auto session = ticketAcrossSessions();
    co_await _repository.reset();  // a failure reaches the holder's error report
    if (!session) co_return;
    emit(_next<AuthenticationInitial>());
}

QCoro::Task<> AuthenticationBloc::_logout(LogoutEvent) {
    endSession();
    const auto session = ticketAcrossSessions();
    emit(_next<LoggingOut>());
    std::exception_ptr failure;
    try {
        co_await _repository.logout();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!session) co_return;
    if (failure)  // the server did not confirm, but the local session is gone already
        _emitError<LogOutError>(mapped(failure));
    emit(AuthenticationInitial{});
}

QCoro::Task<> AuthenticationBloc::_provisionByCode(ProvisionByCodeEvent event) {
    const auto session = sessionTicket();
    emit(_next<ProvisionByCodeLoading>());
    try {
        const auto answer = co_await _repository.provisionByCode(event.code, event.cancel);
        if (!session) co_return;
        if (!answer.data) {
            _emitError<ProvisionByCodeError>(plainFailure());
            co_return;
        }
        auto loaded = _next<ProvisionByCodeLoaded>();
        loaded.url = *answer.data;
        emit(std::move(loaded));
    } catch (...) {
        if (session) _emitError<ProvisionByCodeError>(mapped(std::current_exception()));
    }
}

QCoro::Task<Authentication> AuthenticationBloc::_fetchProvisionedAccount(
    QString url, QPointer<foundation::net::CancelToken> cancel) {
    std::shared_ptr<foundation::net::MediaClient> media = _plainHttp;  // kept across the wait
    // The agent waits on its dialog: bounded as the sign-in is, and cancellable.
    foundation::net::HttpRequest request;
    request.method = "GET";
    request.url = QUrl(url);
    request.path = request.url.toString(QUrl::FullyEncoded);
    request.connectTimeout = AuthenticationClient::signInWait();
    request.receiveTimeout = AuthenticationClient::signInWait();
    request.cancelToken = cancel;
    const foundation::net::HttpResponse response = co_await media->send(std::move(request));
    // A plain client's answer: read as JSON whatever content type it names.
    const auto envelope = foundation::json::decode<core::DataResponse<boost::json::value>>(
        foundation::net::parseJsonObject(response.body));
    if (!envelope.success || !envelope.data || envelope.data->is_null())
        throw std::runtime_error("the provisioning answer holds no account");
    const QString payload = envelope.data->is_string()
                                ? QString::fromUtf8(envelope.data->get_string().data(),
                                                    qsizetype(envelope.data->get_string().size()))
                                : QString::fromStdString(boost::json::serialize(*envelope.data));
    const auto decryption =
        _decryption ? _decryption
                    : std::make_shared<const AESDecryption>(AESDecryption::fromBuildSettings());
    const QString plain = decryption->decryptAES(payload);
    co_return foundation::json::decode<Authentication>(
        foundation::net::parseJsonObject(plain.toUtf8()));
}

QCoro::Task<> AuthenticationBloc::_provisionByUrl(ProvisionByUrlEvent event) {
    const auto session = sessionTicket();
    emit(_next<ProvisionByUrlLoading>());
    const QUrl address(event.url.trimmed());
    if (address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        _emitError<ProvisionByUrlError>(plainFailure());  // only https addresses are fetched
        co_return;
    }
    std::optional<Authentication> account;
    AuthError failure = plainFailure();
    try {
        account = co_await _fetchProvisionedAccount(event.url.trimmed(), event.cancel);
    } catch (const foundation::net::HttpError&) {
        failure = mapped(std::current_exception());  // the fetch itself failed
    } catch (...) {
    }
    if (!session) co_return;
    std::optional<QString> domain;
    if (account) {
        try {
            domain = normalizeProvisionDomain(account->provisionDomain);
        } catch (...) {
            account.reset();  // not a bare host[:port]: nothing is stored
        }
    }
    if (!account) {
        _emitError<ProvisionByUrlError>(failure);
        co_return;
    }
    if (domain) {
        co_await _repository.saveCacheUrl(*domain);
        if (!session) co_return;
        auto got = _next<GetDomainLoaded>();
        got.domain = *domain;
        emit(std::move(got));
    }
    auto loaded = _next<ProvisionByUrlLoaded>();
    loaded.information = std::move(*account);
    emit(std::move(loaded));
}

}  // namespace auth
