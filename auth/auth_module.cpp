/*
 * Connects the auth services in the service locator to the widget tree. newInstance registers the
 * controller and returns the one module object, whose inject fills the locator and whose providers
 * then build the blocs and a repository handle. The handle forwards its calls to the locator's
 * repository, so every handle works on the same session state. Order matters: instance throws
 * until a controller is registered, and the repository provider looks up the AuthRepository that
 * inject registers.
 */
#include "auth/auth_module.h"

#include <stdexcept>

#include "auth/data/injection/auth_injection.h"
#include "auth/domain/auth_controller.h"
#include "auth/domain/repositories/auth_repository.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"

namespace auth {

namespace {

// The scope's handle on the one AuthRepository of the service locator: the
// scope owns the handle, the locator the repository.
class SharedAuthRepository final : public AuthRepository {
  public:
    // The shared_ptr keeps the repository alive for as long as a handle exists; destroying a
    // handle drops just one reference. There is no null check, and every method dereferences the
    // pointer.
    explicit SharedAuthRepository(std::shared_ptr<AuthRepository> r) : m(std::move(r)) {}

    // This is a plain function rather than a coroutine: the repository's own task goes straight to
    // the caller, so the handle adds no suspension point.
    QCoro::Task<Authentication> login(QString u, QString p, QString d,
                                      QPointer<foundation::net::CancelToken> c) override {
        return m->login(u, p, d, c);
    }
    QCoro::Task<Authentication> getUserInfo() override { return m->getUserInfo(); }
    QCoro::Task<void> logout() override { return m->logout(); }
    QCoro::Task<core::DataResponse<QString>> provisionByCode(
        QString c, QPointer<foundation::net::CancelToken> k) override {
        return m->provisionByCode(c, k);
    }
    QCoro::Task<void> reset() override { return m->reset(); }
    QCoro::Task<void> logout401() override { return m->logout401(); }
    QCoro::Task<bool> notificationCallback(NotificationCallAction a, QString id) override {
        return m->notificationCallback(a, id);
    }
    QString baseAddress() const override { return m->baseAddress(); }
    std::optional<QString> cacheUrl() const override { return m->cacheUrl(); }
    QCoro::Task<void> saveCacheUrl(std::optional<QString> v) override { return m->saveCacheUrl(v); }
    std::optional<QString> previousCacheUrl() const override { return m->previousCacheUrl(); }
    QCoro::Task<void> savePreviousCacheUrl(std::optional<QString> v) override {
        return m->savePreviousCacheUrl(v);
    }
    std::optional<QString> cacheAccessToken() const override { return m->cacheAccessToken(); }
    QCoro::Task<void> saveCacheAccessToken(std::optional<QString> v) override {
        return m->saveCacheAccessToken(v);
    }
    std::optional<LoginModel> cacheLoginModel() const override { return m->cacheLoginModel(); }
    QCoro::Task<void> saveCacheLoginModel(std::optional<LoginModel> v) override {
        return m->saveCacheLoginModel(v);
    }
    std::optional<bool> callState() const override { return m->callState(); }
    QCoro::Task<void> saveCallState() override { return m->saveCallState(); }
    std::optional<QString> currentIdNotification() const override {
        return m->currentIdNotification();
    }
    QCoro::Task<void> saveCurrentIdNotification(std::optional<QString> v) override {
        return m->saveCurrentIdNotification(v);
    }

  private:
    std::shared_ptr<AuthRepository> m;
};

class AuthModuleImp final : public AuthModule {
  public:
    std::vector<foundation::Provider> blocProviders() const override {
        return {
            foundation::Provider::of<AuthenticationBloc>([](QWidget* context) {
                // The repository comes from the scope around the widget, not from the locator, so
                // AuthRepository has to be provided there before this bloc is built.
                return std::make_unique<AuthenticationBloc>(
                    foundation::Scope::of(context).get<AuthRepository>());
            }),
            foundation::Provider::of<SavedAccountsBloc>(
                [](QWidget*) { return std::make_unique<SavedAccountsBloc>(); }),
        };
    }
    std::vector<foundation::Provider> repositoryProviders() const override {
        // The locator is consulted inside the lambda, so listing the providers does not need the
        // repository yet; building it does. A fresh wrapper is made because the provider hands out
        // a unique_ptr, while the locator keeps shared ownership.
        return {foundation::Provider::of<AuthRepository>([](QWidget*) {
            return std::make_unique<SharedAuthRepository>(
                foundation::Locator::instance().shared<AuthRepository>());
        })};
    }
    const core::LocalizationsDelegate* localizationsDelegate() const override {
        // Static, so the returned pointer stays valid after the call and each call yields the same
        // delegate.
        static const core::LocalizationsDelegate delegate("auth");
        return &delegate;
    }
    QCoro::Task<> inject() override { co_await AuthInjection::instance().inject(); }
};

AuthModuleImp& module() {
    static AuthModuleImp instance;
    return instance;
}

}  // namespace

AuthModule& AuthModule::newInstance(std::shared_ptr<AuthController> controller) {
    // Registering comes first, so that a later instance() finds the controller and passes its
    // check.
    foundation::Locator::instance().registerSingleton<AuthController>(std::move(controller));
    return module();
}

AuthModule& AuthModule::instance() {
    // module() would succeed even without a controller, so the registration is what proves that
    // newInstance has run.
    if (!foundation::Locator::instance().isRegistered<AuthController>())
        throw std::logic_error("Auth Controller not set");
    return module();
}

}  // namespace auth
