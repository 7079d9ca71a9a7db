// A start with a stored session against the OS credential store (a private
// gnome-keyring): the first window is painted before any secret is read, and the
// session still resumes straight to the home window with its secrets joined back.
#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/local/auth_local_service.h"
#include "auth/presentation/screens/login/login_page.h"
#include "auth/presentation/screens/splash/splash_page.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/secrets.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/store/keychain_secure_store.h"
#include "pelm/presentation/app/app.h"
#include "pelm/presentation/screens/home/home.h"
#include "shell_world.h"
#include "testing/await.h"
#include "testing/file_scan.h"
#include "testing/secret_service.h"
#include "testing/tools.h"

namespace {

// Calls `onFirst` at the first paint of any widget of this process.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(std::function<void()> onFirst) : _onFirst(std::move(onFirst)) {
        qApp->installEventFilter(this);
    }
    bool seen() const { return _seen; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            _seen = true;
            _onFirst();
        }
        return false;
    }

  private:
    std::function<void()> _onFirst;
    bool _seen = false;
};

// Waits in a running event loop, as the app does: the Secret Service's answers
// do not arrive while QTest::qWaitFor only polls the loop.
bool waitInLoop(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
    return done();
}

const QString kToken = QString::fromLatin1(auth::AuthHiveServiceImp::tokenSecretKey);

}  // namespace

class TstResume : public QObject {
    Q_OBJECT
    QTemporaryDir _home;
    std::unique_ptr<testing::SecretService> _keyring;

  private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        testing::useHomeBelow(_home.path());
        _keyring = std::make_unique<testing::SecretService>();
        PELM_REQUIRE_TOOL(_keyring->start(), _keyring->error());
    }

    void secretsAreReadAfterTheFirstPaint() {
        QTemporaryDir profile;
        // A first run signs the agent in: the token and the SIP password go to the keyring.
        {
            auto keychain = std::make_shared<foundation::KeychainSecureStore>();
            ShellWorld first(keychain, profile.path());
            QCoro::waitFor(keychain->ready());
            QVERIFY(first.signInDemo(false));
            QTRY_VERIFY(keychain->read(core::sipPasswordKey()));
            QCoro::waitFor(keychain->waitForWrites());
        }

        // The next run, with a store that has read nothing yet.
        auto keychain = std::make_shared<foundation::KeychainSecureStore>();
        ShellWorld world(keychain, profile.path());
        // Its server is a new one on another port; the preload fails there, so the
        // home window shows what the stored state restored.
        auto& local = foundation::Locator::instance().get<auth::AuthLocalService>();
        QVERIFY(testing::await(local.saveUrl(world.backend.domain())).ok());
        world.backend.routeJson("GET", QStringLiteral("/apiv2/user/sip-account/index"),
                                R"({"code":500,"message":"Internal error"})", 500);
        QVERIFY(!keychain->isReady());

        bool readBeforePaint = true;
        FirstPaint paint([&] { readBeforePaint = keychain->isReady() || keychain->read(kToken); });
        world.open();
        bool sawLogin = false;
        (void)waitInLoop(
            [&] {
                sawLogin = sawLogin || world.top<auth::LoginPage>();
                return world.top<pelm::Home>() != nullptr;
            },
            10000);
        QVERIFY(paint.seen());
        QVERIFY(!readBeforePaint);
        // Meanwhile the splash stood: never the sign-in page of a missing token.
        QVERIFY(!sawLogin);
        QVERIFY(world.top<pelm::Home>());
        QVERIFY(keychain->isReady());
        const auto preload =
            world.backend.requestsTo(QStringLiteral("/apiv2/user/sip-account/index"));
        QVERIFY(!preload.isEmpty());
        QCOMPARE(preload[0].header("Authorization").value_or(QByteArray()),
                 "Bearer " + keychain->read(kToken).value_or(QString()).toUtf8());
        // The stored SIP account came back with its password from the keyring.
        auto& preloads = foundation::Scope::of(world.app()).get<core::PreloadsBloc>();
        QVERIFY(preloads.data().sip);
        QCOMPARE(preloads.data().sip->password, QStringLiteral("Vt8#qLm2xZ"));
    }
};

QTEST_MAIN(TstResume)
#include "tst_resume.moc"
