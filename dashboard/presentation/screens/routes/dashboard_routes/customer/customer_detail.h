#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/data/customers/customer.h"

class QStackedWidget;
class QTabBar;
class QScrollArea;

namespace user_interface {
class AppbarCustom1;
class UtilsButton;
}  // namespace user_interface

namespace dashboard {

// The full record of one CRM customer: a title with its id, then the Information, Notes
// and History tabs. Whatever it was opened with, it fetches the whole record once after
// it shows and redraws from it. A failed fetch keeps a record handed in; without one the
// screen closes its own route (not whatever lies on top by then) and says so. Its action
// opens a ticket for the customer; it steps aside while the shown tab rests at its end.
class CustomerDetail : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        qint64 customerId = -1;
        QString customerName;
        std::optional<core::Customer> customer;
    };
    explicit CustomerDetail(Params params, QWidget* parent = nullptr);

    // The fetched record, else the one handed in, else none.
    std::optional<core::Customer> currentCustomer() const;
    QString title() const;
    QTabBar* tabs() const { return _tabs; }
    QScrollArea* tabView(int index) const;
    // "Ticket creating" for this customer (with the right to create tickets), or null.
    user_interface::UtilsButton* ticketAction() const { return _action; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QCoro::Task<> _fetchCustomer();
    void _rebuildTabs();
    void _scrollToTop();
    void _placeAction();

    Params _p;
    std::optional<core::Customer> _fetched;
    user_interface::AppbarCustom1* _bar = nullptr;
    QTabBar* _tabs = nullptr;
    QStackedWidget* _views = nullptr;
    user_interface::UtilsButton* _action = nullptr;
};

}  // namespace dashboard
