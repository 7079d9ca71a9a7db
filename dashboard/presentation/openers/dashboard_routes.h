#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace dashboard {

// The pages the dashboard's own views push on the navigator holding `context` (the
// dashboard tab's, or the one that holds the older home), as the module's wiring opens
// them. One place for each, so that a feature that lands puts its screen there; until
// then each says it is not available.
class RouteOpener {
  public:
    virtual ~RouteOpener() = default;
    virtual void campaignContacts(QWidget* context, qint64 idCampaign, std::optional<bool> isLocked,
                                  std::optional<qint64> callResultStatus) = 0;
    virtual void confirmReopenCampaign(QWidget* context, const QString& name, qint64 idCampaign,
                                       bool manager, bool storeManager, bool supervisor) = 0;
    virtual void transferRequests(QWidget* context, qint64 idCampaign) = 0;
    virtual void ticketCreating(QWidget* context) = 0;
    virtual void taskCreating(QWidget* context) = 0;
    virtual void customerCreating(QWidget* context) = 0;
    virtual void orderCreating(QWidget* context) = 0;
    virtual void bookingCreating(QWidget* context) = 0;
    virtual void functionPage(QWidget* context, const QString& key) = 0;
    virtual void ticketList(QWidget* context, std::optional<qint64> presetId) = 0;
    virtual void taskCalendar(QWidget* context) = 0;
};

// Each route goes through the RouteOpener the scope above `context` provides; without one
// nothing opens.
namespace routes {

// The contact list of an outbound campaign, optionally with its lock flag and filtered
// by a call-result status.
void campaignContacts(QWidget* context, qint64 idCampaign, std::optional<bool> isLocked = {},
                      std::optional<qint64> callResultStatus = {});
// The reopening approval of a campaign for the roles the server grants.
void confirmReopenCampaign(QWidget* context, const QString& name, qint64 idCampaign, bool manager,
                           bool storeManager, bool supervisor);
// The exception requests of a campaign.
void transferRequests(QWidget* context, qint64 idCampaign);
// The creation forms, as pages with their defaults.
void ticketCreating(QWidget* context);
void taskCreating(QWidget* context);
void customerCreating(QWidget* context);
void orderCreating(QWidget* context);
void bookingCreating(QWidget* context);
// The list pages of the older home's function grid, by its key ("task", "customer",
// "campaign", "contract", "order", "product", "booking", any other: check-ins), and the
// ticket list (at a preset) and task calendar of its counters.
void functionPage(QWidget* context, const QString& key);
void ticketList(QWidget* context, std::optional<qint64> presetId = {});
void taskCalendar(QWidget* context);

}  // namespace routes
}  // namespace dashboard
