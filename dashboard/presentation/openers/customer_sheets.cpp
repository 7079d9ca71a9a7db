/*
 * Lets widgets open the customer sheets and pages without knowing who builds them. The sheet
 * functions look up an opener from the context and hand the call on; without one nothing opens.
 * Permissions are read through the scope found around the context.
 */
#include "dashboard/presentation/openers/customer_sheets.h"

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "dashboard/presentation/openers/openers.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/page_transition.h"

namespace dashboard {

// A null context, no scope or no bloc each end in a default-built checker, so callers need no null
// check.
auth::PermissionsChecker permissionsOf(const QWidget* context) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    auto* bloc = scope ? scope->findOrBuild<auth::AuthenticationBloc>() : nullptr;
    return bloc ? auth::checkerOf(bloc->state()) : auth::PermissionsChecker{};
}

// Takes over `page`, which must not be null: with no navigator it is deleted once control returns
// to the event loop, otherwise it goes into the pushed route. Callers should not delete it
// themselves.
void pushCustomerPage(QWidget* context, QWidget* page, const QString& name) {
    auto* nav = foundation::Navigator::of(context);
    if (!nav) {
        page->deleteLater();
        return;
    }
    nav->push(new user_interface::PageTransition(
        page, user_interface::PageTransitionType::slideToLeft, foundation::RouteSettings{name}));
}

// Null means that no opener was found, or that the opener itself returned null; in the first case
// `onSelected` is dropped uncalled. Check the route before using it.
foundation::ModalRoute* showCustomerList(QWidget* context,
                                         std::function<void(const core::Customer&)> onSelected) {
    auto* opener = openerOf<CustomerSheetOpener>(context);
    return opener ? opener->showCustomerList(context, std::move(onSelected)) : nullptr;
}

foundation::ModalRoute* showCustomerCreating(
    QWidget* context, std::function<void(const core::Customer&)> onCustomerCreated) {
    auto* opener = openerOf<CustomerSheetOpener>(context);
    return opener ? opener->showCustomerCreating(context, std::move(onCustomerCreated)) : nullptr;
}

foundation::ModalRoute* showCustomerNotes(QWidget* context, std::vector<core::NoteSummary> notes) {
    auto* opener = openerOf<CustomerSheetOpener>(context);
    return opener ? opener->showCustomerNotes(context, std::move(notes)) : nullptr;
}

foundation::ModalRoute* showCustomerHistory(QWidget* context, std::vector<QString> lines) {
    auto* opener = openerOf<CustomerSheetOpener>(context);
    return opener ? opener->showCustomerHistory(context, std::move(lines)) : nullptr;
}

void openCustomerDetailScreen(QWidget* context, qint64 idCustomer, const QString& name) {
    if (auto* opener = openerOf<CustomerSheetOpener>(context))
        opener->openCustomerDetail(context, idCustomer, name);
}

}  // namespace dashboard
