#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "user_interface/presentation/widgets/customer_summary/customer_infor.h"

namespace core {
class OrganizationBloc;
}

namespace user_interface {

class MyIconButton;

// The first block of the customer summary: an orange panel headed "Customer" over the
// header card. When it starts it asks `organizations` for the client firm's list (the
// order lookup's brand). The dashboard's copy is headed "Information" and offers the
// campaign contact's notes (while the dashboard offers that screen); when the notes
// page closes with a result, the page holding this tab closes with the same result.
class CustomerInforHistoryTab : public QWidget {
    Q_OBJECT
  public:
    // The calling copy.
    CustomerInforHistoryTab(core::CustomerInfo card, CustomerTabOptions options,
                            core::OrganizationBloc* organizations, QWidget* parent = nullptr);
    // The dashboard copy: a missing card or contact is shown as an empty one.
    CustomerInforHistoryTab(std::optional<core::CustomerInfo> card,
                            std::optional<core::CustomerDataList> contact, qint64 campaignId,
                            CustomerTabOptions options, CustomerHeaderActions actions,
                            core::OrganizationBloc* organizations, QWidget* parent = nullptr);

    QLabel* headingLabel() const { return _heading; }
    CustomerInfor* card() const { return _card; }
    // The contact-notes button of the dashboard copy (nullptr when not offered).
    MyIconButton* notesButton() const { return _notes; }

  private:
    void _build(bool dashboard);
    QCoro::Task<> _openNotes();

    CustomerTabOptions _options;
    std::optional<core::CustomerDataList> _contact;
    qint64 _campaignId = 0;
    QLabel* _heading = nullptr;
    CustomerInfor* _card = nullptr;
    MyIconButton* _notes = nullptr;
};

}  // namespace user_interface
