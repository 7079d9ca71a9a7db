/*
 * Shows the summary of one customer, with the profile, the last product and the order tabs in a
 * scrolled column, under two buttons that float over the page. The constructor asks the detail
 * holder for the customer, and each state it reports rebuilds the column, as a busy bar while it
 * is unsettled and as the sections afterwards. Rights, brands and the phone number decide which
 * buttons show and work; they are worked out again on a resize and when the organizations change.
 * The buttons leave the page through an opener that may be absent.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/customer_view.h"

#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "auth/utils/hide_phone_number.h"
#include "core/presentation/blocs/organization_bloc.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "dashboard/presentation/blocs/customer/customer_detail_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/customer_summary/customer_infor_history_tab.h"
#include "user_interface/presentation/widgets/customer_summary/customer_tab_view.h"
#include "user_interface/presentation/widgets/customer_summary/detail_last_product.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::DashboardStrings>;
using Kind = CustomerDetailState::Kind;

// Null when no opener is registered, so the callers check it: the buttons stay hidden and the two
// open methods do nothing.
core::DashboardScreenOpener* opener() {
    return foundation::Locator::instance().tryGet<core::DashboardScreenOpener>();
}
}  // namespace

CustomerView::CustomerView(std::optional<core::CustomerDataList> customerData, qint64 idCampaign,
                           std::optional<qint64> idPhonestock, QWidget* parent)
    : QWidget(parent),
      _customerData(std::move(customerData)),
      _idCampaign(idCampaign),
      _idPhonestock(idPhonestock) {
    setObjectName(QStringLiteral("CustomerView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new user_interface::AppbarCustom1(Strings::of(this).customerInformation,
                                                  user_interface::Scale::current(), this);
    column->addWidget(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _content = new QWidget(scroll);
    _contentColumn = new QVBoxLayout(_content);
    scroll->setWidget(_content);
    column->addWidget(scroll, 1);

    const auto sy = user_interface::Scale::current().sy;
    user_interface::UtilsButton::Params cart;
    cart.items = QList<user_interface::UtilButtonData>{
        {.onTap = [this] { _openCart(); }, .icon = user_interface::glyphs::cart}};
    cart.margin = QMargins(0, 0, int(sy(16)), int(sy(10)) + 75);
    // The buttons are children of the page, not of the scrolled content, so they stay in place
    // while the summary moves.
    _cart = new user_interface::UtilsButton(cart, this);
    _cart->setObjectName(QStringLiteral("CartButton"));
    user_interface::UtilsButton::Params history;
    history.items = QList<user_interface::UtilButtonData>{
        {.onTap = [this] { foundation::spawn(_openNotes()); },
         .image = QStringLiteral("assets/icons/history_contact1.png")}};
    // The bottom margin is the cart's plus sy(70). If sy left numbers unchanged, the cart would
    // have 85 and this one 155, which keeps the two apart.
    history.margin = QMargins(0, 0, int(sy(16)), int(sy(10)) + 75 + int(sy(70)));
    _history = new user_interface::UtilsButton(history, this);
    _history->setObjectName(QStringLiteral("ContactHistoryButton"));

    auto& scope = foundation::Scope::of(this);
    _detail = scope.findOrBuild<CustomerDetailBloc>();
    // The brands may arrive after the page is built; this enables the cart once they do.
    if (auto* organizations = scope.findOrBuild<core::OrganizationBloc>())
        organizations->listen(this, [this](const core::OrganizationState&) { _renderButtons(); });
    if (_detail) {
        _detail->listen(this, [this](const CustomerDetailState& s) { _bodyScreen(s); });
        // By phone when the contact has one, else by its phone-stock entry (the holder
        // asks nothing for neither).
        if (!phone().isEmpty())
            _detail->add(FetchCustomerDetail{phone()});
        else
            _detail->add(FetchCustomerDetailById{_idPhonestock.value_or(0)});
    }
    // A contact with neither a number nor an entry has nothing to wait for (the holder may
    // already hold an empty summary, and then says nothing new).
    const bool nothingToAsk = phone().isEmpty() && _idPhonestock.value_or(0) <= 0;
    // Draws a starting state of the page's own, not the holder's, which may still belong to a
    // customer opened before.
    _bodyScreen(CustomerDetailState{nothingToAsk ? Kind::CustomerDetailLoaded
                                                 : Kind::CustomerDetailLoading});
    _renderButtons();
    // Left open while the agent switches the language, the page takes the new one at once.
    user_interface::CurrentLanguage::listen(this, [this, bar] {
        bar->titleLabel()->setText(Strings::of(this).customerInformation);
        // The sections take their language when they are built, so they have to be built again.
        // The busy bar carries no text and is left alone.
        if (_detail && !_spinner) _bodyScreen(_detail->state());
    });
}

QWidget* CustomerView::cartButton() const { return _cart; }
QWidget* CustomerView::historyButton() const { return _history; }

// Empty when any link on the way to the number is missing. A number made only of blanks is trimmed
// to empty too, so the fetch then goes by the entry id and the cart stays disabled.
QString CustomerView::phone() const {
    if (!_customerData || !_customerData->contactInfo || !_customerData->contactInfo->phone)
        return {};
    return _customerData->contactInfo->phone->trimmed();
}

void CustomerView::_bodyScreen(const CustomerDetailState& state) {
    while (QLayoutItem* item = _contentColumn->takeAt(0)) {
        // The widgets are deleted later, so a redraw started from inside one of them doesn't
        // destroy it while its code still runs. The layout items belong to this loop once taken
        // out and are deleted here.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    // Remembered for the language listener, which redraws only when this is false.
    _spinner = !state.settled();
    if (_spinner) {
        auto* spin = new QProgressBar(_content);
        // A range of 0 to 0 makes the bar show endless movement instead of a percentage.
        spin->setRange(0, 0);
        spin->setTextVisible(false);
        spin->setMaximumWidth(160);
        _contentColumn->addStretch(1);
        _contentColumn->addWidget(spin, 0, Qt::AlignCenter);
        _contentColumn->addStretch(1);
        return;
    }
    const auto scale = user_interface::Scale::current();
    user_interface::CustomerTabOptions options;
    options.vietnamese = user_interface::languageOf(this) == user_interface::Language::vi;
    options.dashboard = true;
    options.sy = scale.sy;
    options.sx = scale.sx;
    const auto& data = state.customerDetail.data;
    user_interface::CustomerHeaderActions actions;
    // The masking options are read at each call, so they aren't fixed at the moment the page is
    // drawn.
    actions.maskPhone = [this](const QString& number) {
        return auth::hidePhoneNumber(number, auth::hidePhoneNumberOptionsOf(this));
    };
    auto* organizations = foundation::Scope::of(this).findOrBuild<core::OrganizationBloc>();
    // Without loaded data the customer part is empty, but the contact data given to the page still
    // goes in, so the header is built either way.
    _contentColumn->addWidget(new user_interface::CustomerInforHistoryTab(
        data ? data->customerInfo : std::nullopt, _customerData, _idCampaign, options, actions,
        organizations, _content));
    _contentColumn->addSpacing(10);
    const auto orders = data ? data->orderInfo : std::nullopt;
    _contentColumn->addWidget(new user_interface::DetailLastProduct(orders, options, _content));
    _contentColumn->addSpacing(10);
    _contentColumn->addWidget(new user_interface::CustomerTabView(orders, options, _content));
    // Empty room under the last section, so it can be scrolled up from beneath the floating
    // buttons.
    _contentColumn->addSpacing(300);
}

void CustomerView::_renderButtons() {
    const auto checker = permissionsOf(this);
    // Any one of the three rights is enough to show both buttons.
    const bool shown = checker.createCampaign || checker.createCustomer || checker.createTicket;
    auto* organizations = foundation::Scope::of(this).findOrBuild<core::OrganizationBloc>();
    const bool brand = organizations && !organizations->organization().data.empty();
    _cart->setVisible(shown && opener());
    // The order lookup needs a number and a brand.
    _cart->setEnabled(!phone().isEmpty() && brand);
    _history->setVisible(shown && opener());
    // The buttons are in no layout, so their place is set by hand. Each spans the whole page, and
    // its margins hold it off the edges; this is why a resize has to come through here.
    _cart->setGeometry(rect());
    _history->setGeometry(rect());
    // Keeps both above the scroll area, which fills the same space.
    _cart->raise();
    _history->raise();
}

void CustomerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _renderButtons();
}

void CustomerView::_openCart() {
    auto* organizations = foundation::Scope::of(this).findOrBuild<core::OrganizationBloc>();
    // Repeats the conditions that enable the cart, because front() below must not be called on an
    // empty list.
    if (!organizations || organizations->organization().data.empty() || phone().isEmpty()) return;
    if (auto* o = opener())
        o->openOrderLookup(this, phone(), organizations->organization().data.front().name);
}

QCoro::Task<> CustomerView::_openNotes() {
    auto* o = opener();
    if (!o) co_return;
    // Taken before the wait, because the page may be destroyed while the notes are open.
    const auto alive = foundation::guard(this);
    // The id in the contact data goes first; _idPhonestock serves only when the page was given no
    // contact data. The fetch in the constructor, by contrast, uses _idPhonestock alone.
    const std::optional<qint64> stock =
        _customerData ? _customerData->idCampaignPhonestock : _idPhonestock;
    const QVariant result = co_await o->openContactNotes(this, stock, _idCampaign);
    // A null result leaves the page open. Any other closes it and is handed on to whoever opened
    // the page. `alive` is tested first, so a destroyed page is never passed to the navigator.
    if (alive && !result.isNull()) foundation::Navigator::closeRouteOf(this, result);
}

// The contact picture behind the page.
void CustomerView::paintEvent(QPaintEvent*) { paintContactBackground(this); }

}  // namespace dashboard

#include "moc_customer_view.cpp"
