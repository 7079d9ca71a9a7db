/*
 * Describes how the task repositories and blocs are made, and clears the holders at sign-out. Each
 * provider carries a factory that receives a widget; the bloc factories find their repository
 * through the scope above that widget, so the repository providers must be reachable from there.
 * The calendar cache instead gets a function that names the current account.
 */
#include "dashboard/task_providers.h"

#include <QPointer>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/data/remote/stored_domain.h"
#include "dashboard/data/repositories/task_repository_imp.h"
#include "dashboard/data/repositories/to_do_repository_imp.h"
#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/todo_bloc/todo_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

std::vector<Provider> taskRepositoryProviders() {
    return {
        Provider::of<TaskRepository>(
            [](QWidget*) { return std::make_unique<TaskRepositoryImp>(); }),
        Provider::of<TodoRepository>(
            [](QWidget*) { return std::make_unique<ToDoRepositoryImp>(); }),
    };
}

std::vector<Provider> taskBlocProviders() {
    return {
        Provider::of<TaskItemsBloc>([](QWidget* w) {
            return std::make_unique<TaskItemsBloc>(Scope::of(w).get<TaskRepository>());
        }),
        Provider::of<TaskCalendarCacheBloc>([](QWidget* w) {
            QPointer<auth::AuthenticationBloc> authentication =
                Scope::of(w).findOrBuild<auth::AuthenticationBloc>();
            // The account key is worked out on each call, so it follows a later sign-in or a
            // changed domain. The QPointer lets the function notice that the authentication bloc
            // is gone.
            return std::make_unique<TaskCalendarCacheBloc>([authentication]() -> QString {
                const auto domain = core::storedDomain();
                if (!authentication || !domain) return {};
                const qint64 id = auth::informationOf(authentication->state()).id;
                // A negative id means no signed-in user and gives an empty key. Id 42 with the
                // stored domain "shop" gives "42@shop", which keeps equal ids on two servers
                // apart; id 0 is accepted.
                return id < 0 ? QString() : QString::number(id) + QLatin1Char('@') + *domain;
            });
        }),
        Provider::of<TodoBloc>([](QWidget* w) {
            return std::make_unique<TodoBloc>(Scope::of(w).get<TodoRepository>());
        }),
    };
}

void resetTaskHolders(Scope& scope) {
    // findBuilt() gives null for a holder not built so far, which is then skipped. The session is
    // ended before the reset event is added.
    if (auto* items = scope.findBuilt<TaskItemsBloc>()) {
        items->endSession();
        items->add(ResetTaskItemsEvent{});
    }
    if (auto* todo = scope.findBuilt<TodoBloc>()) {
        todo->endSession();
        todo->add(ResetTodo{});
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    // g++ 12 at -O3 takes the event variant's other alternatives for uninitialised here (a
    // false -Wmaybe-uninitialized in the variant's move into the queue).
    if (auto* cache = scope.findBuilt<TaskCalendarCacheBloc>())
        cache->add(ResetTaskCalendarStateEvent{});
#pragma GCC diagnostic pop
    // The stored calendar goes also when this run never opened it.
    foundation::PersistedStateStore::instance().remove(TaskCalendarCacheBloc::kTypeName);
}

}  // namespace dashboard
