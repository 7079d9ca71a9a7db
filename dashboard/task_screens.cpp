#include "dashboard/task_screens.h"

#include <QPointer>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/base/core_controller.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "dashboard/utils/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"

namespace dashboard {

Tasks::Deps taskListDeps(QWidget* context) {
    auto& scope = foundation::Scope::of(context);
    QPointer<auth::AuthenticationBloc> auth = scope.findOrBuild<auth::AuthenticationBloc>();
    Tasks::Deps deps;
    deps.repository = &scope.get<TaskRepository>();
    deps.app = scope.findOrBuild<core::AppBloc>();
    deps.permissions = [auth] {
        return auth ? auth::checkerOf(auth->state()) : auth::PermissionsChecker{};
    };
    deps.myId = [auth] { return auth ? auth::informationOf(auth->state()).id : qint64(-1); };
    deps.actions.openDetail = [](QWidget* at, const core::Task& task) {
        MyDashboardBottomSheet::showTaskInformation(at, user_interface::Scale::current(), task);
    };
    deps.actions.showUpdating = [](QWidget* at, const core::Task& task) {
        MyDashboardBottomSheet::showTaskUpdating(at, task);
    };
    deps.actions.showCreating = [](QWidget* at, std::optional<core::Ticket> ticket) {
        MyDashboardBottomSheet::showTaskCreating(at, std::move(ticket));
    };
    deps.actions.openUser = [](QWidget* at, const core::User& user) {
        if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
            controller->onViewUserDetail(at, user.avatar, user.fullName, user.id, user.username);
    };
    return deps;
}

Tasks* makeTaskList(QWidget* context, Tasks::Params params, QWidget* parent) {
    return new Tasks(taskListDeps(context), std::move(params), parent);
}

}  // namespace dashboard
