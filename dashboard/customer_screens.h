#pragma once

#include "dashboard/presentation/openers/customer_sheets.h"

namespace dashboard {

// The customer sheets and pages as the module opens them, made beside their opener so
// that they find its holders.
class CustomerScreens : public CustomerSheetOpener {
  public:
    foundation::ModalRoute* showCustomerList(
        QWidget* context, std::function<void(const core::Customer&)> onSelected) override;
    foundation::ModalRoute* showCustomerCreating(
        QWidget* context, std::function<void(const core::Customer&)> onCustomerCreated) override;
    foundation::ModalRoute* showCustomerNotes(QWidget* context,
                                              std::vector<core::NoteSummary> notes) override;
    foundation::ModalRoute* showCustomerHistory(QWidget* context,
                                                std::vector<QString> lines) override;
    void openCustomerDetail(QWidget* context, qint64 idCustomer, const QString& name) override;
};

}  // namespace dashboard
