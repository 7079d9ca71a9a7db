/*
 * Opens the customer feature's sheets and its detail page on behalf of screens that know only the
 * opener interface. The four sheets go through one helper, which takes a frame style, a measure
 * flag and a function that builds the content under the parent it is given. The detail page is a
 * widget made at once and pushed as a page. The sheet calls return the route they opened, while
 * the page call returns nothing.
 */
#include "dashboard/customer_screens.h"

#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail_tabs.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"

namespace dashboard {

namespace {

using Frame = MyDashboardBottomSheet::Frame;

// A dashboard sheet whose content is made beside the opener.
foundation::ModalRoute* openSheet(QWidget* context, Frame frame, bool measure,
                                  std::function<QWidget*(QWidget*)> build, const QString& name) {
    return MyDashboardBottomSheet::openBeside(context, frame, measure, std::move(build), name);
}

}  // namespace

foundation::ModalRoute* CustomerScreens::showCustomerList(
    QWidget* context, std::function<void(const core::Customer&)> onSelected) {
    // The list is the one sheet here that passes false for measure; the other three pass true.
    return openSheet(
        context, Frame::draggable, false,
        [onSelected](QWidget* parent) -> QWidget* {
            // The callback is captured by copy, so the builder does not depend on this call's
            // arguments still being alive.
            return new CustomerList({.isBottomSheet = true, .onSelected = onSelected}, parent);
        },
        QStringLiteral("CustomerListSheet"));
}

foundation::ModalRoute* CustomerScreens::showCustomerCreating(
    QWidget* context, std::function<void(const core::Customer&)> onCustomerCreated) {
    return openSheet(
        context, Frame::draggable, true,
        [onCustomerCreated](QWidget* parent) -> QWidget* {
            // The sheet flag is set here because the same form class can be told whether it stands
            // in a sheet.
            return new CustomerCreating(
                {.isBottomSheet = true, .onCustomerCreated = onCustomerCreated}, parent);
        },
        QStringLiteral("CustomerCreatingSheet"));
}

foundation::ModalRoute* CustomerScreens::showCustomerNotes(QWidget* context,
                                                           std::vector<core::NoteSummary> notes) {
    // The notes are captured by value, so later changes to the caller's vector do not show in the
    // sheet. History lines are handled the same way.
    return openSheet(
        context, Frame::whiteCard, true,
        [notes](QWidget* parent) -> QWidget* { return makeCustomerNotes(notes, parent); },
        QStringLiteral("CustomerNotesSheet"));
}

foundation::ModalRoute* CustomerScreens::showCustomerHistory(QWidget* context,
                                                             std::vector<QString> lines) {
    return openSheet(
        context, Frame::whiteCard, true,
        [lines](QWidget* parent) -> QWidget* { return makeCustomerHistory(lines, parent); },
        QStringLiteral("CustomerHistorySheet"));
}

void CustomerScreens::openCustomerDetail(QWidget* context, qint64 idCustomer, const QString& name) {
    // Checked before the page is allocated, so a null context creates nothing.
    if (!context) return;
    // The opener is the page's parent from the start, which lets the page find the holders around
    // it. The last field, an optional, is left unset.
    pushCustomerPage(context, new CustomerDetail({idCustomer, name, std::nullopt}, context),
                     QStringLiteral("CustomerDetail"));
}

}  // namespace dashboard
