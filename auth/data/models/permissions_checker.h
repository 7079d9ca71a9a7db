/*
 * Declares the flattened view of Permissions that other code can query without comparing code
 * strings. fromPermissions starts with every flag false and turns on those whose code is present,
 * so a missing code means the action is not granted. The result is a snapshot: later changes to
 * the Permissions do not reach it, and it has to be computed again.
 */
#pragma once

#include <vector>

#include "auth/data/models/permissions.h"
#include "foundation/json/model.h"

namespace auth {

// The agent's permissions as the rest of the app consults them: one flag per
// record kind and action, the two chat flags, and the dashboard functions the
// agent may open (distinct keys, always in the order "task", "customer",
// "campaign", "contract", "order", "product", "booking", "check_in"). No code
// sets the product flags: the catalogue is reached through the order codes.
// Never stored: it is computed again from Permissions.
struct PermissionsChecker {
    // In each group the list flag comes from the code "index", and the other three from the codes
    // of the same name. Ticket is the one group with four actions whose "index" opens no dashboard
    // function.
    bool listTicket = false;
    bool viewTicket = false;
    bool createTicket = false;
    bool updateTicket = false;
    bool listTask = false;
    bool viewTask = false;
    bool createTask = false;
    bool updateTask = false;
    bool listCustomer = false;
    bool viewCustomer = false;
    bool createCustomer = false;
    bool updateCustomer = false;
    bool listCampaign = false;
    bool viewCampaign = false;
    bool createCampaign = false;
    bool updateCampaign = false;
    bool listContract = false;
    bool viewContract = false;
    bool createContract = false;
    bool updateContract = false;
    // These four stay false after fromPermissions, even when the order code "index" has put
    // "product" into listFunction. Test listFunction to learn whether the catalogue is open.
    bool listProduct = false;
    bool viewProduct = false;
    bool createProduct = false;
    bool updateProduct = false;
    bool listOrder = false;
    bool viewOrder = false;
    bool createOrder = false;
    bool updateOrder = false;
    bool listBooking = false;
    bool viewBooking = false;
    bool createBooking = false;
    bool updateBooking = false;
    // The spelling varies by place: these members use "Checkin", the permission list arrives under
    // "check-in", and the dashboard key is "check_in".
    bool listCheckin = false;
    bool viewCheckin = false;
    bool createCheckin = false;
    bool updateCheckin = false;
    // Set by "index" in the internalChat list; other codes there have no effect.
    bool internal = false;
    // Set by "index" in the conversation list, in the same way.
    bool social = false;
    std::vector<QString> listFunction;

    static PermissionsChecker fromPermissions(const Permissions& permissions);

    // listFunction is compared element by element, which works because its order is fixed. The
    // codes "view", "index" and "index", "view" give equal checkers, although the Permissions they
    // come from are unequal.
    bool operator==(const PermissionsChecker&) const = default;

    // The keys repeat the member names. A new flag needs an entry here to appear in the JSON form,
    // and a row in fromPermissions to be set at all.
    PELM_JSON_MODEL(
        PermissionsChecker, PELM_JSON_FIELD("listTicket", listTicket),
        PELM_JSON_FIELD("viewTicket", viewTicket), PELM_JSON_FIELD("createTicket", createTicket),
        PELM_JSON_FIELD("updateTicket", updateTicket), PELM_JSON_FIELD("listTask", listTask),
        PELM_JSON_FIELD("viewTask", viewTask), PELM_JSON_FIELD("createTask", createTask),
        PELM_JSON_FIELD("updateTask", updateTask), PELM_JSON_FIELD("listCustomer", listCustomer),
        PELM_JSON_FIELD("viewCustomer", viewCustomer),
        PELM_JSON_FIELD("createCustomer", createCustomer),
        PELM_JSON_FIELD("updateCustomer", updateCustomer),
        PELM_JSON_FIELD("listCampaign", listCampaign),
        PELM_JSON_FIELD("viewCampaign", viewCampaign),
        PELM_JSON_FIELD("createCampaign", createCampaign),
        PELM_JSON_FIELD("updateCampaign", updateCampaign),
        PELM_JSON_FIELD("listContract", listContract),
        PELM_JSON_FIELD("viewContract", viewContract),
        PELM_JSON_FIELD("createContract", createContract),
        PELM_JSON_FIELD("updateContract", updateContract),
        PELM_JSON_FIELD("listProduct", listProduct), PELM_JSON_FIELD("viewProduct", viewProduct),
        PELM_JSON_FIELD("createProduct", createProduct),
        PELM_JSON_FIELD("updateProduct", updateProduct), PELM_JSON_FIELD("listOrder", listOrder),
        PELM_JSON_FIELD("viewOrder", viewOrder), PELM_JSON_FIELD("createOrder", createOrder),
        PELM_JSON_FIELD("updateOrder", updateOrder), PELM_JSON_FIELD("listBooking", listBooking),
        PELM_JSON_FIELD("viewBooking", viewBooking),
        PELM_JSON_FIELD("createBooking", createBooking),
        PELM_JSON_FIELD("updateBooking", updateBooking),
        PELM_JSON_FIELD("listCheckin", listCheckin), PELM_JSON_FIELD("viewCheckin", viewCheckin),
        PELM_JSON_FIELD("createCheckin", createCheckin),
        PELM_JSON_FIELD("updateCheckin", updateCheckin), PELM_JSON_FIELD("internal", internal),
        PELM_JSON_FIELD("social", social), PELM_JSON_FIELD("listFunction", listFunction))
};

}  // namespace auth
