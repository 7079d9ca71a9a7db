/*
 * Shows the notification screen inside its own navigator: category tabs, a bar with refresh and
 * read-all, and the list. User actions become events to the two state holders found through the
 * scope, and the widgets are redrawn from the states these send back in _onCategories() and
 * _onList(). _currentType names the category shown, while _pages and _isLoading keep the page
 * asked for and the running request per category. _startAtTop and _placingRows control scrolling
 * while rows are replaced. The coroutines hold a QPointer to the screen and test it after each
 * wait, since the screen may be gone by then.
 */
#include "notifications/presentation/screens/notifications.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/constants/navigation_keys.h"
#include "core/nav_observer/custom_navigator_observer.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "core/services/connectivity.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "notifications/data/repositories/notification_repository_imp.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "notifications/presentation/widgets/notification_card.h"
#include "notifications/presentation/widgets/notification_card_actions.h"
#include "notifications/presentation/widgets/notification_list_view.h"
#include "notifications/presentation/widgets/notification_rows.h"
#include "user_interface/presentation/localization/notifications_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/lists/list_state_view.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace notifications {

namespace {

// Fills the screen when the background picture is not available.
constexpr QRgb kSeed = user_interface::colors::brand;
constexpr QRgb kReadAllRed = user_interface::colors::failRed;

// Looks the holder up from the widget's place in the tree. Callers test the result for null and
// then do without it.
NotificationCategoryBloc* categories(QWidget* w) {
    return foundation::Scope::of(w).findOrBuild<NotificationCategoryBloc>();
}
AllNotificationsBloc* lists(QWidget* w) {
    return foundation::Scope::of(w).findOrBuild<AllNotificationsBloc>();
}

// A label that reacts to a left click.
class ClickLabel : public QLabel {
  public:
    std::function<void()> onClick;
    using QLabel::QLabel;

  protected:
    // Reacts on release, and only when a handler has been set.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onClick) onClick();
    }
};

// The question before marking everything read.
class ReadAllPanel : public QWidget {
  public:
    // Both callbacks are only passed on to the buttons. The panel does not close itself; that is
    // left to whoever opened it.
    ReadAllPanel(std::function<void()> onNo, std::function<void()> onYes) {
        setObjectName(QStringLiteral("ReadAllDialog"));
        setAttribute(Qt::WA_TranslucentBackground);
        const auto& strings = ModuleLocalization::of(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* badge = new QLabel(this);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(64, 64);
        // The radius is half of the fixed 64 px side, which turns the square into a circle.
        badge->setStyleSheet(
            QStringLiteral("background:%1;border-radius:32px;")
                .arg(user_interface::cssColor(user_interface::colors::noticeBadge)));
        badge->setPixmap(user_interface::assetPixmap(QStringLiteral("assets/icons/icon_noti.png"),
                                                     QSizeF(32, 32)));
        layout->addWidget(badge, 0, Qt::AlignHCenter);
        auto* card = new QWidget(this);
        card->setObjectName(QStringLiteral("ReadAllCard"));
        card->setStyleSheet(QStringLiteral("#ReadAllCard{background:white;border-radius:16px;}"));
        card->setMinimumWidth(320);
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(20, 20, 20, 20);
        inner->setSpacing(16);
        auto* message = new QLabel(strings.areYouSureYouWantTo, card);
        message->setObjectName(QStringLiteral("ReadAllMessage"));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        message->setFont(user_interface::interFont(user_interface::sy(16)));
        inner->addWidget(message);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        no = new user_interface::BoxButton(
            {.onTap = std::move(onNo), .label = strings.no, .borderColor = QColor(Qt::gray)}, card);
        no->setObjectName(QStringLiteral("ReadAllNo"));
        yes =
            new user_interface::BoxButton({.onTap = std::move(onYes), .label = strings.yes}, card);
        yes->setObjectName(QStringLiteral("ReadAllYes"));
        row->addWidget(no, 1);
        row->addWidget(yes, 1);
        inner->addLayout(row);
        layout->addSpacing(-24);
        layout->addWidget(card);
    }
    // The card owns both buttons as their Qt parent; these pointers only give access to them.
    user_interface::BoxButton* no = nullptr;
    user_interface::BoxButton* yes = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- entry view

Notifications::Notifications(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Notifications"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _navigator = new foundation::Navigator(this);
    _navigator->setDebugLabel(core::NavigationKeys::navNotificationsState().debugLabel());
    layout->addWidget(_navigator);
    // Makes this navigator reachable through the global key; the destructor takes it back.
    core::NavigationKeys::navNotificationsState().attach(_navigator);
    // Without a scope above the parent the observer gets no size holder.
    auto* scope = foundation::Scope::maybeOf(parent);
    _observer = new core::CustomNavigatorObserver(
        _navigator, scope ? scope->findOrBuild<core::SizeHeightBloc>() : nullptr);
    _navigator->push(new foundation::PageRoute(new NotificationsMain(_navigator),
                                               foundation::RouteSettings{QStringLiteral("/")}));
}

Notifications::~Notifications() {
    // The observer was given the navigator, so it goes first, while the navigator, a child of this
    // widget, still exists.
    delete _observer;
    auto& key = core::NavigationKeys::navNotificationsState();
    // Another instance may have attached its own navigator to the key in the meantime; that one
    // must stay attached.
    if (key.navigator() == _navigator) key.detach();
}

// ---------------------------------------------------------------- screen

NotificationsMain::NotificationsMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationsMain"));
    // The widgets must exist before the listeners and the first drawing below, which use them.
    _build();
    auto* counters = categories(this);
    auto* list = lists(this);
    if (counters) {
        counters->listen(this, [this](const NotificationCategoryState&) { _onCategories(); });
        // The loader's fetch, every time the screen starts.
        counters->add(FetchNotificationCategory{});
    }
    if (list) list->listen(this, [this](const AllNotificationsState&) { _onList(); });
    // Draws from the state the holders already have, without waiting for their next change.
    _onCategories();
    _onList();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    foundation::spawn(_loadInitialNotifications());
}

// Drops categories that hold no notification at all and keeps the order of the rest. A category
// with a total of 5 and nothing unread still gets its tab.
std::vector<NotificationStatistic> NotificationsMain::shownCategories(
    const NotificationData& data) {
    std::vector<NotificationStatistic> shown;
    for (const auto& entry : data.statistic)
        if (entry.total > 0) shown.push_back(entry);
    return shown;
}

// The count appears from 1 upwards: ("Tasks", 3) gives "Tasks (3)", while ("Tasks", 0) gives just
// "Tasks".
QString NotificationsMain::tabLabel(const QString& name, qint64 unread) {
    return unread >= 1 ? name + QStringLiteral(" (") + QString::number(unread) + QLatin1Char(')')
                       : name;
}

// Position i holds the category code of tab i, with the empty code for All at 0. _rebuildTabs()
// adds its tabs from the same filtered list, and the two must stay in the same order, or a click
// would load another category than the one it names. Until the counters are loaded, All is the
// only key.
QStringList NotificationsMain::tabKeys() const {
    QStringList keys{QString()};
    if (_categoriesLoaded)
        for (const auto& entry : shownCategories(_data)) keys << entry.object;
    return keys;
}

void NotificationsMain::_build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    _topBar = new QWidget(this);
    _topBar->setObjectName(QStringLiteral("NotificationsTopBar"));
    auto* top = new QVBoxLayout(_topBar);
    top->setContentsMargins(12, 8, 12, 8);
    top->addStretch(1);
    _tabs = new QTabBar(_topBar);
    _tabs->setObjectName(QStringLiteral("NotificationTabs"));
    _tabs->setExpanding(false);
    _tabs->setDrawBase(false);
    _tabs->setUsesScrollButtons(true);
    _tabs->setFont(user_interface::interFont(user_interface::sy(14), 500));
    _tabs->setStyleSheet(QStringLiteral(
        // Each label on a ground dark enough for white text (4.5:1 and more) whatever the
        // picture beneath.
        "QTabBar{background:transparent;}"
        "QTabBar::tab{color:white;background:rgba(0,0,0,200);padding:6px 14px;margin:3px;"
        "border-radius:15px;}"
        "QTabBar::tab:selected{background:white;color:black;font-weight:600;}"));
    connect(_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The tab bar reports -1 when it has no current tab left.
        if (index >= 0) selectTab(index);
    });
    top->addWidget(_tabs);
    layout->addWidget(_topBar);

    // The rows lie on a light grey ground, refresh and read all above them.
    auto* ground = new QWidget(this);
    ground->setObjectName(QStringLiteral("NotificationsBody"));
    ground->setStyleSheet(QStringLiteral("#NotificationsBody{background:%1;}")
                              .arg(user_interface::cssColor(user_interface::colors::grey100)));
    auto* column = new QVBoxLayout(ground);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    layout->addWidget(ground, 1);

    _listBar = new QWidget(ground);
    auto* bar = new QHBoxLayout(_listBar);
    bar->setContentsMargins(12, 6, 12, 6);
    auto* refreshLabel = new ClickLabel(_listBar);
    refreshLabel->setObjectName(QStringLiteral("RefreshButton"));
    refreshLabel->setText(user_interface::symbols::rotate());
    refreshLabel->setFont(user_interface::interFont(20, 600));
    refreshLabel->setCursor(Qt::PointingHandCursor);
    refreshLabel->onClick = [this] { refresh(); };
    bar->addWidget(refreshLabel);
    bar->addStretch(1);
    auto* readAll = new ClickLabel(_listBar);
    readAll->setObjectName(QStringLiteral("ReadAllBar"));
    readAll->setCursor(Qt::PointingHandCursor);
    readAll->onClick = [this] { openReadAll(); };
    _readAll = readAll;
    _readAllLabel = readAll;
    bar->addWidget(readAll);
    column->addWidget(_listBar);

    auto* view = new NotificationListView;
    _list = view;
    _model = view->rows();
    _card = view->card();
    _body = new user_interface::ListStateView(_list, user_interface::Scale::current(), ground);
    _body->setObjectName(QStringLiteral("NotificationsStates"));
    // Pulled past its top, or F5 anywhere on the screen.
    _body->setOnRefresh([this] { refresh(); }, this);
    column->addWidget(_body, 1);
    _actions = new NotificationCardActions(_list, _model);
    connect(_card, &NotificationCard::tapped, this,
            [this](const QModelIndex& index) { _actions->onTap(index.row()); });
    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _maybeLoadMore(); });
    // A page that arrives while the agent waits at the end (or that does not fill the
    // view) brings the next one without another turn of the wheel.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _maybeLoadMore(); });
    // Both calls come last because they use the bar, the body, the label and the tabs made above.
    _showLoading();
    _retranslate();
}

QWidget* NotificationsMain::errorPage() const { return _body->messagePage(); }

// The bar with refresh and read-all is visible only together with rows; the loading and message
// views hide it.
void NotificationsMain::_showList() {
    _listBar->show();
    _body->showList();
}

void NotificationsMain::_showLoading() {
    _listBar->hide();
    _body->showLoading();
}

void NotificationsMain::_showFailure() {
    // Nothing of the category is shown: the copies of its read marks go with it.
    _model->follow({}, false);
    _listBar->hide();
    const auto& strings = ModuleLocalization::of(this);
    _body->showMessage(strings.canNotLoadNotifications, strings.reload, [this] { this->reload(); });
}

void NotificationsMain::_retranslate() {
    const auto& strings = ModuleLocalization::of(this);
    // The label text is rich text, so the translated words are escaped; otherwise a "<" or "&" in
    // them would be read as markup.
    _readAllLabel->setText(QStringLiteral("<span style='color:%1'>%2 %3</span>")
                               .arg(user_interface::cssColor(user_interface::colors::failRed),
                                    strings.readAll.toHtmlEscaped(),
                                    user_interface::symbols::check()));
    _readAllLabel->setFont(user_interface::interFont(user_interface::sy(14), 500));
    // The failure view in the new language.
    if (_body->shown() == user_interface::ListStateView::Shown::message) _showFailure();
    _rebuildTabs();
}

// Takes over the counters, redraws tabs and the read-all label, and finally the list. During a
// fetch the data taken earlier is kept, so read-all does not flicker between enabled and disabled.
void NotificationsMain::_onCategories() {
    auto* counters = categories(this);
    if (!counters) return;
    _categoriesLoaded = counters->isLoaded();
    const NotificationData data = counters->categoryModel().data;
    // In the counters' other states their last known data stays for the bar.
    if (_categoriesLoaded || !counters->is<NotificationCategoryLoading>()) _data = data;
    _rebuildTabs();
    auto* effect = _readAll;
    // A disabled widget gets no mouse clicks, so the read-all question cannot be opened from here
    // when nothing is unread.
    effect->setEnabled(_data.total_unread > 0);
    effect->setStyleSheet(_data.total_unread > 0 ? QString() : QStringLiteral("color:gray;"));
    _readAllLabel->setText(QStringLiteral("<span style='color:%1'>%2 %3</span>")
                               .arg(_data.total_unread > 0
                                        ? user_interface::cssColor(user_interface::colors::failRed)
                                        : QStringLiteral("rgba(229,57,53,128)"),
                                    ModuleLocalization::of(this).readAll.toHtmlEscaped(),
                                    user_interface::symbols::check()));
    _onList();
}

void NotificationsMain::_rebuildTabs() {
    const auto& strings = ModuleLocalization::of(this);
    const QStringList keys = tabKeys();
    // Gives 0 for All, a positive index for a category that is present and -1 for one that has no
    // tab at the moment.
    const int selected = int(keys.indexOf(_currentType));
    // Removing and adding tabs changes the current index. Unblocked, each change would reach
    // selectTab() and start a load.
    const QSignalBlocker block(_tabs);
    while (_tabs->count() > 0) _tabs->removeTab(0);
    _tabs->addTab(tabLabel(strings.all, _categoriesLoaded ? _data.total_unread : 0));
    if (_categoriesLoaded)
        for (const auto& entry : shownCategories(_data))
            _tabs->addTab(tabLabel(entry.name, entry.unread));
    if (selected > 0) {
        _tabs->setCurrentIndex(selected);
    } else {
        // The selected category is gone: back to All, its rows shown again.
        _tabs->setCurrentIndex(0);
        // Falls back to All only when the counters are loaded and really lack the category. While
        // they are still loading the keys are just All, so a selected "CHAT" also gives -1; the
        // bar then shows All for a moment, but _currentType stays and its tab is selected again
        // once the counters arrive.
        if (selected < 0 && _categoriesLoaded && !_currentType.isEmpty()) {
            _currentType.clear();
            _pages[QString()] = 0;
            _startAtTop = true;
            _isLoading[QString()] = false;
            foundation::spawn(_loadNotificationsForType(QString()));
        }
    }
}

// Starts the chosen category afresh at page 0, also when it is the current one. An index without a
// key is ignored.
void NotificationsMain::selectTab(int index) {
    const QStringList keys = tabKeys();
    if (index < 0 || index >= keys.size()) return;
    const QString key = keys.at(index);
    if (_tabs->currentIndex() != index) {
        // When called from code the bar has to follow. The blocked signal keeps it from calling
        // this method a second time.
        const QSignalBlocker block(_tabs);
        _tabs->setCurrentIndex(index);
    }
    _currentType = key;
    _pages[key] = 0;
    // Cleared so that _loadNotificationsForType() does not take an earlier request of this
    // category for a running one and skip the load.
    _isLoading[key] = false;
    // The rows of the category come with its first page.
    _startAtTop = true;
    _showLoading();
    foundation::spawn(_loadNotificationsForType(key));
}

// Picks the view for the list's present state: loading, message or rows. Rows already held win
// over loading and error, so the message appears only when there is nothing to show.
void NotificationsMain::_onList() {
    auto* list = lists(this);
    if (!list) return;
    const QString key = _currentType;
    // A reload keeps the rows on screen while it is on its way and when it fails.
    const bool hasRows = !list->data().notifications.empty();
    if (list->is<AllNotificationsError>()) _isLoading[key] = false;
    if (list->is<AllNotificationsLoading>() && _pages.value(key, 0) == 0 && !hasRows) {
        _showLoading();
        return;
    }
    if (!list->isShowingRows() && !hasRows) {
        _showFailure();
        return;
    }
    _isLoading[key] = false;
    std::vector<core::Notification> rows;
    // With a category selected only its own rows pass, since the holder may still carry the list
    // of another one. All takes every row.
    for (const auto& n : list->data().notifications)
        if (key.isEmpty() || n.type == key) rows.push_back(n);
    if (rows.empty()) {
        _showFailure();
        return;
    }
    // Rows change where they stand and further pages go after them, so the reading
    // position holds (read marks from an opened conversation move nothing); a first
    // page the agent asked for, or a list made anew, starts at the top.
    _placingRows = true;
    const bool anew = _model->follow(rows, !list->data().hasReachedMax);
    // _startAtTop outlives the loading state and is used up only by a loaded page 0. A further
    // page arriving, say page 1, leaves the reading position alone.
    if (anew || (_startAtTop && list->is<AllNotificationsLoaded>() && list->data().page == 0)) {
        _startAtTop = false;
        _list->scrollToTop();
    }
    _placingRows = false;
    _showList();
    // The check is queued so that it runs after the view has had a chance to lay out the new rows.
    // After an error none is queued, or a failing further page would be asked for again at once,
    // over and over.
    if (!list->is<AllNotificationsError>())
        QTimer::singleShot(0, this, [self = QPointer<NotificationsMain>(this)] {
            if (self) self->_maybeLoadMore();
        });
}

// Asks for the next page once the view is near its end and nothing speaks against it: no rows
// being placed, a visible list, no request running for the category and a further page left.
void NotificationsMain::_maybeLoadMore() {
    auto* list = lists(this);
    QScrollBar* bar = _list->verticalScrollBar();
    if (_placingRows || !list || !_list->isVisible()) return;
    // With a maximum of 1000, a value of 899 is too early and 900 is enough. A maximum of 0 means
    // the rows do not fill the view, so the next page is wanted right away.
    if (bar->maximum() > 0 && bar->value() < 0.9 * bar->maximum()) return;
    if (!list->takesFurtherPages() || list->data().hasReachedMax) return;
    const QString key = _currentType;
    if (_isLoading.value(key, false)) return;
    _isLoading[key] = true;
    // The page after the last one the list holds (a failed one is asked again, not skipped).
    _pages[key] = list->data().page + 1;
    list->add(FilterNotificationsEvent{key, _pages[key]});
}

// Sends the request for the page noted in _pages. The key is taken by value, because the coroutine
// outlives the call and _currentType may change while it waits.
QCoro::Task<> NotificationsMain::_loadNotificationsForType(QString key) {
    const QPointer<NotificationsMain> self(this);
    const bool online = co_await core::Connectivity::registeredOrSystem()->isOnline();
    if (!self) co_return;
    if (!online) {
        _isLoading[key] = false;
        // Replaces the loading view that selectTab() has put up with whatever the holder has;
        // without an answer coming, nothing else would.
        _onList();
        user_interface::MyToast::show(ModuleLocalization::of(this).noInternetConnection,
                                      user_interface::MyToastType::fail);
        co_return;
    }
    // Tested after the wait: of two calls for the same category that waited together, the first
    // sets the flag and the second stops here.
    if (_isLoading.value(key, false)) co_return;
    _isLoading[key] = true;
    if (auto* list = lists(this)) list->add(FilterNotificationsEvent{key, _pages.value(key, 0)});
}

// The first load when the screen starts. Offline it ends without a toast, unlike the loads the
// user asks for.
QCoro::Task<> NotificationsMain::_loadInitialNotifications() {
    const QPointer<NotificationsMain> self(this);
    const bool online = co_await core::Connectivity::registeredOrSystem()->isOnline();
    if (!self || !online) co_return;
    _pages[QString()] = 0;
    _startAtTop = true;
    _isLoading[QString()] = true;
    if (auto* list = lists(this)) list->add(FilterNotificationsEvent{QString(), 0});
    if (auto* counters = categories(this)) counters->add(RefreshNotificationCategory{});
}

void NotificationsMain::refresh() { foundation::spawn(_refresh(_currentType)); }

// Offline, the rows, the page and the flags stay untouched and only a toast appears.
QCoro::Task<> NotificationsMain::_refresh(QString key) {
    const QPointer<NotificationsMain> self(this);
    const bool online = co_await core::Connectivity::registeredOrSystem()->isOnline();
    if (!self) co_return;
    if (!online) {
        user_interface::MyToast::show(ModuleLocalization::of(this).noInternetConnection,
                                      user_interface::MyToastType::fail);
        co_return;
    }
    _pages[key] = 0;
    _startAtTop = true;
    // Set without testing it first, so a refresh goes out even while another page is loading; page
    // 0 replaces the list in the holder anyway.
    _isLoading[key] = true;
    if (auto* counters = categories(this)) counters->add(RefreshNotificationCategory{});
    if (auto* list = lists(this)) list->add(FilterNotificationsEvent{key, 0});
}

void NotificationsMain::reload() {
    // Back to the first page of the category, whatever was asked before.
    _pages[_currentType] = 0;
    _startAtTop = true;
    // Cleared so that the load below is not skipped as already running.
    _isLoading[_currentType] = false;
    foundation::spawn(_loadNotificationsForType(_currentType));
}

// Opens the question only when something is unread and no question is open yet; _readAllRoute
// doubles as the mark for that.
void NotificationsMain::openReadAll() {
    if (_data.total_unread <= 0 || _readAllRoute) return;
    auto* navigator = foundation::Navigator::of(this);
    if (!navigator) return;
    auto* panel = new ReadAllPanel([this] { _closeReadAll(); },
                                   [this] { foundation::spawn(confirmReadAll()); });
    foundation::ModalOptions options;
    options.barrierColor = QColor::fromRgba(user_interface::colors::black51);
    // Clicking beside the panel or pressing Escape does not dismiss it. The question ends through
    // _closeReadAll(), which also clears _readAllRoute so that it can be opened again.
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    options.canLeave = false;
    _readAllRoute = new foundation::ModalRoute(
        panel, options, foundation::RouteSettings{QStringLiteral("readAll")});
    navigator->push(_readAllRoute);
}

// Does nothing when no question is open.
void NotificationsMain::_closeReadAll() {
    if (!_readAllRoute) return;
    if (auto* navigator = foundation::Navigator::of(this)) navigator->removeRoute(_readAllRoute);
    _readAllRoute = nullptr;
}

// Marks everything read on the server, then reloads the current category and the counters. The
// panel stays open during the request and closes at the end, whether it succeeded or not.
QCoro::Task<> NotificationsMain::confirmReadAll() {
    if (_readAllRunning) co_return;  // one request per question
    _readAllRunning = true;
    const QPointer<NotificationsMain> self(this);
    const QString key = _currentType;
    const bool online = co_await core::Connectivity::registeredOrSystem()->isOnline();
    // Past this point a destroyed screen must not be touched, not even to reset _readAllRunning.
    if (!self) co_return;
    if (!online) {
        user_interface::MyToast::show(ModuleLocalization::of(this).noInternetConnection,
                                      user_interface::MyToastType::fail);
    } else {
        bool done = false;
        try {
            // Lives in the coroutine's frame, so it lasts until the request has been answered.
            ReadAllNotificationRepositoryImp repository;
            const auto answer = co_await repository.readAllNotification();
            done = answer.success;
        } catch (...) {
            // An exception counts the same as an answer without success; both lead to the toast
            // below.
            done = false;
        }
        if (!self) co_return;
        if (done) {
            _pages[key] = 0;
            _startAtTop = true;
            _isLoading[key] = true;
            if (auto* list = lists(this)) list->add(FilterNotificationsEvent{key, 0});
            if (auto* counters = categories(this)) counters->add(RefreshNotificationCategory{});
        } else {
            // Nothing was changed here: the counters and the list stay as they are.
            user_interface::MyToast::show(ModuleLocalization::of(this).markReadFailed,
                                          user_interface::MyToastType::fail);
        }
    }
    _readAllRunning = false;
    _closeReadAll();
}

void NotificationsMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The top bar takes 15% of the height but at least 56 px: a height of 1000 gives 150, while
    // 300 would give 45 and so gets 56.
    _topBar->setFixedHeight(std::max(56, int(height() * 0.15)));
}

void NotificationsMain::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap background = user_interface::assetPixmap(
        QStringLiteral("assets/images/background_chat.png"), QSizeF(size()));
    if (background.isNull())
        p.fillRect(rect(), QColor::fromRgba(kSeed));
    else
        p.drawPixmap(rect(), background);
}

}  // namespace notifications

#include "moc_notifications.cpp"
