/*
 * Builds the reservation list and the creation form, and opens them as a page or a sheet.
 * makeBookingList joins a bloc, a card delegate and an optional add button into one screen, then
 * attaches BookingListTaps, an event filter that turns taps on parts of a card into actions and
 * moves the button with the scroll position. The button and openBookingCreatingSheet both lead to
 * the creation form. Callbacks that may run later hold QPointers, so a widget destroyed in the
 * meantime reads as null.
 */
#include "dashboard/booking_screens.h"

#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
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
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

using Where = std::shared_ptr<QPointer<QWidget>>;
// The widget is read at call time, so a Where can be handed out before the screen exists. Until it
// is filled, and again once the screen is gone, the lookup is given null.
const user_interface::DashboardStrings& strings(const Where& where) {
    return ModuleLocalization::of(where ? where->data() : nullptr);
}

// Taps on the rows of `list`; the add group fills the page and, as on the order list,
// slides out of the way at the very end of a fully loaded list.
class BookingListTaps : public QObject {
  public:
    // Made a child of the screen, so it is deleted with the screen and the caller keeps no pointer
    // to it.
    BookingListTaps(DashboardListScreen* screen, DashboardListBloc<BookingListSpec>* bloc,
                    BookingCardDelegate* delegate, user_interface::UtilsButton* add)
        : QObject(screen),
          _screen(screen),
          _list(screen->list()),
          _bloc(bloc),
          _delegate(delegate),
          _add(add) {
        // An item view gets its mouse events through its viewport, so a filter on the list itself
        // would miss the taps.
        _list->viewport()->installEventFilter(this);
        if (!_add) return;
        screen->installEventFilter(this);
        auto* bar = _list->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this] { _onScrolled(); });
        // Newly loaded rows can change the range while the value stays the same, so the end state
        // has to be worked out again on this signal too.
        connect(bar, &QScrollBar::rangeChanged, this, [this] { _onScrolled(); });
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The button's widget is given the whole screen by hand on each resize, then raised so
        // that it stays above the list.
        if (e->type() == QEvent::Resize && watched == _screen && _add) {
            _add->setGeometry(_screen->rect());
            _add->raise();
        }
        if (e->type() != QEvent::MouseButtonRelease || watched != _list->viewport())
            return QObject::eventFilter(watched, e);
        const auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex index = _list->indexAt(m->position().toPoint());
        // A release off the rows gives an invalid index whose model is null, and the cast then
        // gives null as well. It also gives null for a model of another type.
        const auto* model =
            dynamic_cast<const user_interface::PagedListModel<Booking>*>(index.model());
        // The row is compared with the model's size before at() is called, so a row past the
        // bookings is never used as an index.
        if (m->button() != Qt::LeftButton || !model || index.row() >= model->size())
            return QObject::eventFilter(watched, e);
        const Booking& b = model->at(index.row());
        // The delegate decides which part of the card was hit from the row's current rectangle, so
        // a change to the card's layout must be matched in areaAt. After the action the event
        // still goes on to the view.
        switch (_delegate->areaAt(b, _list->visualRect(index), m->position().toPoint())) {
            case BookingCardArea::phone:
                callCustomer(_list, b.customerPhone, b.customerName,
                             CallTargetRecord::nameAndNumber);
                break;
            case BookingCardArea::creator:
                // With no CoreController registered, a tap on the creator does nothing.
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
    void _onScrolled() {
        // The bloc is not owned here and may be gone while the list still sends scroll signals.
        if (!_bloc) return;
        const QScrollBar* bar = _list->verticalScrollBar();
        const auto& d = _bloc->listData();
        // When there are search rows, their own end flag decides instead of the full list's.
        const bool done = d.searchRows.empty() ? d.hasReachedMax : d.searchReachedMax;
        // A maximum of 0 means that everything fits the view, so there is no end to scroll to and
        // the button stays put. With a maximum of 300, the end is reached at value 300, and only
        // once loading is done.
        const bool atEnd = done && bar->maximum() > 0 && bar->value() >= bar->maximum();
        // Scroll signals come in quick succession; the button is moved only when the end state
        // changes.
        if (atEnd == _isAtEnd) return;
        _isAtEnd = atEnd;
        _add->setOffset(_isAtEnd ? user_interface::sy(100) + 75 : 0);
    }

    DashboardListScreen* _screen;
    QListView* _list;
    QPointer<DashboardListBloc<BookingListSpec>> _bloc;
    BookingCardDelegate* _delegate;
    QPointer<user_interface::UtilsButton> _add;
    bool _isAtEnd = false;
};

}  // namespace

DashboardListScreen* makeBookingList(DashboardListBloc<BookingListSpec>* bloc, bool canCreate,
                                     QWidget* parent) {
    // The delegate and the text callbacks need the screen to find their strings, but the screen is
    // built from them. They share this empty holder, which is filled as soon as the screen exists.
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
    user_interface::UtilsButton* add = nullptr;
    if (canCreate) {
        QPointer<DashboardListScreen> self(screen);
        user_interface::UtilsButton::Params p;
        // The label is read once, here, so this has to come after the holder is filled. The title
        // and the empty message are callbacks and read their strings at each call.
        p.items = QList<user_interface::UtilButtonData>{
            {.onTap =
                 [self] {
                     if (self) MyDashboardBottomSheet::showBookingCreating(self);
                 },
             .icon = user_interface::glyphs::plus,
             .label = strings(where).reservationCreating}};
        p.margin = QMargins(0, 0, int(user_interface::sx(16)), int(user_interface::sy(20)) + 75);
        add = new user_interface::UtilsButton(p, screen);
        add->setObjectName(QStringLiteral("BookingAdd"));
        add->raise();
    }
    // Without canCreate the button is null and the filter handles card taps alone.
    new BookingListTaps(screen, bloc, delegate, add);
    return screen;
}

void openBookingList(QWidget* context) {
    auto* bloc = foundation::Scope::of(context).findOrBuild<BookingBloc>();
    // With no BookingBloc to be had, no page is pushed.
    if (!bloc) return;
    pushCustomerPage(context, makeBookingList(bloc, permissionsOf(context).createBooking, nullptr),
                     QStringLiteral("BookingList"));
}

BookingCreating* makeBookingCreating(QWidget* context, std::function<void()> close,
                                     QWidget* parent) {
    // The context only supplies the holders; the form's parent is a separate argument and may be
    // another widget.
    auto& scope = foundation::Scope::of(context);
    BookingCreating::Deps deps;
    deps.bookings = scope.findOrBuild<BookingBloc>();
    deps.items = scope.findOrBuild<BookingItemsBloc>();
    deps.close = std::move(close);
    return new BookingCreating(std::move(deps), parent);
}

void openBookingCreatingSheet(QWidget* context) {
    // The builder may run after the context is gone; the form then looks up its holders from the
    // sheet's parent widget.
    QPointer<QWidget> at(context);
    MyDashboardBottomSheet::open(
        context, MyDashboardBottomSheet::Frame::draggable, true,
        [at](QWidget* parent, bool) -> QWidget* {
            // The close callback has to know the form, which is only created after the callback is
            // handed over. The shared holder bridges that gap, and its QPointer turns a close
            // after the form's deletion into a no-op.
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
