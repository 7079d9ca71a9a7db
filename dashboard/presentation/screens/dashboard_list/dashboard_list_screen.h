#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class QStackedWidget;

namespace user_interface {
class BoxButton;
class NextPageWatch;
class PullToRefresh;
class AppbarCustom1;
class ErrorView;
class SearchTextField;
}  // namespace user_interface

namespace dashboard {

// What the list screen shows of its holder's state, whatever the record.
struct DashboardListView {
    int plainRows = 0;
    int searchRows = 0;
    bool loading = false;  // a next page of the plain list
    bool refreshing = false;
    bool searchLoading = false;
    bool searchLoaded = false;  // the state is the search's loaded one
    bool failed = false;        // the last page, refresh or search failed
    bool atEnd = false;         // the list shown (the search's while one runs) has its last page
    bool operator==(const DashboardListView&) const = default;
};

// The screen of a paged dashboard list (contracts, check-ins, ...): the page's title
// bar with a search icon that opens the search field, a tap on the bar scrolls to the
// top, pull (or F5) reloads, the next page is asked within 2048 px of the end, a
// placeholder row while a page loads, an empty view with a reload button. Leaving the
// screen ends its search. The rows are the holder's, in `model` (see
// bindDashboardList in dashboard_list_binding.h).
class DashboardListScreen : public QWidget {
    Q_OBJECT

  public:
    struct Params {
        std::function<QString()> title;
        // The empty view's message: with a search keyword, or without.
        std::function<QString(bool withKeyword)> emptyMessage;
        // The search field's hint ("Input search keywords..." when absent).
        std::function<QString()> searchHint;
        QAbstractItemModel* model = nullptr;        // the rows shown, owned by the screen
        QAbstractItemDelegate* delegate = nullptr;  // their painter, owned by the screen
        std::function<void()> refresh;
        std::function<void()> nextPage;
        std::function<void(const QString& keyword, bool isNew)> search;
        // The placeholder card of a page on its way (a spinner when absent).
        std::function<QWidget*(QWidget* parent)> placeholder;
    };

    explicit DashboardListScreen(Params params, QWidget* parent = nullptr);
    ~DashboardListScreen() override;

    void setView(const DashboardListView& view);
    // A search answer came back empty while the plain list has rows: back to the top.
    void searchCleared();

    bool isSearching() const { return _isSearching; }
    const QString& keyword() const { return _keyword; }
    QListView* list() const { return _list; }
    // Free room under the last row that scrolls with the rows (none at first): the last card
    // can be read above a button floating over the list's corner.
    void setEndSpace(int pixels);
    QWidget* searchIcon() const { return _searchIcon; }
    user_interface::SearchTextField* searchField() const { return _searchField; }
    QWidget* placeholder() const { return _placeholder; }
    user_interface::ErrorView* emptyView() const { return _empty; }
    // Which area shows: "list", "placeholder" or "empty".
    QString area() const;

    void openSearch();
    void submit(const QString& text);
    // True when a reload of the plain list went out (a search reloads at once).
    bool reload();
    user_interface::PullToRefresh* pull() const { return _pull; }
    void scrollToTop();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The texts follow the language of where the screen is shown.
    void showEvent(QShowEvent* event) override;

  private:
    void _askNextPage();
    void _refreshLanguage();

    Params _p;
    DashboardListView _view;
    bool _isSearching = false;
    QString _keyword;
    user_interface::AppbarCustom1* _bar = nullptr;
    QWidget* _searchIcon = nullptr;
    user_interface::SearchTextField* _searchField = nullptr;
    QStackedWidget* _area = nullptr;
    QListView* _list = nullptr;
    QWidget* _placeholder = nullptr;
    QWidget* _listPage = nullptr;
    user_interface::ErrorView* _empty = nullptr;
    QPointer<user_interface::BoxButton> _reload;
    user_interface::PullToRefresh* _pull = nullptr;
    user_interface::NextPageWatch* _pages = nullptr;
};

}  // namespace dashboard
