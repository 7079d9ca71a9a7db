#include <QWidget>
#include <QtTest>
#include <typeindex>

#include "core/core_providers.h"
#include "core/domain/repositories/common_repository.h"
#include "core/domain/repositories/customer_repository.h"
#include "core/domain/repositories/emote_repository.h"
#include "core/domain/repositories/personal_dashboard_repository.h"
#include "core/domain/repositories/preloads_repository.h"
#include "core/presentation/blocs/address_items_bloc.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/font_size_bloc.h"
#include "core/presentation/blocs/language_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/personal_dashboard_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "core/presentation/blocs/splash_bloc.h"
#include "core/presentation/blocs/zns_customer_bloc.h"
#include "core_world.h"
#include "foundation/di/scope.h"
#include "testing/await.h"

using namespace core;

class TstCoreProviders : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void providersComeInTheirOrder();
    void holdersAreBuiltAtFirstLookupOnTheProvidedRepositories();
    void everyRepositoryFollowsTheStoredDomain_data();
    void everyRepositoryFollowsTheStoredDomain();
};

namespace {

// One request of the named provided repository; true when it succeeded.
bool requestThrough(foundation::Scope& scope, const QString& repository) {
    if (repository == QLatin1String("common"))
        return testing::await(scope.get<CommonRepository>().getCountries()).ok();
    if (repository == QLatin1String("preloads"))
        return testing::await(scope.get<PreloadsRepository>().getPresets()).ok();
    if (repository == QLatin1String("personal dashboard"))
        return testing::await(scope.get<PersonalDashboardRepository>().getConfigPersonalDashboard())
            .ok();
    if (repository == QLatin1String("customers"))
        return testing::await(scope.get<CustomerRepository>().getCustomerList(1, std::nullopt))
            .ok();
    if (repository == QLatin1String("zns contacts"))
        return testing::await(scope.get<CustomerListRepository>().getZnsCustomer(0, false)).ok();
    // Outside the API version: the server's own root.
    if (repository == QLatin1String("zns sender"))
        return testing::await(scope.get<SendZnsRepository>().sendZns(53001)).ok();
    return testing::await(scope.get<EmoteRepository>().fetchEmote()).ok();
}

}  // namespace

void TstCoreProviders::providersComeInTheirOrder() {
    const std::vector<std::type_index> blocs{
        typeid(AddressItemsBloc), typeid(PersonalDashboardBloc),
        typeid(AppBloc),          typeid(CurrentCallBloc),
        typeid(LanguageBloc),     typeid(PreloadsBloc),
        typeid(SplashBloc),       typeid(FontSizeBloc),
        typeid(MQTTBloc),         typeid(SizeHeightBloc),
        typeid(EmoteBloc),        typeid(SaveChatDetailBloc),
        typeid(DashboardOldBloc), typeid(CustomerBloc),
        typeid(ZnsCustomerBloc),  typeid(CustomerListBloc)};
    const auto blocProviders = coreBlocProviders();
    QCOMPARE(blocProviders.size(), blocs.size());
    for (std::size_t i = 0; i < blocs.size(); ++i)
        QVERIFY2(blocProviders[i].type() == blocs[i], qPrintable(QString::number(i)));
    const std::vector<std::type_index> repositories{
        typeid(CommonRepository), typeid(PreloadsRepository), typeid(PersonalDashboardRepository),
        typeid(EmoteRepository),  typeid(CustomerRepository), typeid(CustomerListRepository),
        typeid(SendZnsRepository)};
    const auto repositoryProviders = coreRepositoryProviders();
    QCOMPARE(repositoryProviders.size(), repositories.size());
    for (std::size_t i = 0; i < repositories.size(); ++i)
        QVERIFY(repositoryProviders[i].type() == repositories[i]);
}

void TstCoreProviders::holdersAreBuiltAtFirstLookupOnTheProvidedRepositories() {
    CoreWorld world;
    {
        QWidget root;
        auto& scope = foundation::Scope::attach(&root);
        scope.provide(coreRepositoryProviders()).provide(coreBlocProviders());
        QWidget child(&root);
        QVERIFY(!scope.isBuilt<PreloadsBloc>());
        auto& preloads = foundation::Scope::of(&child).get<PreloadsBloc>();
        QVERIFY(scope.isBuilt<PreloadsRepository>());
        QVERIFY(!scope.isBuilt<DashboardOldBloc>());
        auto& summary = foundation::Scope::of(&child).get<DashboardOldBloc>();
        QCOMPARE(&foundation::Scope::of(&child).get<PreloadsBloc>(), &preloads);

        QVERIFY(summary.is<DashboardOldInitial>());

        // The provided repository sends through the locator's client to the stored domain.
        preloads.add(GetInformationEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(preloads.is<InformationLoaded>(), 5000);
        QCOMPARE(preloads.data().sip->username, QStringLiteral("1021"));
    }
}

void TstCoreProviders::everyRepositoryFollowsTheStoredDomain_data() {
    QTest::addColumn<QString>("repository");
    for (const char* name : {"common", "preloads", "personal dashboard", "emote", "customers",
                             "zns contacts", "zns sender"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstCoreProviders::everyRepositoryFollowsTheStoredDomain() {
    QFETCH(QString, repository);
    CoreWorld world;
    testing::FakeBackend second;
    second.addDefaultRoutes();
    QWidget root;
    auto& scope = foundation::Scope::attach(&root);
    scope.provide(coreRepositoryProviders());

    QVERIFY(requestThrough(scope, repository));
    QCOMPARE(world.backend().requestCount(), 1);
    // Signed in again on another server: the repository built before goes there.
    world.storeDomain(second.domain());
    QVERIFY(requestThrough(scope, repository));
    QCOMPARE(world.backend().requestCount(), 1);
    QCOMPARE(second.requestCount(), 1);
    // Signed out: nothing is sent anywhere.
    world.storeDomain(std::nullopt);
    QVERIFY(!requestThrough(scope, repository));
    QCOMPARE(world.backend().requestCount() + second.requestCount(), 2);
}

QTEST_MAIN(TstCoreProviders)
#include "tst_core_providers.moc"
