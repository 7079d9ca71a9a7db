/*
 * Hands each route call, arguments unchanged, to the RouteOpener found from the caller's widget.
 * The lookup runs afresh on every call, so nothing is kept here and widgets under different scopes
 * can reach different openers. A null `context` is tolerated, because openerOf turns it into a
 * null opener, and the call then ends without a sign to the caller.
 */
#include "dashboard/presentation/openers/dashboard_routes.h"

#include "dashboard/presentation/openers/openers.h"

namespace dashboard::routes {

// An unset `isLocked` stays distinct from false on its way to the opener, and an unset
// `callResultStatus` from status 0.
void campaignContacts(QWidget* context, qint64 idCampaign, std::optional<bool> isLocked,
                      std::optional<qint64> callResultStatus) {
    if (auto* opener = openerOf<RouteOpener>(context))
        opener->campaignContacts(context, idCampaign, isLocked, callResultStatus);
}

// The three role flags are plain bools side by side, so swapping two still compiles; keep the
// order manager, storeManager, supervisor.
void confirmReopenCampaign(QWidget* context, const QString& name, qint64 idCampaign, bool manager,
                           bool storeManager, bool supervisor) {
    if (auto* opener = openerOf<RouteOpener>(context))
        opener->confirmReopenCampaign(context, name, idCampaign, manager, storeManager, supervisor);
}

void transferRequests(QWidget* context, qint64 idCampaign) {
    if (auto* opener = openerOf<RouteOpener>(context))
        opener->transferRequests(context, idCampaign);
}

void ticketCreating(QWidget* context) {
    if (auto* opener = openerOf<RouteOpener>(context)) opener->ticketCreating(context);
}
void taskCreating(QWidget* context) {
    if (auto* opener = openerOf<RouteOpener>(context)) opener->taskCreating(context);
}
void customerCreating(QWidget* context) {
    if (auto* opener = openerOf<RouteOpener>(context)) opener->customerCreating(context);
}
void orderCreating(QWidget* context) {
    if (auto* opener = openerOf<RouteOpener>(context)) opener->orderCreating(context);
}
void bookingCreating(QWidget* context) {
    if (auto* opener = openerOf<RouteOpener>(context)) opener->bookingCreating(context);
}

// `key` is not checked here.
void functionPage(QWidget* context, const QString& key) {
    if (auto* opener = openerOf<RouteOpener>(context)) opener->functionPage(context, key);
}

void ticketList(QWidget* context, std::optional<qint64> presetId) {
    if (auto* opener = openerOf<RouteOpener>(context)) opener->ticketList(context, presetId);
}
void taskCalendar(QWidget* context) {
    if (auto* opener = openerOf<RouteOpener>(context)) opener->taskCalendar(context);
}

}  // namespace dashboard::routes
