/*
 * Shows a paged, searchable list with a placeholder for loading and an empty view with a reload
 * button. User actions leave through the callbacks in Params (refresh, next page, search), and the
 * outcome returns through setView, which alone decides what is visible. The screen itself keeps
 * only the last view, the keyword and whether the search field is open. The keyword picks the
 * target of reloads and paging: the search when it is set, the plain list when it is empty.
 */
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "dashboard/presentation/widgets/progress_ring.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/lists/end_spaced_list_view.h"
#include "user_interface/presentation/widgets/lists/next_page_watch.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/color.h"

namespace dashboard {

namespace {
constexpr int nearEnd = 2048;
}  // namespace

DashboardListScreen::DashboardListScreen(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    setObjectName(QStringLiteral("DashboardListScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    _bar = new user_interface::AppbarCustom1(_p.title ? _p.title() : QString(),
                                             user_interface::Scale::current(), this);
    _bar->installEventFilter(this);
    _searchIcon = new user_interface::MyIconButton(
        {.icon = user_interface::glyphs::search, .onTap = [this] { openSearch(); }}, _bar);
    _searchIcon->setObjectName(QStringLiteral("DashboardListSearchIcon"));
    // The cast is unchecked: the bar's layout has to be a QHBoxLayout.
    static_cast<QHBoxLayout*>(_bar->layout())->addWidget(_searchIcon);
    column->addWidget(_bar);

    _searchField = new user_interface::SearchTextField(
        {.onSubmitted = [this](const QString& text) { submit(text); }}, this);
    _searchField->hide();
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->addWidget(_searchField);
    column->addLayout(searchRow);

    _area = new QStackedWidget(this);
    _listPage = new QWidget(_area);
    auto* listColumn = new QVBoxLayout(_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    _list = new user_interface::EndSpacedListView(0, _listPage);
    _list->setObjectName(QStringLiteral("DashboardList"));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view measures one row and assumes that size for the rest, so the delegate must give
    // every row the same height.
    _list->setUniformItemSizes(true);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    if (_p.model) {
        // setModel and setItemDelegate take no ownership, so the screen adopts both objects to
        // have them deleted with it.
        _p.model->setParent(this);
        _list->setModel(_p.model);
    }
    if (_p.delegate) {
        _p.delegate->setParent(this);
        _list->setItemDelegate(_p.delegate);
    }
    _list->viewport()->installEventFilter(this);
    // These callbacks read `_view` and `_keyword` when they are called, not when they are
    // attached, so both must be current before the watch checks.
    _pages = user_interface::NextPageWatch::attach(
        _list,
        {.ahead = nearEnd,
         .failed = [this] { return _view.failed; },
         .hasRows =
             [this] { return _keyword.isEmpty() ? _view.plainRows > 0 : _view.searchRows > 0; },
         .ask = [this] { _askNextPage(); }});
    listColumn->addWidget(_list, 1);
    // The placeholder row of a page on its way.
    _placeholder = new QWidget(_listPage);
    _placeholder->setObjectName(QStringLiteral("DashboardListPlaceholder"));
    auto* placeholderLayout = new QHBoxLayout(_placeholder);
    if (_p.placeholder) {
        placeholderLayout->setContentsMargins(0, 0, 0, 0);
        placeholderLayout->addWidget(_p.placeholder(_placeholder), 1);
    } else {
        placeholderLayout->addWidget(
            new ProgressRing(QColor::fromRgba(user_interface::colors::brand), 2, _placeholder), 0,
            Qt::AlignCenter);
    }
    _placeholder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    listColumn->addWidget(_placeholder);
    // Alone (nothing listed yet) the placeholder stands at the top.
    listColumn->addStretch(0);
    _area->addWidget(_listPage);

    auto* reloadButton = new user_interface::BoxButton(
        {.onTap = [this] { reload(); }, .label = ModuleLocalization::of(this).reload}, nullptr);
    _reload = reloadButton;
    _empty = new user_interface::ErrorView({.message = QString(), .button = reloadButton}, _area);
    _empty->setObjectName(QStringLiteral("DashboardListEmpty"));
    _area->addWidget(_empty);
    column->addWidget(_area, 1);

    _pull = user_interface::PullToRefresh::attach(
        _list,
        [this] {
            // False means that no plain refresh was started (a search was repeated, or a refresh
            // is already running), so the pull indicator is not set going.
            if (!reload()) return;
            _pull->setRefreshing(true);
            // A list with no rows whose first page is on its way already ends with that page.
            _pull->followBusy(_view.loading);
        },
        this);
    user_interface::CurrentLanguage::listen(
        this, [this](user_interface::Language) { _refreshLanguage(); });
    _refreshLanguage();
    // Needs `_pull` and `_pages`, so it comes after both are attached. The refresh follows last;
    // makeDashboardListScreen applies the holder's current state once this constructor returns, so
    // a state reached during the refresh is still shown.
    setView({});
    if (_p.refresh) _p.refresh();
}

// The binding's callback holds a QPointer, so this call does nothing if the holder was destroyed
// first.
DashboardListScreen::~DashboardListScreen() {
    // A search never outlives its screen.
    if (_p.search) _p.search(QString(), false);
}

void DashboardListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _refreshLanguage();
}

// Title, hint and empty message are functions in Params, called again here so that their words
// follow the language.
void DashboardListScreen::_refreshLanguage() {
    const auto& t = ModuleLocalization::of(this);
    if (_p.title) _bar->titleLabel()->setText(_p.title());
    if (_reload) _reload->setLabel(t.reload);
    _searchField->input()->setPlaceholderText(_p.searchHint ? _p.searchHint()
                                                            : t.inputSearchKeywords);
    _empty->messageLabel()->setText(_p.emptyMessage ? _p.emptyMessage(!_keyword.isEmpty())
                                                    : QString());
}

// Tells which of three looks is current. With no rows and `loading` set, the list page is in front
// but holds just the placeholder, hence "placeholder".
QString DashboardListScreen::area() const {
    if (_area->currentWidget() == _empty) return QStringLiteral("empty");
    return _view.plainRows == 0 && _view.searchRows == 0 ? QStringLiteral("placeholder")
                                                         : QStringLiteral("list");
}

// Example: 40 plain rows and a finished search with 0 hits make `searchEmpty` true, so the empty
// view covers the list. While that search is still loading, the 40 rows keep the list page in
// front and the placeholder shows below. With 0 plain rows and no loading, the empty view shows.
void DashboardListScreen::setView(const DashboardListView& view) {
    _view = view;
    const bool searchEmpty = view.searchLoaded && view.searchRows == 0;
    bool showList = false;
    if (!searchEmpty) showList = view.plainRows > 0 || view.loading;
    _area->setCurrentWidget(showList ? _listPage : static_cast<QWidget*>(_empty));
    _list->setVisible(view.plainRows > 0 || view.searchRows > 0);
    _placeholder->setVisible(view.loading || view.searchLoading);
    // With no plain rows both the icon and the field are hidden; `_isSearching` is kept, so the
    // right one returns with the rows.
    _searchIcon->setVisible(!_isSearching && view.plainRows > 0);
    _searchField->setVisible(_isSearching && view.plainRows > 0);
    _empty->messageLabel()->setText(_p.emptyMessage ? _p.emptyMessage(!_keyword.isEmpty())
                                                    : QString());
    _pull->followBusy(view.refreshing || view.loading);
    // Last, because the watch's callbacks judge by the `_view` stored above.
    _pages->check();
}

// The binding calls this after setView when a finished search holds no rows but the plain list
// does.
void DashboardListScreen::searchCleared() {
    if (_view.plainRows > 0 && isVisible()) scrollToTop();
}

void DashboardListScreen::openSearch() {
    _isSearching = true;
    // Applies the same view again just to swap the icon for the field, which has to be visible
    // before it takes the focus.
    setView(_view);
    _searchField->input()->setFocus();
}

// Text of blanks alone trims to an empty keyword, which sends later reloads and paging back to the
// plain list.
void DashboardListScreen::submit(const QString& text) {
    _keyword = text.trimmed();
    if (_p.search) _p.search(_keyword, true);
}

// Returns true only when a plain refresh was started. With a keyword set, the search is asked
// again as a new one, unless one is loading, and the result is false either way.
bool DashboardListScreen::reload() {
    if (!_keyword.isEmpty()) {
        if (!_view.searchLoading && _p.search) _p.search(_keyword, true);
        return false;
    }
    if (_view.refreshing || !_p.refresh) return false;
    _p.refresh();
    return true;
}

void DashboardListScreen::setEndSpace(int pixels) {
    // The constructor creates `_list` as an EndSpacedListView, which this cast relies on.
    static_cast<user_interface::EndSpacedListView*>(_list)->setEndSpace(pixels);
}

// No start value is set, so the slide begins at the current position; the animation deletes itself
// at the end.
void DashboardListScreen::scrollToTop() {
    auto* slide = new QPropertyAnimation(_list->verticalScrollBar(), "value", this);
    slide->setDuration(320);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(0);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// `atEnd` belongs to the rows on show, the search's or the plain list's. The loading tests prevent
// a second request for a page already on its way: with keyword "abc" and `searchLoading` set,
// nothing is sent.
void DashboardListScreen::_askNextPage() {
    if (_view.atEnd) return;
    if (!_keyword.isEmpty()) {
        if (!_view.searchLoading && _p.search) _p.search(_keyword, false);
    } else if (!_view.loading && !_view.refreshing && _p.nextPage) {
        _p.nextPage();
    }
}

bool DashboardListScreen::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the bar before `_list` is created, hence the test on it. The
    // event is not consumed, so the bar still handles the release itself.
    if (_list && watched == _bar && event->type() == QEvent::MouseButtonRelease) scrollToTop();
    return QWidget::eventFilter(watched, event);
}

// The chat picture across the top of the page, behind the list.
void DashboardListScreen::paintEvent(QPaintEvent*) {
    paintChatBackground(this, PictureFit::acrossTop);
}

}  // namespace dashboard
