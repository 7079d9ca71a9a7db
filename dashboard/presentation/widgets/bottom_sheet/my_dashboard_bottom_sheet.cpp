#include "dashboard/utils/bottom_sheet/my_dashboard_bottom_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

#include "dashboard/booking_screens.h"
#include "dashboard/presentation/screens/order/order_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail_tabs.h"
#include "dashboard/presentation/widgets/order/order_notes.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/task_screens.h"
#include "dashboard/ticket_screens.h"
#include "dashboard/utils/customer_sheets.h"
#include "dashboard/utils/home_rules.h"
#include "dashboard/utils/product_sheets.h"
#include "foundation/nav/modal_route.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/style/palette.h"

namespace dashboard {

namespace {

using foundation::ModalOptions;
using foundation::PanelPlacement;
using user_interface::MyDraggableScrollableSheet;
using user_interface::MyDraggableScrollableSheetSize;
using user_interface::SheetCard;

// Transparent, scroll-controlled, in the safe area, on a barrier of black at 20 %; a tap
// on the barrier or a drag down closes it.
ModalOptions common(bool fill) {
    ModalOptions o;
    o.barrierColor = QColor::fromRgba(user_interface::colors::black51);
    o.barrierDismissible = true;
    o.draggable = !fill;
    o.placement = fill ? PanelPlacement::fill : PanelPlacement::bottom;
    return o;
}

QWidget* whiteCard(QWidget* screen, double radius, QMargins padding, QWidget* parent) {
    auto* card = new SheetCard(screen, radius, padding, parent);
    card->setObjectName(QStringLiteral("DashboardSheetCard"));
    return card;
}

}  // namespace

foundation::ModalRoute* MyDashboardBottomSheet::open(QWidget* context, Frame frame, bool measuring,
                                                     Screen screen, const QString& name) {
    const user_interface::Scale s = user_interface::Scale::current();
    QWidget* panel = nullptr;
    bool fill = false;
    switch (frame) {
        case Frame::draggable:
        case Frame::whiteCard:
        case Frame::material: {
            const double radius =
                frame == Frame::whiteCard ? s.sy(40) : (frame == Frame::material ? s.sy(10) : 0);
            const bool card = frame != Frame::draggable;
            panel = new MyDraggableScrollableSheet(
                [screen, radius, card](QWidget* parent, bool controlled,
                                       std::function<void()>) -> QWidget* {
                    QWidget* body = screen ? screen(parent, controlled) : new QWidget(parent);
                    return card ? whiteCard(body, radius, QMargins(), parent) : body;
                },
                MyDraggableScrollableSheetSize::large, measuring);
            fill = true;
            break;
        }
        case Frame::plainCard:
            panel = whiteCard(screen ? screen(nullptr, true) : new QWidget, 10,
                              QMargins(0, 8, 0, 8), nullptr);
            break;
        case Frame::productPicker: {
            panel = whiteCard(screen ? screen(nullptr, true) : new QWidget, s.sy(40), QMargins(),
                              nullptr);
            const QWidget* window = context ? context->window() : nullptr;
            const double height = window ? window->height() : 0;
            panel->setMaximumHeight(int(rules::productPickerMaxHeight(height, 0, 0, 0)));
            break;
        }
    }
    panel->setObjectName(name);
    return user_interface::pushModal(context, false, panel, common(fill),
                                     {name, foundation::RouteKind::sheet});
}

// The screens below arrive with their features; each opener then builds its screen in
// its frame through open().
void MyDashboardBottomSheet::showTaskCreating(QWidget* context, std::optional<core::Ticket> ticket,
                                              std::optional<qint64> userId) {
    openTaskCreatingSheet(context, std::move(ticket), userId);
}
void MyDashboardBottomSheet::showTicketCreating(QWidget* context,
                                                std::function<void(const core::Ticket&)> onCreated,
                                                std::optional<qint64> userId,
                                                std::optional<core::ProcessUnit> processUnit) {
    auto deps = ticketCreatingDeps(context);
    open(
        context, Frame::draggable, false,
        [deps, onCreated, userId, processUnit](QWidget* parent, bool) -> QWidget* {
            return new TicketCreating(deps,
                                      {.isBottomSheet = true,
                                       .onCreated = onCreated,
                                       .userId = userId,
                                       .processUnit = processUnit},
                                      parent);
        },
        QStringLiteral("TicketCreatingSheet"));
}
void MyDashboardBottomSheet::showCustomerList(QWidget* context) {
    dashboard::showCustomerList(context, {});
}
void MyDashboardBottomSheet::showCustomerCreating(QWidget* context) {
    dashboard::showCustomerCreating(context);
}
void MyDashboardBottomSheet::showBookingCreating(QWidget* context) {
    openBookingCreatingSheet(context);
}
void MyDashboardBottomSheet::showProductList(QWidget* context,
                                             std::function<void(const Cart&)> onProductChosen) {
    dashboard::showProductList(context, std::move(onProductChosen));
}
void MyDashboardBottomSheet::showCartList(
    const std::vector<qint64>& usedProductIds, QWidget* context,
    std::function<void(const std::vector<Cart>&, const std::vector<qint64>&)> onCartsChosen) {
    dashboard::showCartList(usedProductIds, context, std::move(onCartsChosen));
}
void MyDashboardBottomSheet::showOrderCreating(QWidget* context) {
    open(
        context, Frame::draggable, false,
        [context](QWidget* parent, bool) -> QWidget* {
            // Made beside the opener, so it finds the opener's holders; the box then
            // takes it into the sheet.
            auto* form = new OrderCreating({.asSheet = true}, context);
            auto* box = new QWidget(parent);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(form);
            return box;
        },
        QStringLiteral("OrderCreatingSheet"));
}
void MyDashboardBottomSheet::showProductPicker(QWidget* context,
                                               std::function<void(const Cart&)> onAdded,
                                               const Product& product,
                                               const user_interface::Scale& scale, bool addToCart) {
    dashboard::showProductPicker(context, std::move(onAdded), product, scale, addToCart);
}
void MyDashboardBottomSheet::showTaskCalendarList(QWidget* context, const user_interface::Scale&,
                                                  std::vector<TaskCalendar> tasks,
                                                  const QDate& date) {
    openTaskDaySheet(context, std::move(tasks), date);
}
void MyDashboardBottomSheet::showTicketList(QWidget* context,
                                            std::function<void(const core::Ticket&)> onChosen) {
    QPointer<QWidget> at = context;
    open(
        context, Frame::draggable, false,
        [at, onChosen](QWidget* parent, bool) -> QWidget* {
            return at ? makeTicketPicker(at, onChosen, parent) : new QWidget(parent);
        },
        QStringLiteral("TicketListSheet"));
}
void MyDashboardBottomSheet::showTaskUpdating(QWidget* context, const core::Task& task) {
    openTaskUpdatingSheet(context, task);
}
void MyDashboardBottomSheet::showTicketUpdating(QWidget* context, const core::Ticket& ticket) {
    auto deps = ticketUpdatingDeps(context);
    open(
        context, Frame::plainCard, false,
        [deps, ticket](QWidget* parent, bool) -> QWidget* {
            return new TicketUpdating(deps, {.ticket = ticket}, parent);
        },
        QStringLiteral("TicketUpdatingSheet"));
}
void MyDashboardBottomSheet::showTaskList(QWidget* context, TaskListOptions options) {
    Tasks::Params params{.ticket = options.ticket,
                         .showCreatingButton = options.showCreatingButton};
    if (options.tasks) params.tasks.assign(options.tasks->begin(), options.tasks->end());
    if (options.onUpdateSuccess)
        params.onUpdateSuccess = [done = options.onUpdateSuccess](const core::Task&) { done(); };
    params.onPicked = std::move(options.onPicked);
    openTaskListSheet(context, std::move(params));
}
void MyDashboardBottomSheet::showDashboardFilter(
    QWidget* context, const QVariantMap& current,
    std::function<void(const QVariantMap&)> onApplied) {
    openTaskFilterSheet(context, current, std::move(onApplied));
}
void MyDashboardBottomSheet::showCustomerNotes(QWidget* context) {
    DashboardScreens::notAvailable(context);
}
void MyDashboardBottomSheet::showCustomerHistory(QWidget* context) {
    DashboardScreens::notAvailable(context);
}
void MyDashboardBottomSheet::showOrderNotes(QWidget* context, const std::vector<NoteHistory>& notes,
                                            const user_interface::Scale&) {
    open(
        context, Frame::whiteCard, true,
        [notes](QWidget* parent, bool) -> QWidget* { return makeOrderNotes(notes, parent); },
        QStringLiteral("OrderNotesSheet"));
}
void MyDashboardBottomSheet::showTaskInformation(QWidget* context, const user_interface::Scale&,
                                                 const core::Task& task) {
    openTaskInformationSheet(context, task);
}

}  // namespace dashboard
