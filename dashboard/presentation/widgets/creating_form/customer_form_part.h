#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/customers/customer.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace user_interface {
class NormalTextField;
}

namespace dashboard {

class FormSectionHeader;
class PinnedSectionHeaders;

// The customer part that opens every creation form (orders, reservations): the action
// row with "create" and "search customer" at the very top, and the customer section
// with its pinned title, showing the chosen customer as a summary, as five read-only
// fields (expanded), or a prompt when none is chosen. It takes part in the form's create
// attempt: the customer must be chosen and have a phone number.
//
// Each form owns one part (its `_customer`, `_isExpanded`, `_showErrors` live here) and
// lays out `actionRow()` then `section()` as the first two items of its scrolling column.
// The part opens the customer list and creation sheets over the form and closes the list
// sheet once a customer is picked.
class CustomerFormPart : public QObject {
    Q_OBJECT
  public:
    // `form`: the form's widget (its navigator and holders are the part's);
    // `scroll`: the form's scroll area; `pins`: the form's pinned headers, which take the
    // section's title.
    CustomerFormPart(QWidget* form, QScrollArea* scroll, PinnedSectionHeaders* pins);
    ~CustomerFormPart() override;

    QWidget* actionRow() const { return _actionRow; }
    QWidget* section() const { return _section; }
    FormSectionHeader* header() const { return _header; }

    const std::optional<core::Customer>& customer() const { return _customer; }
    bool isExpanded() const { return _isExpanded; }
    bool showErrors() const { return _showErrors; }
    // A customer is chosen and it has a phone number.
    bool isComplete() const;

    // What the sheets call back with.
    void onCustomerChosen(const core::Customer& customer);
    void onCustomerCreated(const core::Customer& customer);
    // The arrows' strip.
    void setExpanded(bool expanded);
    void showCustomerList();
    void showCustomerCreating();

    // One required item of the create attempt: whether it is present and the widget to
    // bring into view when it is the first one missing.
    struct RequiredItem {
        bool present = false;
        QPointer<QWidget> target;
    };
    // The form's create attempt: the customer first, then `further` in their order. True
    // when everything is present. Otherwise shows the required-items toast, expands the
    // section when the customer is missing, sets the error marks (and
    // `onShowErrors` runs so the form marks its own items), then scrolls to the form's top
    // or to the first missing further item.
    bool startCreating(const std::vector<RequiredItem>& further);
    // Runs when the error marks come on, so the form redraws its own required items.
    void setOnShowErrors(std::function<void()> f) { _onShowErrors = std::move(f); }
    // Animates the form to its top.
    void scrollToTop();

    // What is shown (for tests and the gallery).
    enum class View { expanded, prompt, summary };
    View view() const;
    QLabel* promptView() const { return _prompt; }
    QLabel* summaryView() const { return _summary; }
    user_interface::NormalTextField* field(const QString& name) const;
    QWidget* headerAction() const;

  Q_SIGNALS:
    void customerChanged();

  private:
    void _renderAppBar();
    void _renderHeaderAction();
    void _renderContent();
    QWidget* _buildFields(QWidget* parent);
    QWidget* _arrow(bool up, QWidget* parent);

    QPointer<QWidget> _form;
    QPointer<QScrollArea> _scroll;
    std::optional<core::Customer> _customer;
    bool _isExpanded = false;
    bool _showErrors = false;
    std::function<void()> _onShowErrors;

    QWidget* _actionRow = nullptr;
    QWidget* _section = nullptr;
    FormSectionHeader* _header = nullptr;
    QVBoxLayout* _contentSlot = nullptr;
    QPointer<QWidget> _content;
    QLabel* _prompt = nullptr;
    QLabel* _summary = nullptr;
    bool _canCreate = false;
    bool _canList = false;
};

}  // namespace dashboard
