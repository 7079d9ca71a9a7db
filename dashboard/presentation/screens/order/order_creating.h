#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "dashboard/data/models/cart/cart.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace user_interface {
class BoxButton;
class NormalTextField;
}  // namespace user_interface

namespace dashboard {

class BoxButtonSlot;
class CustomerFormPart;
class FormSectionHeader;
class MyCartInfoCard;
class OrderBloc;
class OrderItemsBloc;
class PinnedSectionHeaders;
struct OrderListData;

// The form that turns product lines into a sales order, as a page or in the order
// sheet: the customer part, the lines (from the catalogue one at a time, or from the
// saved cart) with their quantities and notes, the store, the service and the payment
// method, and the totals per currency. Create checks the required items in order
// (customer with a phone, lines, store, service, payment) and sends one order at a
// time; a created order removes the saved lines it used and closes the form.
class OrderCreating : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        bool asSheet = false;
        std::optional<std::vector<Cart>> initialCarts;
    };
    explicit OrderCreating(Params params, QWidget* parent = nullptr);
    ~OrderCreating() override;

    CustomerFormPart* customerPart() const { return _customer; }
    const std::vector<Cart>& carts() const { return _carts; }
    const std::vector<qint64>& usedProductIds() const { return _usedProductIds; }
    QString totalsText() const;
    QLabel* totalsView() const { return _totals; }
    user_interface::BoxButton* createButton() const;
    user_interface::NormalTextField* field(const QString& name) const;
    QList<MyCartInfoCard*> lineCards() const;
    QScrollArea* scrollArea() const { return _scroll; }
    qint64 idStore() const { return _idStore; }
    // Whether the agent has entered anything an unasked close would lose: a customer, a
    // line or a choice.
    bool holdsEntries() const;

    // What the sheets hand over.
    void _onProductsChosen(const Cart& line, bool pop = true);
    void _onMyCartsChosen(const std::vector<Cart>& lines, const std::vector<qint64>& ids);
    void _onDismissed(int index);
    void _change(const Cart& line, bool update = true);
    void _pickProduct();
    void _openCart();
    // As the agent presses Create.
    void _startCreating();

  protected:
    // A tap on the title bar scrolls the form to its top.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shown in its route (page or sheet), the form answers the route's requests to leave.
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* _renderCartField(QWidget* parent);
    QWidget* _renderOrderInfoField(QWidget* parent);
    QWidget* _renderCreateField(QWidget* parent);
    void _renderLines();
    void _renderChoices();
    void _renderErrors();
    void _renderTotals();
    void _create();
    void _setCarts(std::vector<Cart> carts);
    void _listener(const OrderListData& data, bool adding, bool failed);
    bool _mayLeave();

    Params _p;
    qint64 _requestId = 0;
    bool _sent = false;
    QPointer<OrderBloc> _orders;
    QPointer<OrderItemsBloc> _items;
    QScrollArea* _scroll = nullptr;
    PinnedSectionHeaders* _pins = nullptr;
    CustomerFormPart* _customer = nullptr;
    qint64 _idStore = -1, _idService = -1, _idPayment = -1;
    std::vector<Cart> _carts;
    std::vector<QString> _currencies;
    std::vector<qint64> _usedProductIds;
    FormSectionHeader* _productsHeader = nullptr;
    QWidget* _productsKey = nullptr;
    QVBoxLayout* _lines = nullptr;
    QLabel* _noLines = nullptr;
    QLabel* _totals = nullptr;
    BoxButtonSlot* _createSlot = nullptr;
    QWidget* _bar = nullptr;
    QPointer<QObject> _discardQuestion;
};

}  // namespace dashboard
