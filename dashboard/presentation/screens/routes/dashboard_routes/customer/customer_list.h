#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/data/customers/customer.h"
#include "user_interface/presentation/widgets/lists/chunked_list_model.h"

class QListView;
class QStackedWidget;
class QLabel;

namespace core {
class CustomerBloc;
struct CustomerState;
}  // namespace core
namespace user_interface {
class SearchTextField;
class UtilsButton;
class MyIconButton;
class PullToRefresh;
class NextPageWatch;
}  // namespace user_interface

namespace dashboard {

class CustomerInfoCard;

// The CRM customers of the shared list as painted cards: pages follow as the agent
// scrolls (or while the rows do not fill the view), a search by name or number pages on
// its own, a wheel pull at the top reloads. As a page it opens a customer's record; in the
// picker sheet (`onSelected`) a tap hands the customer over. Leaving ends any search.
class CustomerList : public QWidget {
    Q_OBJECT
  public:
    // The holder's rows themselves (shared with its states, not copied).
    using Model = user_interface::ChunkedListModel<core::Customer>;
    struct Params {
        bool isBottomSheet = false;
        std::function<void(const core::Customer&)> onSelected;
    };
    explicit CustomerList(Params params, QWidget* parent = nullptr);
    ~CustomerList() override;

    QListView* list() const { return _list; }
    Model* model() const { return _model; }
    CustomerInfoCard* card() const { return _card; }
    user_interface::SearchTextField* searchField() const { return _searchField; }
    QWidget* searchIcon() const;
    QWidget* createButton() const;
    QWidget* emptyView() const { return _empty; }
    QLabel* emptyMessage() const { return _emptyMessage; }
    bool showsPlaceholder() const;
    bool isAtEnd() const { return _isAtEnd; }
    const QString& searchText() const { return _searchText; }

    // As the agent does: a search (submitted text), a reload, a tap at a point of a row.
    void search(const QString& text);
    // True when a reload of the plain list went out (a search reloads at once).
    bool refresh();
    void tapRow(int row, QPoint at);
    user_interface::PullToRefresh* pull() const { return _pull; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _render(const core::CustomerState& state);
    void _renderChrome(const core::CustomerState& state);
    void _onScrolled();
    void _askNextPage();
    void _customerTapped(const core::Customer& customer);
    void _startSearching();
    void _scrollToTop();

    Params _p;
    QPointer<core::CustomerBloc> _bloc;
    bool _isSearching = false;
    bool _isAtEnd = false;
    bool _showingSearch = false;
    QString _searchText;
    QStackedWidget* _stack = nullptr;
    QListView* _list = nullptr;
    Model* _model = nullptr;
    CustomerInfoCard* _card = nullptr;
    QWidget* _empty = nullptr;
    QLabel* _emptyMessage = nullptr;
    QWidget* _placeholder = nullptr;
    QWidget* _more = nullptr;
    bool _searchWasLoading = false;
    user_interface::SearchTextField* _searchField = nullptr;
    user_interface::MyIconButton* _searchIcon = nullptr;
    user_interface::UtilsButton* _create = nullptr;
    user_interface::PullToRefresh* _pull = nullptr;
    user_interface::NextPageWatch* _pages = nullptr;
};

}  // namespace dashboard
