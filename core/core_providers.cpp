/*
 * Builds the two provider lists that wire the core state holders to their repositories. Each entry
 * pairs a type with a lambda, and making the lists constructs no state holder or repository: a
 * lambda runs at the first lookup of its type. Where a state holder needs a repository, its lambda
 * asks the scope of the widget for it, and the repository's own lambda takes the HTTP client from
 * the service locator. So the repository providers must be reachable from that widget, and the
 * client registered, before such a lookup.
 */
#include "core/core_providers.h"

#include "core/config/env.h"
#include "core/data/repositories/common_repository_impl.h"
#include "core/data/repositories/customer_repository_imp.h"
#include "core/data/repositories/my_emote_repository_imp.h"
#include "core/data/repositories/personal_dashboard_imp.h"
#include "core/data/repositories/preloads_repository_impl.h"
#include "core/domain/repositories/global_repository.h"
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
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/net/http_client.h"

namespace core {

namespace {

using foundation::Provider;
using foundation::Scope;

// Called inside the repository lambdas, so the locator is read when a repository is built, not
// when the list is. A repository built before the client is registered is given an ApiSource made
// from null, and this function is not run again for it.
ApiSource sharedApi() {
    auto& locator = foundation::Locator::instance();
    return ApiSource{locator.isRegistered<foundation::net::HttpClient>()
                         ? locator.shared<foundation::net::HttpClient>()
                         : nullptr};
}

// None comes back both when no GlobalRepository is registered and when the repository has no
// token; the caller cannot tell the two apart.
std::optional<QString> storedPushToken() {
    auto* repository = foundation::Locator::instance().tryGet<GlobalRepository>();
    return repository ? repository->fCMToken() : std::nullopt;
}

}  // namespace

std::vector<Provider> coreBlocProviders() {
    return {
        Provider::of<AddressItemsBloc>([](QWidget* w) {
            // The lookup names the interface, which has to match the type given to Provider::of in
            // the repository list. Asking for CommonRepositoryImpl would match no entry there.
            return std::make_unique<AddressItemsBloc>(Scope::of(w).get<CommonRepository>());
        }),
        Provider::of<PersonalDashboardBloc>([](QWidget* w) {
            return std::make_unique<PersonalDashboardBloc>(
                Scope::of(w).get<PersonalDashboardRepository>());
        }),
        Provider::of<AppBloc>([](QWidget*) { return std::make_unique<AppBloc>(); }),
        Provider::of<CurrentCallBloc>([](QWidget*) { return std::make_unique<CurrentCallBloc>(); }),
        Provider::of<LanguageBloc>([](QWidget*) { return std::make_unique<LanguageBloc>(); }),
        Provider::of<PreloadsBloc>([](QWidget* w) {
            return std::make_unique<PreloadsBloc>(Scope::of(w).get<PreloadsRepository>());
        }),
        Provider::of<SplashBloc>([](QWidget*) { return std::make_unique<SplashBloc>(); }),
        Provider::of<FontSizeBloc>([](QWidget*) { return std::make_unique<FontSizeBloc>(); }),
        Provider::of<MQTTBloc>([](QWidget*) { return std::make_unique<MQTTBloc>(); }),
        Provider::of<SizeHeightBloc>([](QWidget*) { return std::make_unique<SizeHeightBloc>(); }),
        Provider::of<EmoteBloc>([](QWidget* w) {
            return std::make_unique<EmoteBloc>(Scope::of(w).get<EmoteRepository>());
        }),
        Provider::of<SaveChatDetailBloc>(
            [](QWidget*) { return std::make_unique<SaveChatDetailBloc>(); }),
        Provider::of<DashboardOldBloc>([](QWidget* w) {
            // Asks for the same interface as PreloadsBloc, so replacing the PreloadsRepository
            // entry affects both state holders.
            return std::make_unique<DashboardOldBloc>(Scope::of(w).get<PreloadsRepository>());
        }),
        // The CRM customers and the ZNS contacts: read by the chat and the dashboard.
        Provider::of<CustomerBloc>([](QWidget* w) {
            return std::make_unique<CustomerBloc>(Scope::of(w).get<CustomerRepository>());
        }),
        Provider::of<ZnsCustomerBloc>([](QWidget* w) {
            // Shares the CustomerListRepository entry with CustomerListBloc below; CustomerBloc
            // above uses a different interface, CustomerRepository, despite the similar name.
            return std::make_unique<ZnsCustomerBloc>(Scope::of(w).get<CustomerListRepository>());
        }),
        Provider::of<CustomerListBloc>([](QWidget* w) {
            return std::make_unique<CustomerListBloc>(Scope::of(w).get<CustomerListRepository>());
        }),
    };
}

std::vector<Provider> coreRepositoryProviders() {
    return {
        Provider::of<CommonRepository>(
            [](QWidget*) { return std::make_unique<CommonRepositoryImpl>(sharedApi()); }),
        Provider::of<PreloadsRepository>([](QWidget*) {
            // storedPushToken is passed as a function, not called, so the token is read when the
            // registration invokes it and one stored later can still be found. The bundle id is
            // evaluated here, once per repository built.
            return std::make_unique<PreloadsRepositoryImpl>(
                sharedApi(), PushRegistration{storedPushToken, Env::appBundleId()});
        }),
        Provider::of<PersonalDashboardRepository>(
            [](QWidget*) { return std::make_unique<PersonalDashboardImp>(sharedApi()); }),
        Provider::of<EmoteRepository>(
            [](QWidget*) { return std::make_unique<MyEmoteRepositoryImp>(sharedApi()); }),
        Provider::of<CustomerRepository>(
            [](QWidget*) { return std::make_unique<CustomerRepositoryImp>(sharedApi()); }),
        Provider::of<CustomerListRepository>(
            [](QWidget*) { return std::make_unique<CustomerListRepositoryImp>(sharedApi()); }),
        Provider::of<SendZnsRepository>(
            [](QWidget*) { return std::make_unique<SendZnsRepositoryImp>(sharedApi()); }),
    };
}

}  // namespace core
