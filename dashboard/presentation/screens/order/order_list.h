#pragma once

#include <QPointer>
#include <QWidget>

class QListView;

namespace user_interface {
class UtilsButton;
}

namespace dashboard {

class DashboardListScreen;
class OrderBloc;
class OrderCardDelegate;

// The sales orders page: the shared paged list screen over OrderBloc (search, pull or
// F5 to reload, paging near the end, empty view) with painted order cards, and the add
// button for agents who may create orders, which slides away at the end of a complete
// list. A tap on a card's name opens the customer, on its creator or updater that
// person's profile, on its note section (two notes or more) the notes sheet.
class OrderList : public QWidget {
    Q_OBJECT
  public:
    explicit OrderList(QWidget* parent = nullptr);

    DashboardListScreen* screen() const { return _screen; }
    QListView* list() const;
    user_interface::UtilsButton* addButton() const { return _add; }
    bool isAtEnd() const { return _isAtEnd; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _renderAddButton();
    void _onScrolled();
    void _onTap(const QPoint& pos);

    QPointer<OrderBloc> _bloc;
    DashboardListScreen* _screen = nullptr;
    OrderCardDelegate* _delegate = nullptr;
    user_interface::UtilsButton* _add = nullptr;
    bool _isAtEnd = false;
};

}  // namespace dashboard
