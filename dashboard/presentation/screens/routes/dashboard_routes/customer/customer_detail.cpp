/*
 * Shows one customer in three tabs under a numbered title and fetches the full record once in the
 * background. The tabs are first built from the record passed in, if there is one; when
 * _fetchCustomer() has stored the fetched one, _rebuildTabs() makes them anew. Title, tabs and
 * ticket button all read currentCustomer(), so they agree on the record. _placeAction() keeps the
 * floating button in front and adjusts it to the scroll position, and must run after whatever
 * changes the visible tab or its range.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/domain/repositories/customer_repository.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/openers/openers.h"
#include "dashboard/presentation/openers/ticket_opener.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail_tabs.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/utils/tab_bar_style.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::DashboardStrings>;
}

CustomerDetail::CustomerDetail(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("CustomerDetail"));
    const auto& s = Strings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _bar = new user_interface::AppbarCustom1(title(), user_interface::Scale::current(), this);
    // The filter lets a click on the bar scroll the open tab to its top, see eventFilter().
    _bar->installEventFilter(this);
    column->addWidget(_bar);
    _tabs = new QTabBar(this);
    user_interface::styleTabBar(_tabs, user_interface::Scale::current());
    _tabs->setExpanding(true);
    // The tab index is also the index of the view, so this order must match the order in which
    // _rebuildTabs() adds the views.
    _tabs->addTab(s.information);
    _tabs->addTab(s.notes);
    _tabs->addTab(s.history);
    column->addWidget(_tabs);
    _views = new QStackedWidget(this);
    column->addWidget(_views, 1);
    // Connected only now, because adding the first tab already emits currentChanged, at a time
    // when _views did not exist yet.
    connect(_tabs, &QTabBar::currentChanged, this, [this](int index) {
        _views->setCurrentIndex(index);
        _placeAction();
    });
    // Without this permission no button is made, which is why the other methods test _action
    // before using it.
    if (permissionsOf(this).createTicket) {
        const auto scale = user_interface::Scale::current();
        _action = new user_interface::UtilsButton(
            {.items =
                 QList<user_interface::UtilButtonData>{
                     {.onTap =
                          [this] {
                              // The customer is read when the button is tapped, so a record
                              // fetched after the button was made is the one passed on.
                              if (auto* tickets = openerOf<TicketScreenOpener>(this))
                                  tickets->openTicketCreating(this, currentCustomer());
                          },
                      .image =
                          QStringLiteral("assets/icons/solar_broken_line_icons/add_ticket.png"),
                      .label = s.ticketCreating}},
             .scale = scale,
             .margin = QMargins(0, 0, user_interface::px(scale.sy, 16),
                                user_interface::px(scale.sy, 20) + 75)},
            _views);
        // The button is a child of the stack but not one of its pages. It therefore lies over
        // every tab, and _rebuildTabs() does not remove it with the old views.
        _action->setObjectName(QStringLiteral("CustomerTicketAction"));
        // No layout places the button, so it is fitted to the stack's area by hand at each resize.
        user_interface::onEvent(_views, QEvent::Resize, [this] {
            _action->setGeometry(_views->rect());
            _action->raise();
        });
    }
    _rebuildTabs();
    // Fetched once, after the first frame.
    QTimer::singleShot(0, this, [this] { foundation::spawn(_fetchCustomer()); });
}

// The fetched record wins over the one passed in. The result is empty when none was passed and the
// load has not succeeded.
std::optional<core::Customer> CustomerDetail::currentCustomer() const {
    return _fetched ? _fetched : _p.customer;
}

// For customer 42 this is the translated word followed by #42. The id from the params stands in
// until there is a record.
QString CustomerDetail::title() const {
    const auto current = currentCustomer();
    return Strings::of(this).customer + QLatin1Char('#') +
           QString::number(current ? current->id : _p.customerId);
}

// Gives null for an index out of range and for a view that is not a scroll area, so callers test
// the result.
QScrollArea* CustomerDetail::tabView(int index) const {
    return qobject_cast<QScrollArea*>(_views->widget(index));
}

// Replaces all three views, so their scroll positions start over. The chosen tab survives, because
// its index lives in _tabs, which is not touched here.
void CustomerDetail::_rebuildTabs() {
    const int active = _tabs->currentIndex();
    // Removing a view from the stack does not delete it, hence deleteLater(). Index 0 is taken
    // each time because the remaining views move up.
    while (_views->count() > 0) {
        QWidget* old = _views->widget(0);
        _views->removeWidget(old);
        old->deleteLater();
    }
    const auto current = currentCustomer();
    _views->addWidget(new CustomerInformation(_p.customerName, current, _views));
    _views->addWidget(
        makeCustomerNotes(current ? std::optional(current->noteSummary) : std::nullopt, _views));
    _views->addWidget(makeCustomerHistory(
        current ? std::optional(current->historySummary) : std::nullopt, _views));
    // currentIndex() is -1 when no tab is current, and the first view is shown then.
    _views->setCurrentIndex(std::max(0, active));
    _bar->titleLabel()->setText(title());
    for (int i = 0; i < _views->count(); ++i)
        if (auto* view = tabView(i)) {
            // The scroll bars are new after each rebuild, so they have to be connected again; the
            // old connections end with the old views.
            connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    &CustomerDetail::_placeAction);
            // The range changes when the content is laid out or resized, which can put the view at
            // its end, or take it away from there, without any scrolling.
            connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                    &CustomerDetail::_placeAction);
        }
    if (_action) _action->raise();
    _placeAction();
}

void CustomerDetail::_placeAction() {
    if (!_action) return;
    _action->raise();  // a tab coming to the front would cover it
    const auto* view = tabView(_tabs->currentIndex());
    const QScrollBar* bar = view ? view->verticalScrollBar() : nullptr;
    // A maximum of 0 means that the content fits the view; without this test, a value of 0 would
    // count as the end. With a maximum of 300, the offset applies at 300 but not at 299.
    const bool atEnd = bar && bar->maximum() > 0 && bar->value() >= bar->maximum();
    const double offset =
        atEnd ? user_interface::px(user_interface::Scale::current().sy, 100) + 75 : 0;
    // Most scroll steps do not change the offset, so the button is updated only when the end is
    // reached or left.
    if (_action->offset() != offset) _action->setOffset(offset);
}

QCoro::Task<> CustomerDetail::_fetchCustomer() {
    // The page can be closed while the request is under way. After the wait, alive must be checked
    // before any member is used.
    const auto alive = foundation::guard(this);
    auto* repository = foundation::Scope::of(this).findOrBuild<core::CustomerRepository>();
    // A missing repository is treated like a failed request.
    bool failed = !repository;
    if (repository) {
        try {
            core::Customer fetched = co_await repository->getCustomerDetail(_p.customerId);
            if (!alive) co_return;
            _fetched = std::move(fetched);
            _rebuildTabs();
        } catch (...) {
            // An exception skips the check inside the try block, so alive is tested again below.
            // Only the flag is set here, and both kinds of failure share the handling that
            // follows.
            failed = true;
        }
    }
    // If a record was passed in, a failed load is silent and the page goes on showing that record.
    if (!alive || !failed || _p.customer) co_return;
    // Without a record there is nothing to show: this screen's own route goes.
    user_interface::MyToast::show(Strings::of(this).unachievable,
                                  user_interface::MyToastType::fail);
    foundation::Navigator::closeRouteOf(this);
}

void CustomerDetail::_scrollToTop() {
    if (auto* view = tabView(_tabs->currentIndex())) view->verticalScrollBar()->setValue(0);
}

// The event is passed on after the scroll, so the bar still receives its own mouse release.
bool CustomerDetail::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _bar && event->type() == QEvent::MouseButtonRelease) _scrollToTop();
    return QWidget::eventFilter(watched, event);
}

// The chat picture behind the page.
void CustomerDetail::paintEvent(QPaintEvent*) { paintChatBackground(this); }

}  // namespace dashboard

#include "moc_customer_detail.cpp"
