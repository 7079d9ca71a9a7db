#include "dashboard/utils/customer_sheets.h"

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail_tabs.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"
#include "dashboard/utils/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/page_transition.h"

namespace dashboard {

namespace {

using Frame = MyDashboardBottomSheet::Frame;

// A dashboard sheet whose content is made beside the opener.
foundation::ModalRoute* openSheet(QWidget* context, Frame frame, bool measure,
                                  std::function<QWidget*(QWidget*)> build, const QString& name) {
    return MyDashboardBottomSheet::openBeside(context, frame, measure, std::move(build), name);
}

}  // namespace

auth::PermissionsChecker permissionsOf(const QWidget* context) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    auto* bloc = scope ? scope->findOrBuild<auth::AuthenticationBloc>() : nullptr;
    return bloc ? auth::checkerOf(bloc->state()) : auth::PermissionsChecker{};
}

void pushCustomerPage(QWidget* context, QWidget* page, const QString& name) {
    auto* nav = foundation::Navigator::of(context);
    if (!nav) {
        page->deleteLater();
        return;
    }
    nav->push(new user_interface::PageTransition(
        page, user_interface::PageTransitionType::slideToLeft, foundation::RouteSettings{name}));
}

foundation::ModalRoute* showCustomerList(QWidget* context,
                                         std::function<void(const core::Customer&)> onSelected) {
    return openSheet(
        context, Frame::draggable, false,
        [onSelected](QWidget* parent) -> QWidget* {
            return new CustomerList({.isBottomSheet = true, .onSelected = onSelected}, parent);
        },
        QStringLiteral("CustomerListSheet"));
}

foundation::ModalRoute* showCustomerCreating(
    QWidget* context, std::function<void(const core::Customer&)> onCustomerCreated) {
    return openSheet(
        context, Frame::draggable, true,
        [onCustomerCreated](QWidget* parent) -> QWidget* {
            return new CustomerCreating(
                {.isBottomSheet = true, .onCustomerCreated = onCustomerCreated}, parent);
        },
        QStringLiteral("CustomerCreatingSheet"));
}

foundation::ModalRoute* showCustomerNotes(QWidget* context, std::vector<core::NoteSummary> notes) {
    return openSheet(
        context, Frame::whiteCard, true,
        [notes](QWidget* parent) -> QWidget* { return makeCustomerNotes(notes, parent); },
        QStringLiteral("CustomerNotesSheet"));
}

foundation::ModalRoute* showCustomerHistory(QWidget* context, std::vector<QString> lines) {
    return openSheet(
        context, Frame::whiteCard, true,
        [lines](QWidget* parent) -> QWidget* { return makeCustomerHistory(lines, parent); },
        QStringLiteral("CustomerHistorySheet"));
}

void openCustomerDetailScreen(QWidget* context, qint64 idCustomer, const QString& name) {
    if (!context) return;
    pushCustomerPage(context, new CustomerDetail({idCustomer, name, std::nullopt}, context),
                     QStringLiteral("CustomerDetail"));
}

}  // namespace dashboard
