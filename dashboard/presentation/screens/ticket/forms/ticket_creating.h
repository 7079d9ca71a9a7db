#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "auth/data/models/authentication.h"
#include "auth/data/models/permissions_checker.h"
#include "core/data/customers/customer.h"
#include "core/data/models/process_unit.h"
#include "core/data/models/ticket.h"
#include "dashboard/domain/entities/ticket/ticket_creating.h"
#include "user_interface/presentation/widgets/pickers/files_and_images_picker.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QToolButton;

namespace core {
class AppBloc;
}
namespace user_interface {
class BoxButton;
class NormalTextFieldCsView;
}  // namespace user_interface

namespace dashboard {

class TicketRepository;
class TicketItemsBloc;
struct TicketItemsData;

// The form that opens a ticket for a customer, as a page or in a sheet: the customer
// (picked or created), the ticket's classification with its cascades, handling unit and
// owner, dates, content, priority, contact channel, status, solution and attachments.
// The required entries are checked before sending; the first missing one is scrolled to.
// After a creation the ticket's detail takes the form's place, or `onCreated` gets it.
class TicketCreating : public QWidget {
    Q_OBJECT
  public:
    struct Deps {
        TicketRepository* repository = nullptr;
        TicketItemsBloc* items = nullptr;  // may be null
        core::AppBloc* app = nullptr;      // may be null
        auth::PermissionsChecker permissions;
        auth::Authentication me;
        // The customer sheets, each handing back its customer.
        std::function<void(QWidget* context, std::function<void(const core::Customer&)>)>
            pickCustomer;
        std::function<void(QWidget* context, std::function<void(const core::Customer&)>)>
            createCustomer;
        // The created ticket's detail in place of the form's route.
        std::function<void(QWidget* form, const core::Ticket&)> showCreated;
    };
    struct Params {
        std::optional<core::Customer> customer;
        bool isBottomSheet = false;
        std::function<void(const core::Ticket&)> onCreated;
        std::optional<qint64> userId;
        std::optional<core::ProcessUnit> processUnit;
        user_interface::FilesAndImagesPicker::Dialog pickImages;
        user_interface::FilesAndImagesPicker::Dialog pickFiles;
    };
    TicketCreating(Deps deps, Params params, QWidget* parent = nullptr);

    // The ticket the form would send now.
    TicketCreatingEntity entity() const;
    user_interface::NormalTextFieldCsView* field(const QString& name) const;
    user_interface::FilesAndImagesPicker* attachments() const { return _attachments; }
    user_interface::BoxButton* createButton() const { return _button; }
    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* customerSection() const { return _customerBody; }
    bool expanded() const { return _expanded; }
    bool validating() const { return _validating; }
    bool busy() const { return _busy; }
    const std::optional<core::Customer>& customer() const { return _customer; }
    // The buttons that pick or create the customer, as the rights show them.
    QList<QWidget*> customerButtons() const;
    // How far the two top buttons have gone with their section: 0 in place, 1 gone.
    double barProgress() const { return _barProgress; }

    // As the agent presses Create.
    void startCreating();
    void setExpanded(bool expanded);
    void chooseCustomer(const core::Customer& customer);

  private:
    QWidget* _renderAppBar(QWidget* parent);
    QWidget* _renderCustomerField(QWidget* parent);
    QWidget* _renderTicketInfoField(QWidget* parent);
    QWidget* _renderCreateField(QWidget* parent);
    void _renderCustomer();
    void _renderOptions();
    bool _missing(const QString& name) const;
    void _renderRequired();
    void _renderButton();
    void _showCustomerList();
    void _showCustomerCreating();
    void _onServiceCategorySelected(qint64 id);
    void _onRelatedServiceCategorySelected(qint64 id);
    void _onProcessUnitSelected(qint64 id);
    void _takeDependentLists(const TicketItemsData& data);
    // A choice field built again without a choice.
    void _clearChoice(const QString& name);
    user_interface::NormalTextFieldCsView* _choiceField(const QString& name);
    void _scrollTo(int y);
    void _followBar(int top);
    QCoro::Task<> _create();

    Deps _d;
    Params _p;
    QPointer<TicketItemsBloc> _items;
    std::optional<core::Customer> _customer;
    QString _name, _content, _solution, _dateDue, _dateAppoint;
    qint64 _idType = -1, _idServiceCategory = -1, _idProcessUnit = -1, _idOwner = -1,
           _idPriority = -1, _idStatus = -1;
    std::optional<std::vector<qint64>> _followers;
    std::optional<qint64> _idRelated, _idReason, _idContactChannel;
    std::optional<qint64> _pendingOwner;  // the initial owner, once its unit's owners come
    QStringList _files, _images;
    // This form's own dependent lists: those of its own choices only.
    user_interface::PickerItems _related, _reasons, _owners;
    bool _expanded = false;
    bool _validating = false;
    bool _busy = false;

    QScrollArea* _scroll = nullptr;
    QWidget* _customerBody = nullptr;
    QLabel* _sticky = nullptr;
    QList<QLabel*> _headers;
    QToolButton* _headerButton = nullptr;
    QVBoxLayout* _infoColumn = nullptr;
    user_interface::FilesAndImagesPicker* _attachments = nullptr;
    QVBoxLayout* _buttonSlot = nullptr;
    user_interface::BoxButton* _button = nullptr;
    QList<QWidget*> _barButtons;
    QWidget* _bar = nullptr;
    double _barProgress = 0;
};

}  // namespace dashboard
