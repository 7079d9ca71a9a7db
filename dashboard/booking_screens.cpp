#include "dashboard/booking_screens.h"

#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <memory>

#include "core/base/core_controller.h"
#include "dashboard/presentation/blocs/booking/booking_bloc.h"
#include "dashboard/presentation/blocs/booking_items/booking_items_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_binding.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/booking/booking_creating.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/cards/booking/booking_card_delegate.h"
#include "dashboard/presentation/widgets/cards/shimmer/card_shimmers.h"
#include "dashboard/presentation/widgets/selectors/tables_selector.h"
#include "dashboard/utils/customer_call.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/utils/color.h"

namespace dashboard {

namespace {

using Where = std::shared_ptr<QPointer<QWidget>>;
const user_interface::DashboardStrings& strings(const Where& where) {
    return ModuleLocalization::of(where ? where->data() : nullptr);
}

// The add button's distance from the list's bottom right corner.
constexpr int kAddMargin = 24;

// Taps on the rows of `list`, and the add button kept at the bottom right.
class BookingListTaps : public QObject {
  public:
    BookingListTaps(QListView* list, BookingCardDelegate* delegate, QWidget* addButton)
        : QObject(list), _list(list), _delegate(delegate), _add(addButton) {
        list->viewport()->installEventFilter(this);
        if (_add) list->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize && watched == _list && _add)
            _add->move(_list->width() - _add->width() - kAddMargin,
                       _list->height() - _add->height() - kAddMargin);
        if (e->type() != QEvent::MouseButtonRelease || watched != _list->viewport())
            return QObject::eventFilter(watched, e);
        const auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex index = _list->indexAt(m->position().toPoint());
        const auto* model =
            dynamic_cast<const user_interface::PagedListModel<Booking>*>(index.model());
        if (m->button() != Qt::LeftButton || !model || index.row() >= model->size())
            return QObject::eventFilter(watched, e);
        const Booking& b = model->at(index.row());
        switch (_delegate->areaAt(b, _list->visualRect(index), m->position().toPoint())) {
            case BookingCardArea::phone:
                callCustomer(_list, b.customerPhone, b.customerName,
                             CallTargetRecord::nameAndNumber);
                break;
            case BookingCardArea::creator:
                if (auto* c = foundation::Locator::instance().tryGet<core::CoreController>())
                    c->onViewUserDetail(_list, b.createdBy.avatar, b.createdBy.fullName,
                                        b.createdBy.id, b.createdBy.username);
                break;
            case BookingCardArea::none:
                break;
        }
        return QObject::eventFilter(watched, e);
    }

  private:
    QListView* _list;
    BookingCardDelegate* _delegate;
    QPointer<QWidget> _add;
};

}  // namespace

DashboardListScreen* makeBookingList(DashboardListBloc<BookingListSpec>* bloc, bool canCreate,
                                     QWidget* parent) {
    const Where where = std::make_shared<QPointer<QWidget>>();
    auto* delegate = new BookingCardDelegate(
        user_interface::Scale::current(),
        [where]() -> const user_interface::DashboardStrings& { return strings(where); });
    auto* screen = makeDashboardListScreen<BookingListSpec>(
        bloc,
        {.title = [where] { return strings(where).reservation; },
         .emptyMessage =
             [where](bool withKeyword) {
                 return withKeyword ? strings(where).checkAgainOrCreateReservation
                                    : strings(where).pleaseCreateANewReservation;
             },
         .placeholder = [](QWidget* parent) { return new BookingShimmer(parent); }},
        delegate, parent);
    *where = screen;
    screen->setObjectName(QStringLiteral("BookingList"));
    QListView* list = screen->list();
    list->setUniformItemSizes(false);  // a note makes a card taller
    QWidget* add = nullptr;
    if (canCreate) {
        QPointer<DashboardListScreen> self(screen);
        add = new user_interface::MyIconButton(
            {.icon = user_interface::glyphs::plus,
             .color = QColor(Qt::white),
             .backgroundColor = QColor::fromRgba(user_interface::colors::brand),
             .onTap =
                 [self] {
                     if (self) MyDashboardBottomSheet::showBookingCreating(self);
                 }},
            list);
        add->setObjectName(QStringLiteral("BookingAdd"));
        add->raise();
        // The last card scrolls clear above the button (its margin and as much again).
        screen->setEndSpace(add->sizeHint().height() + 2 * kAddMargin);
    }
    new BookingListTaps(list, delegate, add);
    return screen;
}

void openBookingList(QWidget* context) {
    auto* bloc = foundation::Scope::of(context).findOrBuild<BookingBloc>();
    if (!bloc) return;
    pushCustomerPage(context, makeBookingList(bloc, permissionsOf(context).createBooking, nullptr),
                     QStringLiteral("BookingList"));
}

BookingCreating* makeBookingCreating(QWidget* context, std::function<void()> close,
                                     QWidget* parent) {
    auto& scope = foundation::Scope::of(context);
    BookingCreating::Deps deps;
    deps.bookings = scope.findOrBuild<BookingBloc>();
    deps.items = scope.findOrBuild<BookingItemsBloc>();
    deps.close = std::move(close);
    return new BookingCreating(std::move(deps), parent);
}

void openBookingCreatingSheet(QWidget* context) {
    QPointer<QWidget> at(context);
    MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::draggable, true,
        [at](QWidget* parent, bool) -> QWidget* {
            auto holder = std::make_shared<QPointer<QWidget>>();
            auto* form = makeBookingCreating(
                at ? at.data() : parent,
                [holder] {
                    if (*holder) foundation::Navigator::closeRouteOf(*holder);
                },
                parent);
            *holder = form;
            return form;
        },
        QStringLiteral("BookingCreating"));
}

}  // namespace dashboard
