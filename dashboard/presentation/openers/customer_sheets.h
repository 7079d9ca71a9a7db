#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "auth/data/models/permissions_checker.h"
#include "core/data/customers/customer.h"

class QWidget;

namespace foundation {
class ModalRoute;
}

namespace dashboard {

// The signed-in agent's permissions, as the session holder above `context` has them
// (none when there is no session).
auth::PermissionsChecker permissionsOf(const QWidget* context);

// Pushes `page` on the navigator holding `context` with the slide-to-left transition.
void pushCustomerPage(QWidget* context, QWidget* page, const QString& name);

// The customer sheets and pages of the dashboard, as its wiring opens them.
class CustomerSheetOpener {
  public:
    virtual ~CustomerSheetOpener() = default;
    virtual foundation::ModalRoute* showCustomerList(
        QWidget* context, std::function<void(const core::Customer&)> onSelected) = 0;
    virtual foundation::ModalRoute* showCustomerCreating(
        QWidget* context, std::function<void(const core::Customer&)> onCustomerCreated) = 0;
    virtual foundation::ModalRoute* showCustomerNotes(QWidget* context,
                                                      std::vector<core::NoteSummary> notes) = 0;
    virtual foundation::ModalRoute* showCustomerHistory(QWidget* context,
                                                        std::vector<QString> lines) = 0;
    virtual void openCustomerDetail(QWidget* context, qint64 idCustomer, const QString& name) = 0;
};

// The customer sheets of the dashboard: the list picker, the creation form, and a
// customer's notes and history lines. Each opens and returns at once; what is chosen
// reaches the caller only through its callback. Each goes through the opener the scope
// above `context` provides; without one nothing opens (nullptr).
foundation::ModalRoute* showCustomerList(QWidget* context,
                                         std::function<void(const core::Customer&)> onSelected);
foundation::ModalRoute* showCustomerCreating(
    QWidget* context, std::function<void(const core::Customer&)> onCustomerCreated = {});
foundation::ModalRoute* showCustomerNotes(QWidget* context, std::vector<core::NoteSummary> notes);
foundation::ModalRoute* showCustomerHistory(QWidget* context, std::vector<QString> lines);

// The body of DashboardScreenOpener::openCustomerDetail: the customer's record, titled
// `name`, pushed on the navigator holding `context`.
void openCustomerDetailScreen(QWidget* context, qint64 idCustomer, const QString& name);

}  // namespace dashboard
