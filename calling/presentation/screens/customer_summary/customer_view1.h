#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/data/customer_summary/customer_detail_model.h"

class QScrollArea;

namespace core {
class OrganizationBloc;
class OrganizationRepository;
}  // namespace core
namespace user_interface {
class AppbarCustom1;
class CustomerInforHistoryTab;
class CustomerTabView;
class DetailLastProduct;
class UtilsButton;
}  // namespace user_interface

namespace calling {

// The customer summary of a call as a page of its own, over the summary's background:
// the header tab, the latest order and the summary tabs under an app bar titled
// "Customer information", all read-only. A permitted agent gets a cart button that opens
// the lookup of the customer's purchases for the first organisation of the firm (while
// the dashboard offers that screen).
class CustomerView1 : public QWidget {
    Q_OBJECT
  public:
    // `repository` serves the page's own organisation holder (the shared client's by
    // default); the page asks it for the list at once.
    CustomerView1(core::CustomerData data, QString number,
                  std::unique_ptr<core::OrganizationRepository> repository = nullptr,
                  QWidget* parent = nullptr);
    ~CustomerView1() override;

    // Pushes the page for `data` on the navigator holding `context`; nullptr without one.
    static CustomerView1* open(QWidget* context, core::CustomerData data, QString number);

    const QString& number() const { return _number; }
    core::OrganizationBloc* organizations() const { return _organizations; }
    user_interface::AppbarCustom1* appBar() const { return _appBar; }
    user_interface::CustomerInforHistoryTab* headerTab() const { return _header; }
    user_interface::DetailLastProduct* latestOrder() const { return _latest; }
    user_interface::CustomerTabView* tabs() const { return _tabs; }
    QScrollArea* scrollArea() const { return _scroll; }
    // The cart button layer; nullptr while the agent may not use it.
    user_interface::UtilsButton* cartButton() const { return _cart; }

    // The agent may look up orders: any of the create rights of campaigns, customers or
    // tickets, and the dashboard offers the lookup.
    bool mayLookUpOrders() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void _build();
    void _utilsBuilder();
    void _lookUpOrders();
    void _placeCart();

    core::CustomerData _data;
    QString _number;
    std::unique_ptr<core::OrganizationRepository> _repository;
    core::OrganizationBloc* _organizations = nullptr;
    user_interface::AppbarCustom1* _appBar = nullptr;
    QScrollArea* _scroll = nullptr;
    user_interface::CustomerInforHistoryTab* _header = nullptr;
    user_interface::DetailLastProduct* _latest = nullptr;
    user_interface::CustomerTabView* _tabs = nullptr;
    user_interface::UtilsButton* _cart = nullptr;
    bool _listening = false;
};

}  // namespace calling
