/*
 * Wires the ticket pages to the holders in the opening widget's scope and puts them on its
 * navigator. The Deps functions gather borrowed pointers and callbacks; the open functions build a
 * page under the context's window and hand it to push(), while the make functions return a widget
 * that the caller still has to place. Opening by id fetches the ticket behind a loader and then
 * joins the path used for a ticket already in hand. Callbacks that may run after a screen has
 * closed hold guarded pointers.
 */
#include "dashboard/ticket_screens.h"

#include <QPointer>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/base/core_controller.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/task_screens.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/dialog.h"
#include "user_interface/utils/page_transition.h"

namespace dashboard {

namespace {

// The returned function reads the authentication state at each call, so a list that keeps it sees
// later changes of rights. Once the bloc is gone, or if none was found, it yields a
// default-constructed checker.
std::function<auth::PermissionsChecker()> rightsOf(QWidget* context) {
    QPointer<auth::AuthenticationBloc> auth =
        foundation::Scope::of(context).findOrBuild<auth::AuthenticationBloc>();
    return [auth]() { return auth ? auth::checkerOf(auth->state()) : auth::PermissionsChecker{}; };
}

void openUser(QWidget* context, const core::User& user) {
    if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
        controller->onViewUserDetail(context, user.avatar, user.fullName, user.id, user.username);
}

// Takes over the page: without a navigator it is deleted at once, so callers must not touch it
// after this call.
void push(QWidget* context, QWidget* page, user_interface::PageTransitionType type) {
    auto* nav = foundation::Navigator::of(context);
    if (!nav) {
        delete page;
        return;
    }
    // The page was built under the context's window; it moves under the navigator before its route
    // is pushed.
    page->setParent(nav);
    nav->push(new user_interface::PageTransition(page, type));
}

void popOf(QWidget* page) {
    if (auto* nav = foundation::Navigator::of(page)) nav->pop();
}

}  // namespace

// The repository, presets and preloads are taken by reference and must be available in the scope,
// while the app and authentication blocs are looked up as pointers. All are borrowed, so the
// scope's holders have to outlive the list.
TicketList::Deps ticketListDeps(QWidget* context) {
    auto& scope = foundation::Scope::of(context);
    TicketList::Deps deps;
    deps.repository = &scope.get<TicketRepository>();
    deps.presets = &scope.get<TicketPresetsBloc>();
    deps.preloads = &scope.get<core::PreloadsBloc>();
    deps.app = scope.findOrBuild<core::AppBloc>();
    deps.permissions = rightsOf(context);
    // The screens a card opens tell the card what changed there.
    deps.actions.openDetail = [](QWidget* at, const core::Ticket& ticket,
                                 TicketCardChanges changes) {
        // The detail page reports a task change with the task, but the card's callback takes no
        // argument, so a small adapter drops it. The callback may be empty, hence the check before
        // the call.
        openTicketDetail(
            at, ticket,
            [done = std::move(changes.onTaskUpdateSuccess)](const core::Task&) {
                if (done) done();
            },
            std::move(changes.onUpdateSuccess));
    };
    // The opener is looked up when the customer is tapped, not when the list is built; with none
    // registered the tap does nothing.
    deps.actions.openCustomer = [](QWidget* at, qint64 id, const QString& name) {
        if (auto* opener = foundation::Locator::instance().tryGet<core::DashboardScreenOpener>())
            opener->openCustomerDetail(at, id, name);
    };
    deps.actions.openUser = openUser;
    deps.actions.showUpdating = [](QWidget* at, const core::Ticket& ticket) {
        MyDashboardBottomSheet::showTicketUpdating(at, ticket);
    };
    deps.actions.showTaskList = [](QWidget* at, const core::Ticket& ticket,
                                   TicketCardChanges changes) {
        MyDashboardBottomSheet::showTaskList(
            at, {.onUpdateSuccess = std::move(changes.onTaskUpdateSuccess),
                 .showCreatingButton = true,
                 .ticket = ticket});
    };
    deps.actions.openTask = [](QWidget* at, const core::Task& task) {
        MyDashboardBottomSheet::showTaskInformation(at, user_interface::Scale::current(), task);
    };
    deps.actions.showTaskUpdating = [](QWidget* at, const core::Task& task) {
        MyDashboardBottomSheet::showTaskUpdating(at, task);
    };
    QPointer<auth::AuthenticationBloc> auth = scope.findOrBuild<auth::AuthenticationBloc>();
    // Asked anew at each call; -1 stands for no authentication bloc.
    deps.myId = [auth] { return auth ? auth::informationOf(auth->state()).id : qint64(-1); };
    return deps;
}

void openTicketList(QWidget* context, std::optional<qint64> presetId) {
    auto* page = new TicketList(ticketListDeps(context), {.isFullPage = true, .presetId = presetId},
                                context->window());
    QPointer<TicketList> self = page;
    // The back button closes the page it sits on: the parameters are set before the
    // page exists, so it reaches the page through a guarded pointer.
    page->setBackAction([self] {
        if (self) popOf(self);
    });
    push(context, page, user_interface::PageTransitionType::slideToLeft);
}

namespace {

// Builds the page without pushing it, because one caller pushes it on top and another puts it in
// place of the creation form. The caller must give it to a navigator.
TicketDetail* makeTicketDetail(QWidget* context, core::Ticket ticket,
                               std::function<void(const core::Task&)> onTaskUpdateSuccess,
                               std::function<void(const core::Ticket&)> onUpdateSuccess) {
    auto& scope = foundation::Scope::of(context);
    auto* authBloc = scope.findOrBuild<auth::AuthenticationBloc>();
    TicketDetail::Deps deps{
        .repository = &scope.get<TicketRepository>(),
        .presets = scope.findOrBuild<TicketPresetsBloc>(),
        .app = scope.findOrBuild<core::AppBloc>(),
        .permissions = rightsOf(context),
        .myId = authBloc ? auth::informationOf(authBloc->state()).id : -1,
        .showUpdating =
            [](QWidget* at, const core::Ticket& t) {
                MyDashboardBottomSheet::showTicketUpdating(at, t);
            },
        .createTicket = [](QWidget* at) { openTicketCreating(at); },
        .createTask = [](QWidget* at, const core::Ticket& t) { openTaskCreatingPage(at, t); },
        .openUser =
            [context = QPointer<QWidget>(context)](const core::User& user) {
                if (context) openUser(context, user);
            }};
    deps.taskTab = [context = QPointer<QWidget>(context)](
                       QWidget* parent, const core::Ticket& t,
                       TicketDetail::Deps::TaskTab tab) -> QWidget* {
        // The page is built before it joins the navigator, under a window that may hold no
        // scope: the holders are those of the screen that opens it.
        QWidget* at = context ? context.data() : parent;
        auto* scope = foundation::Scope::maybeOf(at);
        // A null result means that no task list can be built here: there is no scope around the
        // widget, or the scope has no task repository.
        if (!scope || !scope->findOrBuild<TaskRepository>()) return nullptr;
        // The page's action button stands in for the list's own creation button.
        return makeTaskList(at,
                            {.ticket = t,
                             .showCreatingButton = false,
                             .onUpdateSuccess = std::move(tab.onUpdateSuccess),
                             .onScrolledToEnd = std::move(tab.onScrolledToEnd),
                             .onScrolledAwayFromEnd = std::move(tab.onScrolledAwayFromEnd)},
                            parent);
    };

    auto* page = new TicketDetail(std::move(deps),
                                  {.ticket = std::move(ticket),
                                   .onTaskUpdateSuccess = std::move(onTaskUpdateSuccess),
                                   .onUpdateSuccess = std::move(onUpdateSuccess)},
                                  context->window());
    QPointer<TicketDetail> self = page;
    page->setBackAction([self] {
        if (self) popOf(self);
    });
    return page;
}

}  // namespace

void openTicketDetail(QWidget* context, core::Ticket ticket,
                      std::function<void(const core::Task&)> onTaskUpdateSuccess,
                      std::function<void(const core::Ticket&)> onUpdateSuccess) {
    push(context,
         makeTicketDetail(context, std::move(ticket), std::move(onTaskUpdateSuccess),
                          std::move(onUpdateSuccess)),
         user_interface::PageTransitionType::slideToLeft);
}

// The picker is neither pushed nor given a back action here; it belongs to the parent, and the
// choice is reported through onPicked.
TicketList* makeTicketPicker(QWidget* context, std::function<void(const core::Ticket&)> onPicked,
                             QWidget* parent) {
    return new TicketList(ticketListDeps(context),
                          {.isBottomSheet = true, .onPicked = std::move(onPicked)}, parent);
}

namespace {

// The context is held as a guarded pointer because the screen may close while the request is on
// its way. The app bloc is fetched before the wait, since the scope can no longer be reached
// through a widget that is gone.
QCoro::Task<> fetchAndOpen(QPointer<QWidget> context, qint64 id) {
    auto& repository = foundation::Scope::of(context).get<TicketRepository>();
    QPointer<core::AppBloc> app = foundation::Scope::of(context).findOrBuild<core::AppBloc>();
    QPointer<foundation::ModalRoute> loader = user_interface::MyDialog::showLoaderDialog(context);
    // The loader may already have been dismissed by the time the answer comes, so both the route
    // and its navigator are checked.
    const auto close = [&] {
        if (loader && loader->navigator()) loader->navigator()->removeRoute(loader);
    };
    try {
        core::Ticket ticket = co_await repository.getTicketInfo(id);
        // The loader is closed before the context is checked, so it goes away even when the
        // opening screen has vanished and no detail page follows.
        close();
        if (!context) co_return;
        // No card is waiting for the result here, so a task change is announced through the app
        // bloc, carrying the ticket as it was fetched.
        openTicketDetail(context, ticket, [app, ticket](const core::Task&) {
            if (app) app->add(core::RefreshTicket{ticket});
        });
    } catch (...) {
        // A failed fetch ends here: the loader is removed and no page opens.
        close();
    }
}

}  // namespace

void openTicketDetailById(QWidget* context, qint64 id) {
    if (!context) return;
    foundation::spawn(fetchAndOpen(QPointer<QWidget>(context), id));
}

TicketCreating::Deps ticketCreatingDeps(QWidget* context) {
    auto& scope = foundation::Scope::of(context);
    auto* authBloc = scope.findOrBuild<auth::AuthenticationBloc>();
    TicketCreating::Deps deps;
    deps.repository = &scope.get<TicketRepository>();
    deps.items = scope.findOrBuild<TicketItemsBloc>();
    deps.app = scope.findOrBuild<core::AppBloc>();
    // Rights and the agent's own data are copied as they stand when the form opens; without an
    // authentication bloc both keep their defaults.
    if (authBloc) {
        deps.permissions = auth::checkerOf(authBloc->state());
        deps.me = auth::informationOf(authBloc->state());
    }
    deps.pickCustomer = [](QWidget* at, std::function<void(const core::Customer&)> chosen) {
        // The list does not close itself: the choice closes it.
        auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
        *route = showCustomerList(at, [route, chosen](const core::Customer& customer) {
            if (*route && (*route)->navigator()) (*route)->navigator()->removeRoute(*route);
            chosen(customer);
        });
    };
    deps.createCustomer = [](QWidget* at, std::function<void(const core::Customer&)> created) {
        showCustomerCreating(at, std::move(created));
    };
    deps.showCreated = [](QWidget* form, const core::Ticket& ticket) {
        auto* nav = foundation::Navigator::of(form);
        auto* route = foundation::Navigator::routeOf(form);
        // Checked before the detail page is built, so an early return leaves no unplaced page
        // behind.
        if (!nav || !route) return;
        // The form serves as context for the new page, so this has to run while the form is still
        // there, before its route is replaced or removed.
        auto* detail = makeTicketDetail(form, ticket, {}, {});
        detail->setParent(nav);
        auto* next = new user_interface::PageTransition(
            detail, user_interface::PageTransitionType::slideToLeft);
        // With the form on top, list and form become list and detail. With a sheet above the form,
        // pushReplacement would replace the sheet instead, so the form's own route is removed and
        // the detail goes on top: list, sheet, detail.
        if (nav->currentRoute() == route) {
            nav->pushReplacement(next);
        } else {
            nav->removeRoute(route);
            nav->push(next);
        }
    };
    return deps;
}

void openTicketCreating(QWidget* context, std::optional<core::Customer> customer) {
    auto* page = new TicketCreating(ticketCreatingDeps(context), {.customer = std::move(customer)},
                                    context->window());
    push(context, page, user_interface::PageTransitionType::slideToLeft);
}

TicketUpdating::Deps ticketUpdatingDeps(QWidget* context) {
    auto& scope = foundation::Scope::of(context);
    return {.repository = &scope.get<TicketRepository>(),
            .items = scope.findOrBuild<TicketItemsBloc>(),
            .app = scope.findOrBuild<core::AppBloc>()};
}

void TicketScreens::openTicketCreating(QWidget* context, std::optional<core::Customer> customer) {
    // The qualification matters: a plain call would find this member first and recurse without
    // end.
    dashboard::openTicketCreating(context, std::move(customer));
}

// Default parameters give a list that is neither a full page nor a bottom sheet, for embedding
// under the given parent.
TicketList* TicketScreens::makeTicketList(QWidget* context, QWidget* parent) {
    return new TicketList(ticketListDeps(context), {}, parent);
}

}  // namespace dashboard
