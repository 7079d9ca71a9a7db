#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace core {

// The dashboard screens that views of other modules open (the customer summary's order
// lookup, a campaign contact's notes, a customer's record). Implemented by the dashboard and
// registered in the service locator; while none is registered, the buttons that open these screens
// are hidden.
class DashboardScreenOpener {
  public:
    virtual ~DashboardScreenOpener() = default;

    // The lookup of the purchases of `phone` in the client firm's sales system for the
    // organisation `brand`, pushed on the navigator holding `context`; it starts its
    // first search on its own.
    virtual void openOrderLookup(QWidget* context, QString phone, QString brand) = 0;

    // The notes and call history of a campaign contact, pushed on the navigator holding
    // `context`; yields the result the page closed with (a null QVariant for none).
    virtual QCoro::Task<QVariant> openContactNotes(QWidget* context,
                                                   std::optional<qint64> idCampaignPhonestock,
                                                   qint64 campaignId) = 0;

    // The record of the CRM customer `idCustomer`, titled `name`, pushed on the
    // navigator holding `context`.
    virtual void openCustomerDetail(QWidget* context, qint64 idCustomer, QString name) = 0;

    // The details of the ticket `id`, pushed on the navigator holding `context` (a ticket
    // notification); nothing while the implementation does not offer it.
    virtual void openTicketDetail(QWidget* context, qint64 id) { (void)context, (void)id; }

    // The contact list of the outbound campaign `idCampaign`, pushed on the navigator
    // holding `context`; nothing while the implementation does not offer it.
    virtual void openCampaignContacts(QWidget* context, qint64 idCampaign) {
        (void)context, (void)idCampaign;
    }

    // The task creation form over `context`, offering the staff member `userId` as the
    // receiver (a colleague's profile); nothing while the implementation does not offer it.
    virtual void openTaskCreating(QWidget* context, qint64 userId) { (void)context, (void)userId; }
};

}  // namespace core
