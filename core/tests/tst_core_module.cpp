#include <QtTest>
#include <boost/json/parse.hpp>

#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/core_module.h"
#include "core/data/local/core_hive_service_imp.h"
#include "core/domain/repositories/global_repository.h"
#include "foundation/di/locator.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"

namespace {

struct TestController : core::CoreController {};

void newProcess() {
    foundation::Locator::instance().reset();
    foundation::KeyValueBox::resetForTests();
    foundation::PersistedStateStore::resetForTests();
}

}  // namespace

class TstCoreModule : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        QVERIFY(_dir.isValid());
        qputenv("PELM_DATA_DIR", _dir.path().toUtf8());
        newProcess();
    }
    void cleanup() { newProcess(); }

    void instanceNeedsTheController();
    void injectRegistersTheCoreServices();
    void splashIndexSurvivesARestart();
    void foreignValuesFail_data();
    void foreignValuesFail();
    void navigatorKeysFollowTheirNavigator();
    void delegateLoadsVietnameseAndEnglish_data();
    void delegateLoadsVietnameseAndEnglish();

  private:
    QTemporaryDir _dir;
};

void TstCoreModule::instanceNeedsTheController() {
    try {
        core::CoreModule::instance();
        QFAIL("no exception");
    } catch (const std::logic_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Core Controller not set"));
    }
    auto controller = std::make_shared<TestController>();
    core::CoreModule& module = core::CoreModule::newInstance(controller);
    QCOMPARE(&core::CoreModule::instance(), &module);
    QCOMPARE(&foundation::Locator::instance().get<core::CoreController>(),
             static_cast<core::CoreController*>(controller.get()));
}

void TstCoreModule::injectRegistersTheCoreServices() {
    auto& locator = foundation::Locator::instance();
    core::CoreModule& module = core::CoreModule::newInstance(std::make_shared<TestController>());
    QCoro::waitFor(module.inject());
    QVERIFY(locator.isRegistered<core::CoreLocalService>());
    QCOMPARE(locator.get<core::CoreLocalService>().boxName(), QStringLiteral("GlobalCache"));
    core::GlobalRepository& repository = locator.get<core::GlobalRepository>();
    QCOMPARE(&locator.get<core::GlobalRepository>(), &repository);  // one instance, built once
    QCOMPARE(repository.fCMToken(), std::nullopt);
    QCOMPARE(repository.splashIndex(), std::nullopt);
}

void TstCoreModule::splashIndexSurvivesARestart() {
    {
        core::CoreModule& module =
            core::CoreModule::newInstance(std::make_shared<TestController>());
        QCoro::waitFor(module.inject());
        auto& repository = foundation::Locator::instance().get<core::GlobalRepository>();
        QCoro::waitFor(repository.saveSplashIndex(2));
        QCOMPARE(repository.splashIndex(), std::optional<int>(2));
    }
    newProcess();
    core::CoreModule& module = core::CoreModule::newInstance(std::make_shared<TestController>());
    QCoro::waitFor(module.inject());
    QCOMPARE(foundation::Locator::instance().get<core::GlobalRepository>().splashIndex(),
             std::optional<int>(2));
}

void TstCoreModule::foreignValuesFail_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("json");
    QTest::newRow("token as a number") << "fCMToken"
                                       << "5";
    QTest::newRow("index as a text") << "splashIndex"
                                     << R"("2")";
    QTest::newRow("index as a real") << "splashIndex"
                                     << "2.5";
}

void TstCoreModule::foreignValuesFail() {
    QFETCH(QString, key);
    QFETCH(QString, json);
    core::CoreHiveServiceImp service(QStringLiteral("GlobalCache"), QStringLiteral("fCMToken"),
                                     QStringLiteral("splashIndex"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, service.splashIndex());  // not open yet
    QCoro::waitFor(service.initialize());
    foundation::KeyValueBox::open(QStringLiteral("GlobalCache"))
        .put(key.toStdString(), boost::json::parse(json.toStdString()));
    if (key == QLatin1String("fCMToken"))
        QVERIFY_THROWS_EXCEPTION(core::StoredTypeError, service.fCMToken());
    else
        QVERIFY_THROWS_EXCEPTION(core::StoredTypeError, service.splashIndex());
}

void TstCoreModule::navigatorKeysFollowTheirNavigator() {
    auto& key = core::NavigationKeys::mainNavState();
    QCOMPARE(key.debugLabel(), QStringLiteral("_MAIN_NAV_"));
    QCOMPARE(&core::NavigationKeys::mainNavState(), &key);
    QCOMPARE(core::NavigationKeys::navChattingState().navigator(), nullptr);  // carried by none
    {
        QWidget navigator;
        key.attach(&navigator);
        QCOMPARE(key.navigator(), &navigator);
        QCOMPARE(key.navigatorAs<QWidget>(), &navigator);
    }
    QCOMPARE(key.navigator(), nullptr);  // its navigator is gone: readers skip their step

    QCOMPARE(core::GlobalVars::currentInternalChatId, -1);
    core::GlobalVars::currentInternalChatId = 7;
    core::GlobalVars::reset();
    QCOMPARE(core::GlobalVars::currentInternalChatId, -1);
}

QTEST_MAIN(TstCoreModule)
void TstCoreModule::delegateLoadsVietnameseAndEnglish_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("supported");
    QTest::newRow("vi") << "vi" << true;
    QTest::newRow("vi_VN") << "vi_VN" << true;
    QTest::newRow("vi-VN") << "vi-VN" << true;
    QTest::newRow("en_GB") << "en_GB" << true;
    QTest::newRow("EN") << "EN" << true;
    QTest::newRow("fr") << "fr" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("ven") << "ven" << false;
}

void TstCoreModule::delegateLoadsVietnameseAndEnglish() {
    QFETCH(QString, locale);
    QFETCH(bool, supported);
    core::CoreModule::newInstance(std::make_shared<TestController>());
    const core::LocalizationsDelegate* delegate =
        core::CoreModule::instance().localizationsDelegate();
    QVERIFY(delegate);
    QCOMPARE(QLatin1String(delegate->table()), QLatin1String("core"));
    QCOMPARE(delegate->isSupported(locale), supported);
    QVERIFY(!delegate->shouldReload());
}

#include "tst_core_module.moc"
