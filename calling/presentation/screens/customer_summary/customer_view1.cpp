/*
 * Builds a read-only page for one customer of a call: a scrolling column of three views over a
 * painted background, with an app bar and an optional cart button laid on top. The constructor
 * creates the organisation holder first, since the header view is given it, then builds the column
 * and settles the cart. The cart is decided again whenever the authentication state changes or the
 * page gets another parent, so it comes and goes with the agent's rights. A tap on it combines the
 * stored number with the first fetched organisation. Geometry is set by hand on each resize, not
 * by a layout.
 */
#include "calling/presentation/screens/customer_summary/customer_view1.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "calling/presentation/screens/call_processing/call_screens.h"
#include "core/data/repositories/organization_repository_imp.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/organization_bloc.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/customer_summary/customer_infor_history_tab.h"
#include "user_interface/presentation/widgets/customer_summary/customer_tab_view.h"
#include "user_interface/presentation/widgets/customer_summary/detail_last_product.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/paint.h"

namespace calling {

namespace {

const QString kBackground = QStringLiteral("assets/images/background_cs.png");
constexpr double kAppBarRoom = 70;  // the body starts under the app bar
constexpr double kCartLift = 75;    // room of the home window's bottom area

// Finds the authentication holder through the scope around the widget. It gives nullptr when there
// is no widget or no scope, which is the case for a page that does not hang in the window yet, so
// callers must check.
auth::AuthenticationBloc* authOf(const QWidget* w) {
    auto* scope = w ? foundation::Scope::maybeOf(w) : nullptr;
    return scope ? scope->findOrBuild<auth::AuthenticationBloc>() : nullptr;
}

}  // namespace

CustomerView1::CustomerView1(core::CustomerData data, QString number,
                             std::unique_ptr<core::OrganizationRepository> repository,
                             QWidget* parent)
    : QWidget(parent),
      _data(std::move(data)),
      _number(std::move(number)),
      _repository(repository ? std::move(repository)
                             : std::make_unique<core::OrganizationRepositoryImp>()) {
    setObjectName(QStringLiteral("CustomerView1"));
    // The kit's typeface for every view of the summary.
    setFont(user_interface::interFont(user_interface::Scale::current().sy(14)));
    // The holder keeps a reference to the repository, so `_repository` has to be set before this
    // line, and `_build` hands the holder to the header, so it has to exist before that call. The
    // fetch is queued here for `_lookUpOrders`, which reads the list only at the tap.
    _organizations = new core::OrganizationBloc(*_repository, this);
    _organizations->add(core::FetchOrganization{});
    _build();
    _utilsBuilder();
}

// As a child of the page the holder would otherwise be deleted by the QObject base destructor,
// which runs after the members, `_repository` among them, are destroyed. Deleting it here also
// takes it off the child list, so it is not deleted twice.
CustomerView1::~CustomerView1() {
    // The holder's pending work refers to the repository: it goes first.
    delete _organizations;
}

// The page is created with the navigator as its parent and without a repository, so the
// constructor falls back to its default one. The opener is held in a QPointer because it may be
// destroyed while the page is up; the callback then passes null and not a dangling pointer.
CustomerView1* CustomerView1::open(QWidget* context, core::CustomerData data, QString number) {
    auto* nav = context ? foundation::Navigator::of(context) : nullptr;
    if (!nav) return nullptr;
    auto* page = new CustomerView1(std::move(data), std::move(number), nullptr, nav);
    // When the call ends, the frame pops the top page once: with this page on top, the
    // in-call screen below would stay. Once the page has left and the live call is gone,
    // the screen that opened it leaves too.
    QPointer<QWidget> opener(context);
    nav->push(new user_interface::PageTransition(
                  page, user_interface::PageTransitionType::slideToLeft,
                  foundation::RouteSettings{QStringLiteral("CustomerView1")}),
              [opener](const QVariant&) { CallScreens::closeOpenerAfterCall(opener); });
    return page;
}

void CustomerView1::_build() {
    const auto& t = ModuleLocalization::of(this);
    const bool vi = t.isVietnamese();
    const user_interface::Scale scale = user_interface::Scale::current();
    user_interface::CustomerTabOptions options;
    options.vietnamese = vi;
    // The scaling functions are copied into the lambdas, because `scale` is a local and the views
    // may call the options after `_build` has returned.
    options.sx = [f = scale.sx](qreal v) { return qreal(f(v)); };
    options.sy = [f = scale.sy](qreal v) { return qreal(f(v)); };

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("CustomerSummaryScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The id in the selector must match the object name given to the column below. Without the
    // transparency the scroll area would cover the background drawn in `paintEvent`.
    _scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget#summaryColumn { background: transparent; }"));
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("summaryColumn"));
    auto* v = new QVBoxLayout(column);
    const int side = int(scale.sx(12));
    // The top margin keeps the first view clear of the app bar, which overlaps the scroll area.
    // The bottom one lets the last view scroll clear of the lifted cart.
    v->setContentsMargins(side, int(kAppBarRoom), side, int(scale.sy(10) + kCartLift));
    v->setSpacing(int(scale.sy(10)));
    // Customer and order are optional in the data; when one is missing its views get a
    // default-constructed value, so all three views exist in every case and the accessors are
    // never null.
    _header = new user_interface::CustomerInforHistoryTab(
        _data.customerInfo.value_or(core::CustomerInfo{}), options, _organizations, column);
    _latest = new user_interface::DetailLastProduct(_data.orderInfo.value_or(core::OrderInfo{}),
                                                    options, column);
    _tabs = new user_interface::CustomerTabView(_data.orderInfo.value_or(core::OrderInfo{}),
                                                options, column);
    v->addWidget(_header);
    v->addWidget(_latest);
    v->addWidget(_tabs);
    v->addStretch(1);
    _scroll->setWidget(column);

    _appBar = new user_interface::AppbarCustom1(t.customerInformation, scale, this);
}

// Checks the dashboard first and the rights second; without an authentication holder the answer is
// no. Each alternative of the state carries a `checker`, so the visit needs no case of its own for
// any of them.
bool CustomerView1::mayLookUpOrders() const {
    if (!foundation::Locator::instance().isRegistered<core::DashboardScreenOpener>()) return false;
    auto* bloc = authOf(this);
    if (!bloc) return false;
    const auth::PermissionsChecker checker =
        std::visit([](const auto& s) { return s.checker; }, bloc->state());
    return checker.createCampaign || checker.createCustomer || checker.createTicket;
}

// Brings the cart in line with `mayLookUpOrders` and may be called any number of times. The flag
// keeps the subscription single; when no holder is found it stays false, so the next parent change
// tries again.
void CustomerView1::_utilsBuilder() {
    if (!_listening) {
        if (auto* bloc = authOf(this)) {
            _listening = true;
            bloc->listen(this, [this](const auth::AuthenticationState&) { _utilsBuilder(); });
        }
    }
    const bool show = mayLookUpOrders();
    // Nothing to do when the button already matches the right. This keeps repeated state changes
    // from building a second cart or deleting a missing one.
    if (show == bool(_cart)) return;
    if (!show) {
        delete _cart;
        _cart = nullptr;
        return;
    }
    const user_interface::Scale scale = user_interface::Scale::current();
    user_interface::UtilsButton::Params params;
    params.items = QList<user_interface::UtilButtonData>{
        {.onTap = [this] { _lookUpOrders(); }, .icon = user_interface::glyphs::cart}};
    params.singleAction = true;
    params.scale = scale;
    params.margin = QMargins(0, 0, int(scale.sy(16)), int(scale.sy(10) + kCartLift));
    _cart = new user_interface::UtilsButton(std::move(params), this);
    _cart->setObjectName(QStringLiteral("CustomerCart"));
    // A widget added to a parent that is already visible stays hidden until it is shown, and no
    // resize need follow, so the new cart is placed and shown here explicitly.
    _placeCart();
    _cart->show();
}

void CustomerView1::_lookUpOrders() {
    const auto& list = _organizations->organization().data;
    // Nothing fetched yet (and nothing kept from an earlier run): the tap does nothing.
    if (list.empty()) return;
    auto* opener = foundation::Locator::instance().tryGet<core::DashboardScreenOpener>();
    if (opener) opener->openOrderLookup(this, _number, list.front().name);
}

// The cart layer spans the whole page and its margins put the button in place. It does nothing
// while there is no cart, so `resizeEvent` can call it unconditionally.
void CustomerView1::_placeCart() {
    if (_cart) {
        _cart->setGeometry(rect());
        _cart->raise();
    }
}

void CustomerView1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSizeF natural = user_interface::assetSize(kBackground);
    if (natural.isEmpty()) return;
    // Scales the picture to cover the page and centres it, cutting off what sticks out. A 400 x
    // 800 picture on a 600 x 600 page becomes 600 x 1200 and is drawn from y = (600 - 1200) / 2 =
    // -300.
    const QSizeF cover = natural.scaled(size(), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2),
                 user_interface::assetPixmap(kBackground, cover, QColor(), devicePixelRatioF()));
}

void CustomerView1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The scroll area fills the page, the app bar is raised over it, and the cart is raised last
    // so that it stays on top of both.
    _scroll->setGeometry(rect());
    _appBar->setGeometry(0, 0, width(), _appBar->sizeHint().height());
    _appBar->raise();
    _placeCart();
}

bool CustomerView1::event(QEvent* event) {
    // The session's holders are found once the page hangs in the window.
    if (event->type() == QEvent::ParentChange) _utilsBuilder();
    return QWidget::event(event);
}

}  // namespace calling

#include "moc_customer_view1.cpp"
