/*
 * Opens the dashboard's sheets as modal routes. open() puts a screen made by a callback into the
 * chosen frame and pushes it, and openBeside() adapts a builder that wants the opening widget to
 * that callback. The show methods take one of three paths: some forward to the SheetOpener found
 * from the context and do nothing when there is none, others call the dashboard function of the
 * same name, and the order notes are built here through open().
 */
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"

#include <QPointer>

#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/openers/openers.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/widgets/customer/customer_text_list.h"
#include "dashboard/presentation/widgets/order/order_notes.h"
#include "dashboard/utils/home_rules.h"
#include "foundation/nav/modal_route.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/style/palette.h"
#include "user_interface/utils/color.h"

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
    // Dragging by the route and filling the area exclude each other: open() asks for fill only
    // when the panel is a MyDraggableScrollableSheet, and the bottom-placed cards are dragged by
    // the route instead.
    o.draggable = !fill;
    o.placement = fill ? PanelPlacement::fill : PanelPlacement::bottom;
    return o;
}

// The result is a SheetCard behind a QWidget pointer; open() relies on that when it casts back to
// set the colour, so another card type here would break that cast.
QWidget* whiteCard(QWidget* screen, double radius, QMargins padding, QWidget* parent) {
    auto* card = new SheetCard(screen, radius, padding, parent);
    card->setObjectName(QStringLiteral("DashboardSheetCard"));
    return card;
}

}  // namespace

foundation::ModalRoute* MyDashboardBottomSheet::open(QWidget* context, Frame frame, bool measuring,
                                                     Screen screen, const QString& name) {
    // The scale is read once, at opening; the radius derived from it is passed on as a plain
    // number.
    const user_interface::Scale s = user_interface::Scale::current();
    QWidget* panel = nullptr;
    bool fill = false;
    switch (frame) {
        case Frame::draggable:
        case Frame::whiteCard:
        case Frame::material: {
            // The draggable frame gets radius 0, which is never used, because its builder returns
            // the body without a card.
            const double radius =
                frame == Frame::whiteCard ? s.sy(40) : (frame == Frame::material ? s.sy(10) : 0);
            const bool card = frame != Frame::draggable;
            const bool grey = frame == Frame::material;
            // The sheet calls this builder itself, with its own parent and controlled flag, so all
            // it needs is captured by value and nothing refers back to the locals of open(). The
            // builder's third argument is ignored.
            panel = new MyDraggableScrollableSheet(
                [screen, radius, card, grey](QWidget* parent, bool controlled,
                                             std::function<void()>) -> QWidget* {
                    // An empty callback gives a blank widget, so the frame still has a body to
                    // hold.
                    QWidget* body = screen ? screen(parent, controlled) : new QWidget(parent);
                    if (!card) return body;
                    auto* sheetCard = whiteCard(body, radius, QMargins(), parent);
                    // The task information lies on a grey card.
                    if (grey)
                        static_cast<SheetCard*>(sheetCard)->setColour(
                            QColor::fromRgba(user_interface::colors::shimmerBase));
                    return sheetCard;
                },
                MyDraggableScrollableSheetSize::large, measuring);
            fill = true;
            break;
        }
        // Unlike the frames above, the screen is built at once, with no parent and with controlled
        // set to true, and measuring plays no part. The radius of 10 and the vertical padding of 8
        // are not scaled.
        case Frame::plainCard:
            panel = whiteCard(screen ? screen(nullptr, true) : new QWidget, 10,
                              QMargins(0, 8, 0, 8), nullptr);
            break;
        case Frame::productPicker: {
            panel = whiteCard(screen ? screen(nullptr, true) : new QWidget, s.sy(40), QMargins(),
                              nullptr);
            // The height limit comes from the window the context stands in, taken at opening;
            // without a context the rule is given a height of 0. The conversion to int drops any
            // fraction of a pixel.
            const QWidget* window = context ? context->window() : nullptr;
            const double height = window ? window->height() : 0;
            panel->setMaximumHeight(int(rules::productPickerMaxHeight(height, 0, 0, 0)));
            break;
        }
    }
    // The same name marks the panel as a widget and the route in the navigation, so code that
    // looks up either one depends on it.
    panel->setObjectName(name);
    return user_interface::pushModal(context, false, panel, common(fill),
                                     {name, foundation::RouteKind::sheet});
}

foundation::ModalRoute* MyDashboardBottomSheet::openBeside(QWidget* context, Frame frame,
                                                           bool measuring,
                                                           std::function<QWidget*(QWidget*)> build,
                                                           const QString& name) {
    // The builder may run after the opening widget is gone, so it is held by a QPointer; a raw
    // pointer could dangle.
    QPointer<QWidget> opener(context);
    return open(
        context, frame, measuring,
        [build, opener](QWidget* parent, bool) -> QWidget* {
            // The builder receives the opening widget and not the sheet's parent, which is only
            // the fallback. In the frames built at once that parent is null, so there a null
            // context reaches the builder as null.
            return build(opener ? opener.data() : parent);
        },
        name);
}

// The feature screens come through the opener the module's wiring provides.
void MyDashboardBottomSheet::showTaskCreating(QWidget* context, std::optional<core::Ticket> ticket,
                                              std::optional<qint64> userId) {
    // Without an opener nothing is shown and the caller is not told. The same holds for the other
    // methods here that go through openerOf.
    if (auto* opener = openerOf<SheetOpener>(context))
        opener->showTaskCreating(context, std::move(ticket), userId);
}
void MyDashboardBottomSheet::showTicketCreating(QWidget* context,
                                                std::function<void(const core::Ticket&)> onCreated,
                                                std::optional<qint64> userId,
                                                std::optional<core::ProcessUnit> processUnit) {
    // When no opener is found, onCreated is dropped without being called, so callers can't count
    // on it to learn that the sheet has ended.
    if (auto* opener = openerOf<SheetOpener>(context))
        opener->showTicketCreating(context, std::move(onCreated), userId, std::move(processUnit));
}
void MyDashboardBottomSheet::showCustomerList(QWidget* context) {
    dashboard::showCustomerList(context, {});
}
void MyDashboardBottomSheet::showCustomerCreating(QWidget* context) {
    // The namespace qualifier is needed: inside this member the bare name would find the member
    // itself and call it without end.
    dashboard::showCustomerCreating(context);
}
void MyDashboardBottomSheet::showBookingCreating(QWidget* context) {
    if (auto* opener = openerOf<SheetOpener>(context)) opener->showBookingCreating(context);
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
    if (auto* opener = openerOf<SheetOpener>(context)) opener->showOrderCreating(context);
}
void MyDashboardBottomSheet::showProductPicker(QWidget* context,
                                               std::function<void(const Cart&)> onAdded,
                                               const Product& product,
                                               const user_interface::Scale& scale, bool addToCart) {
    dashboard::showProductPicker(context, std::move(onAdded), product, scale, addToCart);
}
// The scale parameter is unnamed and unused; the opener gets only the context, the tasks and the
// day.
void MyDashboardBottomSheet::showTaskCalendarList(QWidget* context, const user_interface::Scale&,
                                                  std::vector<TaskCalendar> tasks,
                                                  const QDate& date) {
    if (auto* opener = openerOf<SheetOpener>(context))
        opener->showTaskCalendarList(context, std::move(tasks), date);
}
void MyDashboardBottomSheet::showTicketList(QWidget* context,
                                            std::function<void(const core::Ticket&)> onChosen) {
    if (auto* opener = openerOf<SheetOpener>(context))
        opener->showTicketList(context, std::move(onChosen));
}
void MyDashboardBottomSheet::showTaskUpdating(QWidget* context, const core::Task& task) {
    if (auto* opener = openerOf<SheetOpener>(context)) opener->showTaskUpdating(context, task);
}
void MyDashboardBottomSheet::showTicketUpdating(QWidget* context, const core::Ticket& ticket) {
    if (auto* opener = openerOf<SheetOpener>(context)) opener->showTicketUpdating(context, ticket);
}
void MyDashboardBottomSheet::showTaskList(QWidget* context, TaskListOptions options) {
    if (auto* opener = openerOf<SheetOpener>(context))
        opener->showTaskList(context, std::move(options));
}
void MyDashboardBottomSheet::showDashboardFilter(
    QWidget* context, const QVariantMap& current,
    std::function<void(const QVariantMap&)> onApplied) {
    // The current map is passed by reference down to the opener, while the callback is moved, so
    // it is empty in this method after the call.
    if (auto* opener = openerOf<SheetOpener>(context))
        opener->showDashboardFilter(context, current, std::move(onApplied));
}
void MyDashboardBottomSheet::showCustomerNotes(QWidget* context,
                                               std::vector<core::NoteSummary> notes) {
    // The list is taken by value and moved on, so a caller that passes a temporary pays for no
    // copy of the notes.
    dashboard::showCustomerNotes(context, std::move(notes));
}
void MyDashboardBottomSheet::showCustomerHistory(QWidget* context, std::vector<QString> lines) {
    dashboard::showCustomerHistory(context, std::move(lines));
}
void MyDashboardBottomSheet::showOrderNotes(QWidget* context, const std::vector<NoteHistory>& notes,
                                            const user_interface::Scale&) {
    // The notes are copied into the builder, since the caller's vector is only a reference and
    // need not outlive this call. The scale argument is ignored because open() reads the current
    // scale itself, and the white card frame places the notes inside the draggable sheet, with
    // measuring switched on.
    open(
        context, Frame::whiteCard, true,
        [notes](QWidget* parent, bool) -> QWidget* { return makeOrderNotes(notes, parent); },
        QStringLiteral("OrderNotesSheet"));
}
void MyDashboardBottomSheet::showTaskInformation(QWidget* context, const user_interface::Scale&,
                                                 const core::Task& task) {
    // Only the context and the task go on to the opener; the scale is dropped here as well.
    if (auto* opener = openerOf<SheetOpener>(context)) opener->showTaskInformation(context, task);
}

}  // namespace dashboard
