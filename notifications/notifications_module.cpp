/*
 * Builds the notifications module's providers: five state holders and the one repository they read
 * from. Each factory runs with the widget that asks and finds NotificationRepository through that
 * widget's scope, so the repository provider has to be reachable from there too. The holders keep
 * the repository by reference, which means it must outlive them.
 */
#include "notifications/notifications_module.h"

#include "core/services/connectivity.h"
#include "foundation/di/scope.h"
#include "notifications/data/repositories/notification_repository_imp.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/blocs/further_notifications_bloc.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"

namespace notifications {

using foundation::Provider;
using foundation::Scope;

// A function-local static is built on the first call, and the language makes that first call
// thread-safe.
NotificationsModule& NotificationsModule::instance() {
    static NotificationsModule module;
    return module;
}

std::vector<Provider> NotificationsModule::blocProviders() const {
    return {
        Provider::of<AllNotificationsBloc>([](QWidget* w) {
            return std::make_unique<AllNotificationsBloc>(
                Scope::of(w).get<NotificationRepository>());
        }),
        Provider::of<TaskNotificationsBloc>([](QWidget* w) {
            return std::make_unique<TaskNotificationsBloc>(
                Scope::of(w).get<NotificationRepository>());
        }),
        Provider::of<CampaignNotificationsBloc>([](QWidget* w) {
            return std::make_unique<CampaignNotificationsBloc>(
                Scope::of(w).get<NotificationRepository>());
        }),
        Provider::of<CommunicationNotificationsBloc>([](QWidget* w) {
            return std::make_unique<CommunicationNotificationsBloc>(
                Scope::of(w).get<NotificationRepository>());
        }),
        Provider::of<NotificationCategoryBloc>([](QWidget* w) {
            // This holder alone also takes the connectivity service, because its fetch looks at
            // the network before it asks the repository.
            return std::make_unique<NotificationCategoryBloc>(
                Scope::of(w).get<NotificationRepository>(),
                core::Connectivity::registeredOrSystem());
        }),
    };
}

// Registered under the interface type, so the holders never name the implementation.
std::vector<Provider> NotificationsModule::repositoryProviders() const {
    return {Provider::of<NotificationRepository>(
        [](QWidget*) { return std::make_unique<NotificationRepositoryImp>(); })};
}

}  // namespace notifications
