#include "dashboard/customer_screens.h"

#include <QPointer>

#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail_tabs.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {
using foundation::ModalOptions;
using foundation::PanelPlacement;

// The large draggable sheet of the dashboard: its own gestures close it.
foundation::ModalRoute* openSheet(QWidget* context, std::function<QWidget*(QWidget*)> build,
                                  bool measure, const QString& name) {
    const double radius = user_interface::sy(20);
    // The content is made beside the opener, so it finds the opener's holders; the card
    // then takes it into the sheet.
    QPointer<QWidget> opener(context);
    auto* sheet = new user_interface::MyDraggableScrollableSheet(
        [build, radius, opener](QWidget* parent, bool, std::function<void()>) -> QWidget* {
            QWidget* body = build(opener ? opener.data() : parent);
            return new user_interface::SheetCard(body, radius, QMargins(), parent);
        },
        user_interface::MyDraggableScrollableSheetSize::large, measure);
    ModalOptions o;
    o.barrierColor = user_interface::defaultBarrierColor();
    o.draggable = false;
    o.placement = PanelPlacement::fill;
    return user_interface::pushModal(context, false, sheet, o,
                                     {name, foundation::RouteKind::sheet});
}
}  // namespace

foundation::ModalRoute* CustomerScreens::showCustomerList(
    QWidget* context, std::function<void(const core::Customer&)> onSelected) {
    return openSheet(
        context,
        [onSelected](QWidget* parent) -> QWidget* {
            return new CustomerList({.isBottomSheet = true, .onSelected = onSelected}, parent);
        },
        false, QStringLiteral("CustomerListSheet"));
}

foundation::ModalRoute* CustomerScreens::showCustomerCreating(
    QWidget* context, std::function<void(const core::Customer&)> onCustomerCreated) {
    return openSheet(
        context,
        [onCustomerCreated](QWidget* parent) -> QWidget* {
            return new CustomerCreating(
                {.isBottomSheet = true, .onCustomerCreated = onCustomerCreated}, parent);
        },
        true, QStringLiteral("CustomerCreatingSheet"));
}

foundation::ModalRoute* CustomerScreens::showCustomerNotes(QWidget* context,
                                                           std::vector<core::NoteSummary> notes) {
    return openSheet(
        context, [notes](QWidget* parent) -> QWidget* { return makeCustomerNotes(notes, parent); },
        true, QStringLiteral("CustomerNotesSheet"));
}

foundation::ModalRoute* CustomerScreens::showCustomerHistory(QWidget* context,
                                                             std::vector<QString> lines) {
    return openSheet(
        context,
        [lines](QWidget* parent) -> QWidget* { return makeCustomerHistory(lines, parent); }, true,
        QStringLiteral("CustomerHistorySheet"));
}

void CustomerScreens::openCustomerDetail(QWidget* context, qint64 idCustomer, const QString& name) {
    if (!context) return;
    pushCustomerPage(context, new CustomerDetail({idCustomer, name, std::nullopt}, context),
                     QStringLiteral("CustomerDetail"));
}

}  // namespace dashboard
