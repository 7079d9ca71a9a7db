#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/data/customers/customer.h"

class QScrollArea;
class QLabel;
class QVBoxLayout;

namespace core {
class CustomerBloc;
struct CustomerState;
class AddressItemsBloc;
}  // namespace core
namespace user_interface {
class NormalTextField;
class BoxButton;
}  // namespace user_interface

namespace dashboard {

class CustomerItemsBloc;
class TicketItemsBloc;

// The form that creates a CRM customer, as a page or in the creation sheet: three
// sections (common, personal, address) whose titles stay on top while they scroll by,
// then Create. Only the name and the main number are required (trimmed first); the
// province, district and ward choose in cascade. The shared list sends the customer; the
// answer counts for this form only (another form's creation is not this one's). Missing
// option lists are asked for when the form opens.
class CustomerCreating : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        bool isBottomSheet = false;
        std::function<void(const core::Customer&)> onCustomerCreated;
    };
    explicit CustomerCreating(Params params, QWidget* parent = nullptr);
    ~CustomerCreating() override;

    // The body the form would send now.
    core::CustomerCreatingEntity entity() const;
    user_interface::NormalTextField* field(const QString& name) const;
    user_interface::BoxButton* createButton() const { return _createButton; }
    QScrollArea* scrollArea() const { return _scroll; }
    QLabel* stickyHeader() const { return _sticky; }
    bool showsRequiredMarks() const { return _showRequired; }

    // As the agent presses Create.
    void create();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Texts {
        QString code, fullName, companyName, phone1, phone2, email, idNumber, birthday, note,
            street, address;
    };
    struct Ids {
        std::optional<qint64> type, source, owner, card, gender, career, contactChannel, country,
            province, district, ward;
    };

    QWidget* _renderCommonInfoField(QWidget* parent);
    QWidget* _renderPersonalInfoField(QWidget* parent);
    QWidget* _renderAddressField(QWidget* parent);
    QWidget* _renderCreateField(QWidget* parent);
    void _renderCreateButton(bool busy);
    QLabel* _sectionHeader(const QString& title, QWidget* parent);
    user_interface::NormalTextField* _text(const QString& name, const QString& label,
                                           const QString& hint, QString Texts::*value,
                                           bool required, QWidget* parent);
    user_interface::NormalTextField* _choice(const QString& name, const QString& label,
                                             const QString& hint, std::optional<qint64> Ids::*id,
                                             bool search, QWidget* parent);
    void _listener(const core::CustomerState& state);
    void _renderOptions();
    void _renderRequired();
    void _onProvinceSelected(std::optional<qint64> id);
    void _onDistrictSelected(std::optional<qint64> id);
    void _updateSticky();

    Params _p;
    qint64 _requestId = 0;
    bool _sent = false;
    Texts _texts;
    Ids _ids;
    bool _showRequired = false;
    bool _birthdayAsked = false;
    QPointer<core::CustomerBloc> _customers;
    QPointer<CustomerItemsBloc> _items;
    QPointer<core::AddressItemsBloc> _address;
    QPointer<TicketItemsBloc> _ticketItems;  // the contact channels
    QScrollArea* _scroll = nullptr;
    QLabel* _sticky = nullptr;
    QList<QLabel*> _headers;
    user_interface::BoxButton* _createButton = nullptr;
    QWidget* _createSlot = nullptr;
};

}  // namespace dashboard
