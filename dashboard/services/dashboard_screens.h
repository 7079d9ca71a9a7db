#pragma once

#include "core/base/legacy_home_opener.h"
#include "core/services/screens/dashboard_screen_opener.h"

class QWidget;

namespace dashboard {

// What the dashboard opens for the other modules: its older home for the menu, and the
// screens of the customer summary, the customer conversations, the notifications and the
// campaign contacts. A screen whose feature has not landed yet says so in a toast.
class DashboardScreens : public core::DashboardScreenOpener, public core::LegacyHomeOpener {
  public:
    // Registers one instance as both contracts in the service locator.
    static void registerAll();

    void openOrderLookup(QWidget* context, QString phone, QString brand) override;
    QCoro::Task<QVariant> openContactNotes(QWidget* context,
                                           std::optional<qint64> idCampaignPhonestock,
                                           qint64 campaignId) override;
    void openCustomerDetail(QWidget* context, qint64 idCustomer, QString name) override;
    void openTicketDetail(QWidget* context, qint64 id) override;
    void openCampaignContacts(QWidget* context, qint64 idCampaign) override;
    void openTaskCreating(QWidget* context, qint64 userId) override;

    void openLegacyHome(QWidget* context) override;
};

}  // namespace dashboard
