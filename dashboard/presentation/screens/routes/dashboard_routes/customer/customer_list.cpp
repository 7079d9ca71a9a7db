/*
 * Shows the customers of a shared CustomerBloc as a paged, searchable list, either as a full page
 * or in a bottom sheet. Data runs in a circle: user actions add events to the bloc, each new state
 * comes to _render, and that picks the list, the empty page or the placeholder before
 * _renderChrome sets the search field, icon and create button. NextPageWatch asks for more rows
 * through _askNextPage. Taps on rows reach tapRow by way of an event filter on the viewport, and
 * there become a call, a sheet, a pick or the detail page. The typed words in _searchText decide
 * whether refreshing and paging concern the search or the plain list.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/utils/hide_phone_number.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail.h"
#include "dashboard/presentation/widgets/cards/shimmer/card_shimmers.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "dashboard/presentation/widgets/customer/customer_info_card.h"
#include "dashboard/utils/customer_call.h"
#include "foundation/di/scope.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/lists/next_page_watch.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {
using Kind = core::CustomerState::Kind;
using Strings = user_interface::LocalizationFacade<user_interface::DashboardStrings>;

// Pages are asked for this close to the end of the list (logical pixels).
constexpr int kPageAhead = 2048;
}  // namespace

// The order matters: the bloc is looked up first because callbacks use it, and all widgets exist
// before the first _render, which touches nearly all of them.
CustomerList::CustomerList(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("CustomerList"));
    const auto& s = Strings::of(this);
    const auto scale = user_interface::Scale::current();
    auto& scope = foundation::Scope::of(this);
    // May come back null, so uses of the bloc are guarded; the page then stays up without data.
    _bloc = scope.findOrBuild<core::CustomerBloc>();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A bottom sheet has no app bar and so no search icon, which is why _renderChrome tests the
    // icon first.
    if (!_p.isBottomSheet) {
        auto* bar = new user_interface::AppbarCustom1(s.customer, scale, this);
        // Lets eventFilter turn a tap on the bar into a jump to the top of the list.
        bar->installEventFilter(this);
        _searchIcon = new user_interface::MyIconButton(
            {.icon = user_interface::glyphs::search, .onTap = [this] { _startSearching(); }}, bar);
        if (auto* row = qobject_cast<QBoxLayout*>(bar->layout())) row->addWidget(_searchIcon);
        column->addWidget(bar);
    }
    user_interface::SearchTextField::Params search;
    search.hint = s.inputNameOrPhoneNumber;
    // The explicit this-> is needed: the local Params variable named search hides the method.
    search.onSubmitted = [this](const QString& text) { this->search(text); };
    _searchField = new user_interface::SearchTextField(search, this);
    _searchField->setContentsMargins(int(scale.sx(16)), int(scale.sy(8)), int(scale.sx(16)), 0);
    column->addWidget(_searchField);

    _stack = new QStackedWidget(this);
    _list = new QListView(_stack);
    // Rows are not selected; taps are read from the viewport and resolved to a part of the card in
    // tapRow.
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setResizeMode(QListView::Adjust);
    // Rows are as tall as their card: a long list is laid out in batches, so the first
    // screen does not wait for the last row's height.
    _list->setLayoutMode(QListView::Batched);
    _list->setBatchSize(40);
    _model = new Model({}, _list);
    _list->setModel(_model);
    _card = new CustomerInfoCard(_list);
    // Having an onSelected callback is what makes this a picker; _customerTapped goes by the same
    // test.
    _card->isPicking = bool(_p.onSelected);
    // Looks the masking options up on each call, so a repaint is enough to apply changed ones.
    _card->maskPhone = [this](const QString& phone) {
        return auth::hidePhoneNumber(phone, auth::hidePhoneNumberOptionsOf(this));
    };
    _list->setItemDelegate(_card);
    // In a scroll area, mouse events go to the viewport, not to the view itself.
    _list->viewport()->installEventFilter(this);
    _pull = user_interface::PullToRefresh::attach(
        _list,
        [this] {
            // A plain reload turns the ring until the list is in; a search's ends at once.
            if (!refresh()) return;
            _pull->setRefreshing(true);
            _pull->followBusy(_bloc->state().is(Kind::CustomerLoading));
        },
        this);
    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CustomerList::_onScrolled);
    // The end of the list also moves without scrolling, when a batch is laid out or a page arrives
    // and the maximum grows.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &CustomerList::_onScrolled);
    // The next page as the agent reads on (or while the rows do not fill the view); a
    // failed one only on the agent's scroll or a reload.
    _pages = user_interface::NextPageWatch::attach(
        _list, {.ahead = kPageAhead,
                .failed =
                    [this] {
                        return _bloc && (_bloc->state().is(Kind::CustomerError) ||
                                         _bloc->state().is(Kind::SearchCustomerError));
                    },
                .hasRows = [this] { return _stack->currentWidget() == _list; },
                .ask = [this] { _askNextPage(); }});

    _empty = new QWidget(_stack);
    auto* emptyColumn = new QVBoxLayout(_empty);
    user_interface::BoxButton::Params reload;
    reload.label = s.reload;
    reload.borderColor = QColor(user_interface::colors::black);
    reload.onTap = [this] { refresh(); };
    auto* error = new user_interface::ErrorView(
        {.message = s.pleaseCreateANewCustomer, .button = new user_interface::BoxButton(reload)},
        _empty);
    // Kept because _render changes the text, depending on whether words have been searched for.
    _emptyMessage = error->messageLabel();
    emptyColumn->addWidget(error, 1);
    // One placeholder card: alone at the top of an empty list while its first page loads,
    // else under the cards while a further page or a search is on its way.
    auto* placeholderPage = new QWidget(_stack);
    auto* placeholderColumn = new QVBoxLayout(placeholderPage);
    placeholderColumn->setContentsMargins(0, 0, 0, 0);
    _placeholder = placeholderPage;
    placeholderColumn->addWidget(new CustomerShimmer(placeholderPage));
    placeholderColumn->addStretch(1);
    _stack->addWidget(_list);
    _stack->addWidget(_empty);
    _stack->addWidget(_placeholder);
    column->addWidget(_stack, 1);
    // Sits below the stack rather than in it, so it can show together with the list.
    _more = new CustomerShimmer(this);
    _more->setObjectName(QStringLiteral("CustomerShimmerMore"));
    _more->hide();
    column->addWidget(_more);

    user_interface::UtilsButton::Params create;
    create.items =
        QList<user_interface::UtilButtonData>{{.onTap = [this] { showCustomerCreating(this); },
                                               .icon = user_interface::glyphs::plus,
                                               .label = s.customerCreating}};
    create.margin = QMargins(0, 0, int(scale.sx(16)), int(scale.sy(20)) + 75);
    // Not in the column layout: it lies over the whole page, and _renderChrome and resizeEvent
    // give it its geometry.
    _create = new user_interface::UtilsButton(create, this);
    _create->setObjectName(QStringLiteral("CustomerCreateButton"));

    // A change of sign-in state can alter both the right to create customers and the masking of
    // numbers, hence the chrome and the repaint.
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>())
        auth->listen(this, [this](const auth::AuthenticationState&) {
            if (_bloc) _renderChrome(_bloc->state());
            _list->viewport()->update();
        });
    if (_bloc) {
        // The state the shared bloc already holds is drawn at once. The listener is added before
        // the refresh is asked for, so no state that follows from it is missed.
        _render(_bloc->state());
        _bloc->listen(this, [this](const core::CustomerState& state) {
            _render(state);
            _pull->followBusy(state.is(Kind::CustomerRefreshing) ||
                              state.is(Kind::CustomerLoading));
        });
        _bloc->add(core::RefreshCustomersEvent{});
    } else {
        _render(core::CustomerState{});
    }
}

// Leaving ends the search: the next view of the shared list finds the plain list.
CustomerList::~CustomerList() {
    if (_bloc) _bloc->add(core::SearchCustomersEvent{QString(), false});
}

QWidget* CustomerList::searchIcon() const { return _searchIcon; }
QWidget* CustomerList::createButton() const { return _create; }
// The placeholder has two homes, a page of the stack and the card beneath it. isHidden reports the
// card's own flag, so the answer holds even while the page is not on screen.
bool CustomerList::showsPlaceholder() const {
    return _stack->currentWidget() == _placeholder || !_more->isHidden();
}

void CustomerList::search(const QString& text) {
    // Blanks at the ends do not count: " an " searches for "an", and spaces alone leave an empty
    // text, which refresh and _askNextPage treat as no search.
    _searchText = text.trimmed();
    // The flag is true here and in refresh, which start the search from its beginning, and false
    // when _askNextPage wants further results.
    if (_bloc) _bloc->add(core::SearchCustomersEvent{_searchText, true});
}

// Returns true only if a plain reload was really requested; the pull gesture keeps its ring
// turning on that answer. With words typed, the search is repeated unless it is already loading,
// and the result is false either way.
bool CustomerList::refresh() {
    if (!_bloc) return false;
    const auto& state = _bloc->state();
    if (!_searchText.isEmpty()) {
        if (!state.is(Kind::SearchCustomerLoading))
            _bloc->add(core::SearchCustomersEvent{_searchText, true});
        return false;
    }
    // A second pull during a refresh adds no further event.
    if (state.is(Kind::CustomerRefreshing)) return false;
    _bloc->add(core::RefreshCustomersEvent{});
    return true;
}

void CustomerList::_startSearching() {
    _isSearching = true;
    // Brings the field up in place of the icon before the focus is given to it.
    if (_bloc) _renderChrome(_bloc->state());
    _searchField->input()->setFocus();
}

void CustomerList::_scrollToTop() { _list->scrollToTop(); }

void CustomerList::_renderChrome(const core::CustomerState& state) {
    // Looks at the plain list, not the results, so a search without hits does not take away the
    // field needed to change the words.
    const bool some = !state.customers.isEmpty();
    _searchField->setVisible((_isSearching || _p.isBottomSheet) && some);
    if (_searchIcon) _searchIcon->setVisible(!_isSearching && some);
    _create->setVisible(permissionsOf(this).createCustomer);
    const auto scale = user_interface::Scale::current();
    // Once the reader is at the end of a complete list, the button is shifted so that it does not
    // stay in its usual place over the last rows.
    _create->setOffset(_isAtEnd ? scale.sy(100) + 75 : 0);
    _create->setGeometry(rect());
    // Keeps the button above its sibling widgets, which fill the same area.
    _create->raise();
}

// Called for each bloc state and once while the page is being built. It first works out which list
// counts, then the page of the stack, then the message, the extra placeholder and the chrome.
void CustomerList::_render(const core::CustomerState& state) {
    // A search that failed leaves the plain list under the typed words: the agent is told.
    if (state.is(Kind::SearchCustomerError) && _searchWasLoading)
        user_interface::MyToast::show(Strings::of(this).unachievable,
                                      user_interface::MyToastType::fail);
    // Remembered for the next state: the failure message needs a step from loading to error, so an
    // error that is merely drawn again, or was there on opening, shows no toast.
    _searchWasLoading = state.is(Kind::SearchCustomerLoading);
    // Results in hand count as a search even after a further page has failed, so they stay on
    // view. A failed search without results falls back to the plain list.
    const bool searching =
        !state.searchCustomers.isEmpty() || state.is(Kind::SearchCustomerLoading);
    const foundation::ChunkedList<core::Customer>& shown =
        searching ? state.searchCustomers : state.customers;
    // The branches go from special to general. A finished search without hits shows the empty page
    // only while words are typed; with none, the same state goes on to the plain list. Next comes
    // an empty plain list, then a search still waiting for its first hits, and whatever is left
    // has rows to show.
    if (state.is(Kind::SearchCustomerLoaded) && state.searchCustomers.isEmpty() &&
        !_searchText.isEmpty()) {
        _stack->setCurrentWidget(_empty);
    } else if (state.customers.isEmpty() && !searching) {
        _stack->setCurrentWidget(state.is(Kind::CustomerLoading) ? _placeholder : _empty);
    } else if (state.is(Kind::SearchCustomerLoading) && state.searchCustomers.isEmpty()) {
        _stack->setCurrentWidget(_placeholder);  // a search's first page on its way
    } else {
        // A page more of the same list keeps the reading place; anything else starts anew.
        // The model shows the holder's rows as they stand: the rows both lists share are
        // neither copied nor compared again (a page adds its own only).
        const bool continues = searching == _showingSearch && _model->follow(shown);
        if (!continues && searching != _showingSearch) {
            _model->setRows(shown);
            _scrollToTop();
        }
        // Set only when rows are shown, so it tells which list the model holds, not whether a
        // search is running: under the placeholder it still names the earlier list.
        _showingSearch = searching;
        _stack->setCurrentWidget(_list);
    }
    const auto& s = Strings::of(this);
    _emptyMessage->setText(_searchText.isEmpty() ? s.pleaseCreateANewCustomer
                                                 : s.checkAgainOrCreateCustomer);
    // Only beneath the list; the placeholder page already has a card of its own.
    _more->setVisible(_stack->currentWidget() == _list &&
                      (state.is(Kind::CustomerLoading) || state.is(Kind::SearchCustomerLoading)));
    _renderChrome(state);
    // Rows that do not fill the view can never be scrolled to their end: the next page
    // follows at once.
    _pages->check();
    // The view lays new rows out later, so the scroll bar's range is read on a later turn of the
    // event loop, when it can reflect them.
    QTimer::singleShot(0, this, [self = QPointer<CustomerList>(this)] {
        if (self) self->_onScrolled();
    });
}

// Asks for one page at a time: nothing is sent while the list concerned is loading or has reached
// its end. Search and plain list each have their own end mark and loading state.
void CustomerList::_askNextPage() {
    if (!_bloc) return;
    const auto& state = _bloc->state();
    if (_showingSearch && !_searchText.isEmpty()) {
        if (!state.searchReachedMax && !state.is(Kind::SearchCustomerLoading))
            _bloc->add(core::SearchCustomersEvent{_searchText, false});
    } else if (!state.hasReachedMax && !state.is(Kind::CustomerLoading)) {
        _bloc->add(core::GetCustomersEvent{});
    }
}

void CustomerList::_onScrolled() {
    if (!_bloc || _stack->currentWidget() != _list) return;
    const QScrollBar* bar = _list->verticalScrollBar();
    const auto& state = _bloc->state();
    const bool search = _showingSearch && !_searchText.isEmpty();
    const bool complete = search ? state.searchReachedMax : state.hasReachedMax;
    // Three things must hold: there is something to scroll, the bar is at its maximum, and no
    // further page exists. With a maximum of 900 and a value of 900 this is still false while more
    // pages can come.
    const bool atEnd = bar->maximum() > 0 && bar->value() >= bar->maximum() && complete;
    // Scrolling reports many values a second; the chrome is redrawn only when the answer flips.
    if (atEnd != _isAtEnd) {
        _isAtEnd = atEnd;
        _renderChrome(state);
    }
}

// `at` is in viewport coordinates, like the rectangle from visualRect, so the card can match the
// two directly. Rows outside the model are ignored.
void CustomerList::tapRow(int row, QPoint at) {
    if (row < 0 || row >= _model->size()) return;
    // A copy, so the customer stays the same one even if a new state replaces the rows while the
    // action runs.
    const core::Customer customer = _model->at(row);
    const QRect rect = _list->visualRect(_model->index(row));
    switch (_card->partAt(customer, rect, at)) {
        case CustomerCardPart::phone:
            callCustomer(this, customer.firstPhone(), customer.name,
                         CallTargetRecord::nameAndNumber);
            return;
        case CustomerCardPart::history:
            showCustomerHistory(this, customer.historySummary);
            return;
        case CustomerCardPart::note:
            showCustomerNotes(this, customer.noteSummary);
            return;
        case CustomerCardPart::card:
            _customerTapped(customer);
            return;
    }
}

void CustomerList::_customerTapped(const core::Customer& customer) {
    // Picking comes before the permission test: whoever may not open a customer can still choose
    // one.
    if (_p.onSelected) {
        _p.onSelected(customer);
        return;
    }
    if (!permissionsOf(this).viewCustomer) return;
    // The row's record goes along, so the detail page has something to draw before its own fetch
    // is done.
    pushCustomerPage(this, new CustomerDetail({customer.id, customer.name, customer}, this),
                     QStringLiteral("CustomerDetail"));
}

void CustomerList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The overlay is in no layout and has to follow the page's size by hand. The test covers a
    // resize that comes before the button is made.
    if (_create) _create->setGeometry(rect());
}

bool CustomerList::eventFilter(QObject* watched, QEvent* event) {
    // The app bar's filter is installed before the list is created, so events can pass through
    // here while there is no list yet.
    if (!_list) return QWidget::eventFilter(watched, event);
    if (watched == _list->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = _list->indexAt(mouse->position().toPoint());
            if (index.isValid() && mouse->button() == Qt::LeftButton)
                tapRow(index.row(), mouse->position().toPoint());
        } else if (event->type() == QEvent::Resize && _bloc) {
            // The viewport also changes size when the card beneath the stack comes or goes.
            _renderChrome(_bloc->state());
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        _scrollToTop();  // a tap on the app bar
    }
    // Handled events are passed on as well, so the list and the bar keep their normal mouse
    // behaviour.
    return QWidget::eventFilter(watched, event);
}

// The chat picture behind the page.
void CustomerList::paintEvent(QPaintEvent*) { paintChatBackground(this); }

}  // namespace dashboard

#include "moc_customer_list.cpp"
