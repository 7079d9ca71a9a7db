/*
 * Builds the task screens from what the scope above the opener's widget provides, and shows them
 * as sheets or as pages on the navigator. An opener collects repository, blocs and callbacks in a
 * Deps struct, which the screen receives along with its data. A screen that closes itself gets a
 * callback reading a shared slot, because the screen's collaborators are put together before its
 * route or page exists. Tapping a task leads to the detail sheet, directly for a list and through
 * a fetch by id for the calendar. Follow-up sheets are mostly requested through
 * MyDashboardBottomSheet.
 */
#include "dashboard/task_screens.h"

#include <QPointer>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/base/core_controller.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/openers/openers.h"
#include "dashboard/presentation/screens/task/my_task_calendar.h"
#include "dashboard/presentation/screens/task/task_creating_form.h"
#include "dashboard/presentation/screens/task/task_information.h"
#include "dashboard/presentation/screens/task/task_updating_form.h"
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/list/tasks_calendar/tasks_calendar.h"
#include "dashboard/ticket_screens.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/utils/dialog.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

// Whether the scope above `context` provides the task holders; a window without them
// says the screen is not available.
bool haveTasks(QWidget* context) {
    // With no widget there is nowhere to show the message, so a null context fails silently.
    if (!context) return false;
    // Scope::of() and get() give references and cannot report absence by null, so openers that
    // rely on them call this check first.
    auto* scope = foundation::Scope::maybeOf(context);
    if (scope && scope->findOrBuild<TaskRepository>()) return true;
    screenNotAvailable(context);
    return false;
}

}  // namespace

Tasks::Deps taskListDeps(QWidget* context) {
    auto& scope = foundation::Scope::of(context);
    // The callbacks below share this guarded pointer: once the bloc is destroyed they answer with
    // a default PermissionsChecker and the id -1.
    QPointer<auth::AuthenticationBloc> auth = scope.findOrBuild<auth::AuthenticationBloc>();
    Tasks::Deps deps;
    // Only borrowed: the list gets the address of the repository the scope provides.
    deps.repository = &scope.get<TaskRepository>();
    deps.app = scope.findOrBuild<core::AppBloc>();
    // A function, not a value, so that each call reads the rights from the current authentication
    // state.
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
        // If no CoreController is registered, tapping the owner does nothing.
        if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
            controller->onViewUserDetail(at, user.avatar, user.fullName, user.id, user.username);
    };
    return deps;
}

Tasks* makeTaskList(QWidget* context, Tasks::Params params, QWidget* parent) {
    // The scope above `context` must provide TaskRepository; unlike openTaskListSheet(), this
    // shows no message when it does not.
    return new Tasks(taskListDeps(context), std::move(params), parent);
}

void openTaskListSheet(QWidget* context, Tasks::Params params) {
    if (!haveTasks(context)) return;
    QPointer<QWidget> at = context;
    // Fitted to its content only when it lists the tasks it was given.
    const bool given = !params.tasks.empty();
    // The pick callback is made before open() returns the route, so it reads the route from this
    // shared slot. The QPointer inside does not keep the route alive.
    auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
    if (params.onPicked)
        // A picker's sheet closes first, then the task goes to the caller.
        params.onPicked = [route, picked = std::move(params.onPicked)](const core::Task& task) {
            // A sheet that is already gone or has no navigator is skipped, and the pick is still
            // delivered.
            const QPointer<foundation::ModalRoute> sheet = *route;
            if (sheet && sheet->navigator()) sheet->navigator()->removeRoute(sheet);
            picked(task);
        };
    // Moved only now, since `given` and `onPicked` had to be read from `params` first. The builder
    // captures the pointer and copies the parameters into the list, so copying the builder does
    // not copy the task vector.
    auto shared = std::make_shared<Tasks::Params>(std::move(params));
    *route = MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::draggable, given,
        [at, shared](QWidget* parent, bool) -> QWidget* {
            // If the opener is gone by the time the sheet is built, the scope is looked up from
            // the sheet's own parent.
            auto* list = new Tasks(taskListDeps(at ? at.data() : parent), *shared, parent);
            return new user_interface::SheetCard(list, user_interface::sy(20), QMargins(), parent);
        },
        QStringLiteral("TaskListSheet"));
}

void openTaskInformationSheet(QWidget* context, const core::Task& task) {
    // A null check is enough here: the task is passed in whole and no repository is used.
    if (!context) return;
    auto& scope = foundation::Scope::of(context);
    QPointer<auth::AuthenticationBloc> auth = scope.findOrBuild<auth::AuthenticationBloc>();
    TaskInformation::Deps deps{
        .app = scope.findOrBuild<core::AppBloc>(),
        .permissions =
            [auth] { return auth ? auth::checkerOf(auth->state()) : auth::PermissionsChecker{}; },
        .showUpdating =
            [](QWidget* at, const core::Task& t) {
                MyDashboardBottomSheet::showTaskUpdating(at, t);
            }};
    MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::material, true,
        [deps, task](QWidget* parent, bool) -> QWidget* {
            // Shows the copy captured when the sheet was opened, not the caller's object.
            return new TaskInformation(deps, task, parent);
        },
        QStringLiteral("TaskInformationSheet"));
}

void openTaskUpdatingSheet(QWidget* context, const core::Task& task) {
    if (!haveTasks(context)) return;
    auto& scope = foundation::Scope::of(context);
    // Filled after open() returns; until then `onClose` finds it empty and does nothing.
    auto holder = std::make_shared<QPointer<foundation::ModalRoute>>();
    TaskUpdating::Deps deps{.repository = &scope.get<TaskRepository>(),
                            .items = scope.findOrBuild<TaskItemsBloc>(),
                            .app = scope.findOrBuild<core::AppBloc>(),
                            .onClose = [holder] {
                                // Does nothing when the route has been deleted or has no
                                // navigator.
                                const QPointer<foundation::ModalRoute> route = *holder;
                                if (route && route->navigator())
                                    route->navigator()->removeRoute(route);
                            }};
    *holder = MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::plainCard, false,
        [deps, task](QWidget* parent, bool) -> QWidget* {
            auto* form = new TaskUpdating(deps, task, parent);
            // The sheet is not fitted to its content, so the form states its own least height of
            // 520 pixels.
            form->setMinimumHeight(520);
            return form;
        },
        QStringLiteral("TaskUpdatingSheet"));
}

namespace {

// The widget can be destroyed while the fetch is suspended, so the coroutine holds a QPointer, by
// value in its own frame.
QCoro::Task<> fetchTaskAndOpen(QPointer<QWidget> context, qint64 id) {
    // Looked up before the first suspension, while `context` is known to be alive; afterwards its
    // scope might be out of reach.
    auto& repository = foundation::Scope::of(context).get<TaskRepository>();
    QPointer<foundation::ModalRoute> loader = user_interface::MyDialog::showLoaderDialog(context);
    // `loader` lives in the coroutine frame, so capturing it by reference stays valid across the
    // co_await. A loader already dismissed is left alone.
    const auto close = [&] {
        if (loader && loader->navigator()) loader->navigator()->removeRoute(loader);
    };
    try {
        core::Task task = co_await repository.getTaskInfo(id);
        // The loader is removed first, so the detail sheet is not opened on top of it.
        close();
        // If the opener went away during the fetch, the task is dropped without a message.
        if (context) openTaskInformationSheet(context, task);
    } catch (...) {
        // Reached by a failed fetch, and also by a throw while the detail opens, when close() has
        // already run once. The exception ends here.
        close();
    }
}

}  // namespace

void openTaskInformationById(QWidget* context, qint64 id) {
    // Checked before the coroutine starts, because fetchTaskAndOpen() uses the scope and the
    // repository without testing for them.
    if (!haveTasks(context)) return;
    // Nothing awaits the result; the coroutine carries on after this function returns.
    foundation::spawn(fetchTaskAndOpen(QPointer<QWidget>(context), id));
}

void openTaskDaySheet(QWidget* context, std::vector<TaskCalendar> entries, QDate date) {
    if (!context) return;
    core::AppBloc* app = foundation::Scope::of(context).findOrBuild<core::AppBloc>();
    // The builder shares the entries by pointer and copies them into the calendar widget, so
    // copying the builder stays cheap.
    auto shared = std::make_shared<std::vector<TaskCalendar>>(std::move(entries));
    MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::whiteCard, true,
        [app, shared, date](QWidget* parent, bool) -> QWidget* {
            // A row passes on only an id, so opening it fetches the task anew instead of using the
            // calendar entry.
            return new TasksCalendar(
                {.app = app,
                 .openTask = [](QWidget* at, qint64 id) { openTaskInformationById(at, id); }},
                *shared, date, parent);
        },
        QStringLiteral("TaskDaySheet"));
}

namespace {

void closeRoute(const QPointer<foundation::ModalRoute>& route) {
    if (route && route->navigator()) route->navigator()->removeRoute(route);
}

// The ticket list as a picker in a sheet; the chosen ticket closes it.
void pickTicketInSheet(QWidget* at, std::function<void(const core::Ticket&)> done) {
    // The choice callback is created inside the builder, before `*picker` can be assigned, so it
    // captures the slot and reads the route at the moment of choice.
    auto picker = std::make_shared<QPointer<foundation::ModalRoute>>();
    *picker = MyDashboardBottomSheet::open(
        at, MyDashboardBottomSheet::Frame::draggable, false,
        [at, done, picker](QWidget* parent, bool) -> QWidget* {
            return makeTicketPicker(
                at,
                [done, picker](const core::Ticket& t) {
                    // The picker is closed before `done` runs, so a screen opened by `done` does
                    // not end up under it.
                    closeRoute(*picker);
                    done(t);
                },
                parent);
        },
        QStringLiteral("TaskTicketPicker"));
}

}  // namespace

namespace {

// The creation form's collaborators, read from `context`'s scope; `onClose` closes it.
TaskCreating::Deps taskCreatingDeps(QWidget* context, std::function<void()> onClose) {
    auto& scope = foundation::Scope::of(context);
    QPointer<auth::AuthenticationBloc> auth = scope.findOrBuild<auth::AuthenticationBloc>();
    // `permissions` is evaluated at each call, but `myId` is a plain value read once here, or -1
    // without an authentication bloc. A user change while the form is open alters the first and
    // not the second.
    return {
        .repository = &scope.get<TaskRepository>(),
        .items = scope.findOrBuild<TaskItemsBloc>(),
        .app = scope.findOrBuild<core::AppBloc>(),
        .permissions =
            [auth] { return auth ? auth::checkerOf(auth->state()) : auth::PermissionsChecker{}; },
        .myId = auth ? auth::informationOf(auth->state()).id : -1,
        .pickTicket = pickTicketInSheet,
        .createTicket =
            [](QWidget* at, std::function<void(const core::Ticket&)> done) {
                // The new ticket comes back through `done`, the same callback shape as picking
                // one, so the form can handle both alike.
                MyDashboardBottomSheet::showTicketCreating(at, std::move(done));
            },
        .onClose = std::move(onClose)};
}

}  // namespace

void openTaskCreatingSheet(QWidget* context, std::optional<core::Ticket> ticket,
                           std::optional<qint64> userId) {
    if (!haveTasks(context)) return;
    auto holder = std::make_shared<QPointer<foundation::ModalRoute>>();
    // Built after the haveTasks() check, as taskCreatingDeps() takes the repository by reference.
    // The callback holds the slot and not a route, which does not exist at this point.
    const TaskCreating::Deps deps = taskCreatingDeps(context, [holder] { closeRoute(*holder); });
    TaskCreating::Params params{
        .ticket = std::move(ticket), .userId = userId, .isBottomSheet = true};
    *holder = MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::draggable, true,
        [deps, params](QWidget* parent, bool) -> QWidget* {
            // `deps` and `params` are captured by value, so the form can be built after this
            // function has returned.
            return new TaskCreating(deps, params, parent);
        },
        QStringLiteral("TaskCreatingSheet"));
}

void openTaskCreatingPage(QWidget* context, std::optional<core::Ticket> ticket) {
    auto* nav = context ? foundation::Navigator::of(context) : nullptr;
    // The navigator is tested first: without one the call ends silently and the message from
    // haveTasks() is not shown.
    if (!nav || !haveTasks(context)) return;
    // Plays the part of the route slot in the sheet version: the form needs its close callback
    // before it exists itself.
    auto page = std::make_shared<QPointer<QWidget>>();
    const TaskCreating::Deps deps = taskCreatingDeps(context, [page] {
        // The navigator is found from the form at closing time. pop() takes the top page and not
        // this one by identity, so the form must be on top when it closes itself.
        if (*page)
            if (auto* at = foundation::Navigator::of(*page)) at->pop();
    });
    // `isBottomSheet` is not set here, unlike in openTaskCreatingSheet(), so the form keeps its
    // default for a page. The navigator is its first parent, until the transition receives it.
    auto* form = new TaskCreating(deps, {.ticket = std::move(ticket)}, nav);
    *page = form;
    nav->push(
        new user_interface::PageTransition(form, user_interface::PageTransitionType::slideToLeft));
}

void openTaskFilterSheet(QWidget* context, const QVariantMap& current,
                         std::function<void(const QVariantMap&)> onApplied) {
    if (!haveTasks(context)) return;
    auto& scope = foundation::Scope::of(context);
    QPointer<auth::AuthenticationBloc> auth = scope.findOrBuild<auth::AuthenticationBloc>();
    // Read by `onClose` when the filter closes itself; the customer picker below keeps a slot of
    // its own, so closing one leaves the other open.
    auto holder = std::make_shared<QPointer<foundation::ModalRoute>>();
    TaskFilter::Deps deps{
        .taskItems = scope.findOrBuild<TaskItemsBloc>(),
        .ticketItems = scope.findOrBuild<TicketItemsBloc>(),
        .permissions =
            [auth] { return auth ? auth::checkerOf(auth->state()) : auth::PermissionsChecker{}; },
        .pickCustomer =
            [](QWidget* at, std::function<void(const core::Customer&)> done) {
                // A new slot for each picking, filled with the route that showCustomerList()
                // returns.
                auto list = std::make_shared<QPointer<foundation::ModalRoute>>();
                *list = showCustomerList(at, [list, done](const core::Customer& c) {
                    // The list goes before the customer is reported, in the same order as in
                    // pickTicketInSheet().
                    closeRoute(*list);
                    done(c);
                });
            },
        .createCustomer =
            [](QWidget* at, std::function<void(const core::Customer&)> done) {
                showCustomerCreating(at, std::move(done));
            },
        .pickTicket = pickTicketInSheet,
        .createTicket =
            [](QWidget* at, std::function<void(const core::Ticket&)> done) {
                MyDashboardBottomSheet::showTicketCreating(at, std::move(done));
            },
        .onApplied = std::move(onApplied),
        .onClose = [holder] { closeRoute(*holder); }};
    *holder = MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::plainCard, false,
        [deps, current](QWidget* parent, bool) -> QWidget* {
            // The filter starts from a copy of `current`; changes reach the caller through
            // `onApplied`, not through the map it passed in.
            return new TaskFilter(deps, current, parent);
        },
        QStringLiteral("TaskFilterSheet"));
}

void openTaskCalendar(QWidget* context) {
    auto* nav = context ? foundation::Navigator::of(context) : nullptr;
    // Past this line the scope and its TaskRepository are known to exist, so of() and get() below
    // can be used directly.
    if (!nav || !haveTasks(context)) return;
    auto& scope = foundation::Scope::of(context);
    QPointer<auth::AuthenticationBloc> auth = scope.findOrBuild<auth::AuthenticationBloc>();
    // The calendar gets the shared cache bloc as well as the repository, and its callbacks keep it
    // apart from the sheets: a task is opened by id, a day by handing over its entries.
    auto* page = new MyTaskCalendar(
        {.repository = &scope.get<TaskRepository>(),
         .cache = scope.findOrBuild<TaskCalendarCacheBloc>(),
         .app = scope.findOrBuild<core::AppBloc>(),
         .openTask = [](QWidget* at, qint64 id) { openTaskInformationById(at, id); },
         .openDay =
             [](QWidget* at, QDate date, std::vector<TaskCalendar> day) {
                 // Goes through MyDashboardBottomSheet and not straight to openTaskDaySheet(); the
                 // day's entries are moved along, as the callback owns them.
                 MyDashboardBottomSheet::showTaskCalendarList(at, user_interface::Scale::current(),
                                                              std::move(day), date);
             },
         .permissions =
             [auth] { return auth ? auth::checkerOf(auth->state()) : auth::PermissionsChecker{}; },
         .showCreating = [](QWidget* at) { MyDashboardBottomSheet::showTaskCreating(at); }},
        nav);
    // The page is built with the navigator as parent, then handed to the transition that shows it.
    nav->push(
        new user_interface::PageTransition(page, user_interface::PageTransitionType::slideToLeft));
}

}  // namespace dashboard
