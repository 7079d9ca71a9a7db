#pragma once

#include <QString>

#include "core/data/customers/customer.h"
#include "dashboard/presentation/openers/sheet_opener.h"
#include "user_interface/utils/relative_builder.h"

class QWidget;

namespace foundation {
class ModalRoute;
}

namespace dashboard {

// Records of features still to land, named here so that their openers stand.
struct Product;
struct Cart;
struct NoteHistory;

// The dashboard's one opener of feature screens in bottom sheets. Every opener opens its
// sheet over `context` and returns at once; results come back through the callbacks the
// caller passes, which the opened screen calls. All share one set of modal settings and
// one of four frames:
//   draggable (D): the kit's draggable sheet, at most 80 % of the window, measuring its
//                  first layout or keeping the large size; it holds the screen itself
//                  (which draws its own ground) or a card the opener decorates;
//   whiteCard (W): D holding a white card with top corners of sy(40);
//   plainCard (P): a white card with top corners of 10 (not scaled), 8 above and below;
//   productPicker (K): a white card with top corners of sy(40) as tall as its content
//                  up to productPickerMaxHeight, lifted by the keyboard;
// and the material-style sheet of the task information (D, measuring, holding a grey
// card with top corners of sy(10)).
// The feature screens come through the SheetOpener the scope above `context` provides
// (without one nothing opens); an opener whose screen is not in this version yet says so
// in a toast.
class MyDashboardBottomSheet {
  public:
    enum class Frame { draggable, whiteCard, plainCard, productPicker, material };
    // Builds the opened screen under `parent`; `scrollControlled` is false on the first,
    // measuring layout of a draggable frame (the screen then lays out its full height).
    using Screen = std::function<QWidget*(QWidget* parent, bool scrollControlled)>;

    // Opens `screen` in `frame`; `measuring` is the draggable frames' measuring flag.
    static foundation::ModalRoute* open(QWidget* context, Frame frame, bool measuring,
                                        Screen screen, const QString& name);
    // The same, for a screen made beside the opener (`build` gets `context`, or the sheet
    // once the opener is gone), so that it finds the opener's holders; the sheet then
    // takes it.
    static foundation::ModalRoute* openBeside(QWidget* context, Frame frame, bool measuring,
                                              std::function<QWidget*(QWidget* opener)> build,
                                              const QString& name);

    using TaskListOptions = dashboard::TaskListOptions;

    static void showTaskCreating(QWidget* context, std::optional<core::Ticket> ticket = {},
                                 std::optional<qint64> userId = {});
    static void showTicketCreating(QWidget* context,
                                   std::function<void(const core::Ticket&)> onCreated = {},
                                   std::optional<qint64> userId = {},
                                   std::optional<core::ProcessUnit> processUnit = {});
    static void showCustomerList(QWidget* context);
    static void showCustomerCreating(QWidget* context);
    static void showBookingCreating(QWidget* context);
    // The catalogue, the saved carts and the picker (see
    // dashboard/presentation/openers/product_sheets.h).
    static void showProductList(QWidget* context, std::function<void(const Cart&)> onProductChosen);
    static void showCartList(
        const std::vector<qint64>& usedProductIds, QWidget* context,
        std::function<void(const std::vector<Cart>&, const std::vector<qint64>&)> onCartsChosen);
    static void showOrderCreating(QWidget* context);
    static void showProductPicker(QWidget* context, std::function<void(const Cart&)> onAdded,
                                  const Product& product, const user_interface::Scale& scale,
                                  bool addToCart = true);
    static void showTaskCalendarList(QWidget* context, const user_interface::Scale& scale,
                                     std::vector<TaskCalendar> tasks, const QDate& date);
    static void showTicketList(QWidget* context, std::function<void(const core::Ticket&)> onChosen);
    static void showTaskUpdating(QWidget* context, const core::Task& task);
    static void showTicketUpdating(QWidget* context, const core::Ticket& ticket);
    static void showTaskList(QWidget* context, TaskListOptions options);
    static void showDashboardFilter(QWidget* context, const QVariantMap& current,
                                    std::function<void(const QVariantMap&)> onApplied);
    static void showCustomerNotes(QWidget* context, std::vector<core::NoteSummary> notes);
    static void showCustomerHistory(QWidget* context, std::vector<QString> lines);
    static void showOrderNotes(QWidget* context, const std::vector<NoteHistory>& notes,
                               const user_interface::Scale& scale);
    static void showTaskInformation(QWidget* context, const user_interface::Scale& scale,
                                    const core::Task& task);
};

}  // namespace dashboard
