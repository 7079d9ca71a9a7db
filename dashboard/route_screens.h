/*
 * Declares the RouteOpener overrides, so a caller that knows only the contract can open dashboard
 * pages without including the screens behind them.
 */
#pragma once

#include "dashboard/presentation/openers/dashboard_routes.h"

namespace dashboard {

// The dashboard's routes as the module opens them.
class RouteScreens : public RouteOpener {
  public:
    // An empty `isLocked` or `callResultStatus` means the caller gave none, which differs from
    // false or 0.
    void campaignContacts(QWidget* context, qint64 idCampaign, std::optional<bool> isLocked,
                          std::optional<qint64> callResultStatus) override;
    void confirmReopenCampaign(QWidget* context, const QString& name, qint64 idCampaign,
                               bool manager, bool storeManager, bool supervisor) override;
    void transferRequests(QWidget* context, qint64 idCampaign) override;
    void ticketCreating(QWidget* context) override;
    void taskCreating(QWidget* context) override;
    void customerCreating(QWidget* context) override;
    void orderCreating(QWidget* context) override;
    void bookingCreating(QWidget* context) override;
    void functionPage(QWidget* context, const QString& key) override;
    // An empty `presetId` means no preset; 0 still counts as a given id.
    void ticketList(QWidget* context, std::optional<qint64> presetId) override;
    void taskCalendar(QWidget* context) override;
};

}  // namespace dashboard
