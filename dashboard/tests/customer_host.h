/*
 * Puts customer screens in a test window and waits for the toasts they raise. The Host constructor
 * stores a signed-in state, builds the auth repository over the in-memory secure store and the
 * fake backend's HTTP client, provides the holders on the window's scope, and ends with a
 * navigator under it. Tests then go through that navigator: `push` adds a page, `page` reads the
 * top one, `shot` saves a picture. `toastShows` takes no Host and reads the current toast through
 * MyToast's static call.
 */
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <boost/json.hpp>
#include <memory>
#include <optional>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/core_providers.h"
#include "dashboard/customer_providers.h"
#include "dashboard/dashboard_openers.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/api_world.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/toast.h"

namespace dashboard_tests {

namespace bj = boost::json;

// The home window as these screens see it: the signed-in agent of the fixtures (masking
// 3 and -2, customers viewable and creatable unless `permissions` says otherwise), the
// core and customer holders, the module's openers, a navigator and its toasts.
struct Host {
    explicit Host(std::optional<QByteArray> permissions = {},
                  user_interface::Language language = user_interface::Language::vi) {
        foundation::setAnimationsEnabled(false);
        bj::value login = bj::parse(
            testing::FakeBackend::fixture(QStringLiteral("auth/login.json")).toStdString());
        // Replaces the whole permissions value and merges nothing: `{"booking":["index"]}` leaves
        // the agent that single right. Text that is not valid JSON makes `parse` throw.
        if (permissions) login.as_object()["permissions"] = bj::parse(permissions->toStdString());
        foundation::PersistedStateStore::instance().write(
            "AuthenticationBloc", bj::value(bj::object{{"information", login}}));
        local = std::make_shared<auth::AuthHiveServiceImp>(secure);
        authRepository = std::make_shared<auth::AuthRepositoryImp>(*local, *world.http());
        window.resize(480, 860);
        auto& scope = foundation::Scope::attach(&window);
        // The factory reads `authRepository` through `this`, so the repository has to be set
        // before anything builds the bloc.
        scope.provide(foundation::Provider::of<auth::AuthenticationBloc>([this](QWidget*) {
            return std::make_unique<auth::AuthenticationBloc>(*authRepository);
        }));
        scope.provide(core::coreRepositoryProviders())
            .provide(core::coreBlocProviders())
            .provide(dashboard::customerRepositoryProviders())
            .provide(dashboard::customerBlocProviders())
            .provide(dashboard::openerProviders());
        user_interface::pinLanguage(&window, language);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new foundation::Navigator(&window);
        column->addWidget(nav);
        nav->push(new foundation::PageRoute(new QWidget, {QStringLiteral("home")}));
        user_interface::MyToast::create(nav);
        window.show();
    }
    // The navigator is a child of `window`. Deleting it here takes it out of its parent and ends
    // the pages while the members are all still alive.
    ~Host() { delete nav; }

    template <class Page>
    Page* page() const {
        // Null when the top route is not a PageRoute, or when its page is of another type than
        // `Page`.
        auto* route = dynamic_cast<foundation::PageRoute*>(nav->currentRoute());
        return route ? qobject_cast<Page*>(route->page()) : nullptr;
    }
    template <class Page>
    Page* push(Page* page, const QString& name) {
        nav->push(new foundation::PageRoute(page, {name}));
        return page;
    }
    void shot(const QString& name) {
        // Runs the event loop so that pending layout and painting are done before the grab.
        QTest::qWait(80);
        window.grab().save(QDir::temp().filePath(name));
    }

    // Members are destroyed in reverse order, so the window and its scope go before the
    // repositories, and those before the store and backend they were built on. Keep this order.
    testing::ApiWorld world;
    foundation::MemorySecureStore secure;
    std::shared_ptr<auth::AuthHiveServiceImp> local;
    std::shared_ptr<auth::AuthRepositoryImp> authRepository;
    QWidget window;
    foundation::Navigator* nav = nullptr;
};

// Waits until a toast with `text` shows; toasts before it are closed on the way.
inline bool toastShows(const QString& text, int waitMs = 10000) {
    QElapsedTimer t;
    t.start();
    // The text must match exactly. A match stays open, so a second call with the same text may
    // find the same toast.
    while (t.elapsed() < waitMs) {
        if (auto* card = user_interface::MyToast::current()) {
            if (card->message() == text) return true;
            Q_EMIT card->closeRequested();
        }
        QTest::qWait(20);
    }
    return false;
}

}  // namespace dashboard_tests
