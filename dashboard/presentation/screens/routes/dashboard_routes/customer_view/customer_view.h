#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/data/customer_summary/customer_data_list.h"

class QVBoxLayout;

namespace user_interface {
class UtilsButton;
}

namespace dashboard {

class CustomerDetailBloc;
struct CustomerDetailState;

// The customer record of an outbound-campaign contact: the summary's header card, the
// latest order and the order tabs, with the order lookup (cart) and the contact notes. It
// looks the contact up by phone, else by its phone-stock entry; with neither it shows the
// empty summary. The cart is off without a phone or a known organisation.
class CustomerView : public QWidget {
    Q_OBJECT
  public:
    CustomerView(std::optional<core::CustomerDataList> customerData, qint64 idCampaign,
                 std::optional<qint64> idPhonestock, QWidget* parent = nullptr);

    QWidget* cartButton() const;
    QWidget* historyButton() const;
    bool showsSpinner() const { return _spinner; }
    // The contact's phone, or "" without one.
    QString phone() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void _bodyScreen(const CustomerDetailState& state);
    QCoro::Task<> _openNotes();
    void _openCart();
    void _renderButtons();

    std::optional<core::CustomerDataList> _customerData;
    qint64 _idCampaign = 0;
    std::optional<qint64> _idPhonestock;
    QPointer<CustomerDetailBloc> _detail;
    QWidget* _content = nullptr;
    QVBoxLayout* _contentColumn = nullptr;
    bool _spinner = false;
    user_interface::UtilsButton* _cart = nullptr;
    user_interface::UtilsButton* _history = nullptr;
};

}  // namespace dashboard
