/*
 * Checks how the auth module is set up and what it registers in the service locator. Before each
 * test init() empties the locator and the in-memory stores, so a test starts as a new process
 * would, with just a secure store registered. Tests that need a stored domain write it to the box
 * and drop the box from memory, which makes the code under test read it from disk.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "auth/auth_module.h"
#include "auth/data/local/auth_local_service.h"
#include "auth/data/remote/auth_interceptor.h"
#include "auth/data/repositories/static_notification_repository.h"
#include "auth/domain/auth_controller.h"
#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"
#include "foundation/net/http_options.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/await.h"
#include "testing/fake_backend.h"

using namespace auth;

namespace {
// The least controller the module accepts: it ignores every outcome, as these tests look at the
// wiring alone.
class NullController : public AuthController {
  public:
    void onGetSipAccountSuccess(const std::optional<core::SipAccount>&) override {}
    void onPreloadSuccess(QWidget*) override {}
    void onPreloadFail(QWidget*, const std::optional<core::SipAccount>&) override {}
};
}  // namespace

class TestAuthModule : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    void freshProcess() {
        foundation::Locator::instance().reset();
        foundation::KeyValueBox::resetForTests();
        foundation::PersistedStateStore::resetForTests();
        // A new memory store each time, so no secret passes from one test to the next and the
        // system's credential store is not touched.
        foundation::Locator::instance().registerSingleton<foundation::SecureStore>(
            std::make_shared<foundation::MemorySecureStore>());
    }

  private Q_SLOTS:
    // One folder serves the whole class, so files written by one test are still there for the
    // next; freshProcess() clears memory alone.
    void initTestCase() { qputenv("PELM_DATA_DIR", QFile::encodeName(_dir.path())); }
    void init() { freshProcess(); }

    void instanceNeedsController() {
        try {
            AuthModule::instance();
            QFAIL("no exception");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Auth Controller not set"));
        }
        // Once a controller is given, instance() returns the very object newInstance() made, which
        // the address comparison proves.
        AuthModule& module = AuthModule::newInstance(std::make_shared<NullController>());
        QCOMPARE(&AuthModule::instance(), &module);
        QCOMPARE(module.blocProviders().size(), std::size_t(2));
        QCOMPARE(module.repositoryProviders().size(), std::size_t(1));
    }

    void injectRegistersSharedServices() {
        // An earlier run stored a domain.
        foundation::KeyValueBox::open(QStringLiteral("AuthCache")).put("Url", "crm.hoasen.vn:8443");
        foundation::KeyValueBox::resetForTests();
        auto out =
            testing::await(AuthModule::newInstance(std::make_shared<NullController>()).inject());
        QVERIFY(out.ok());
        auto& locator = foundation::Locator::instance();
        auto& client = locator.get<foundation::net::HttpClient>();
        QCOMPARE(client.interceptors().size(), qsizetype(1));
        QVERIFY(dynamic_cast<AuthInterceptor*>(client.interceptors().front().get()));
        // The client runs on the options registered beside it: base "" and the
        // 120 s connection time-out.
        QVERIFY(locator.isRegistered<foundation::net::HttpOptions>());
        const auto& options = locator.get<foundation::net::HttpOptions>();
        QVERIFY(options.baseUrl.isEmpty());
        QCOMPARE(options.connectTimeout, std::chrono::milliseconds(120000));
        QCOMPARE(client.options().connectTimeout, options.connectTimeout);
        QCOMPARE(client.options().baseUrl, options.baseUrl);
        // The base address is derived from the stored domain: https is put before it, the port
        // 8443 is kept and /apiv2 is added.
        QCOMPARE(locator.get<AuthRepository>().baseAddress(),
                 QStringLiteral("https://crm.hoasen.vn:8443/apiv2"));
        QVERIFY(locator.isRegistered<AuthLocalService>());
    }

    void notificationCallbackRegistersServicesFirst() {
        testing::FakeBackend backend;
        backend.addDefaultRoutes();
        foundation::KeyValueBox::open(QStringLiteral("AuthCache"))
            .put("Url", boost::json::string(backend.domain().toStdString()));
        foundation::KeyValueBox::resetForTests();
        // The precondition of this test: without it, the check after the call could pass on a
        // repository registered earlier.
        QVERIFY(!foundation::Locator::instance().isRegistered<AuthRepository>());
        auto out = testing::await(StaticNotificationRepository::notificationCallback(
            NotificationCallAction::notified, "n-7"));
        QCOMPARE(out.value, std::optional(true));
        QVERIFY(foundation::Locator::instance().isRegistered<AuthRepository>());
        // Exactly one request shows that the callback found the backend through the stored domain
        // and did not send twice.
        QCOMPARE(backend.requestsTo("/apiv2/user/notification/callback").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAuthModule)
#include "tst_auth_module.moc"
