/*
 * Translates permission codes into flags by means of a table. Each row ties one code list to the
 * flags it sets and the function keys it opens; apply walks the list, and fromPermissions then
 * removes repeated keys.
 */
#include "auth/data/models/permissions_checker.h"

#include <algorithm>

namespace auth {

namespace {

// One list of the permissions and what its codes set.
struct Row {
    // The row owns neither the list nor the flags, so it is valid only while the Permissions and
    // the checker it points into are alive.
    const std::vector<QString>* codes;
    bool* index;
    // Null for the chat rows. apply tests only this pointer, so view, create and update must be
    // all set or all null.
    bool* view;
    bool* create;
    bool* update;
    std::vector<const char*> functions;  // appended on "index"
};

void apply(const Row& row, std::vector<QString>& functions) {
    // Order codes "index" and "view" set listOrder and viewOrder and append "order" and "product".
    // Unknown codes are ignored, and the comparison is case-sensitive.
    for (const QString& code : *row.codes) {
        if (code == QLatin1String("index")) {
            *row.index = true;
            for (const char* key : row.functions) functions.push_back(QString::fromLatin1(key));
        } else if (!row.view) {
            continue;  // the chat lists only know "index"
        } else if (code == QLatin1String("view")) {
            *row.view = true;
        } else if (code == QLatin1String("create")) {
            *row.create = true;
        } else if (code == QLatin1String("update")) {
            *row.update = true;
        }
    }
}

}  // namespace

PermissionsChecker PermissionsChecker::fromPermissions(const Permissions& p) {
    PermissionsChecker c;
    // The order of the rows decides the order of listFunction, so moving a row changes the result.
    const Row rows[] = {
        {&p.ticket, &c.listTicket, &c.viewTicket, &c.createTicket, &c.updateTicket, {}},
        {&p.task, &c.listTask, &c.viewTask, &c.createTask, &c.updateTask, {"task"}},
        {&p.customer,
         &c.listCustomer,
         &c.viewCustomer,
         &c.createCustomer,
         &c.updateCustomer,
         {"customer"}},
        {&p.campaign,
         &c.listCampaign,
         &c.viewCampaign,
         &c.createCampaign,
         &c.updateCampaign,
         {"campaign"}},
        {&p.contract,
         &c.listContract,
         &c.viewContract,
         &c.createContract,
         &c.updateContract,
         {"contract"}},
        {&p.order,
         &c.listOrder,
         &c.viewOrder,
         &c.createOrder,
         &c.updateOrder,
         {"order", "product"}},
        {&p.booking,
         &c.listBooking,
         &c.viewBooking,
         &c.createBooking,
         &c.updateBooking,
         {"booking"}},
        {&p.checkIn,
         &c.listCheckin,
         &c.viewCheckin,
         &c.createCheckin,
         &c.updateCheckin,
         {"check_in"}},
        {&p.conversation, &c.social, nullptr, nullptr, nullptr, {}},
        {&p.internalChat, &c.internal, nullptr, nullptr, nullptr, {}},
    };
    std::vector<QString> functions;
    for (const Row& row : rows) apply(row, functions);
    // Keeps the first occurrence of each key and thus the row order. Task codes "index", "index"
    // append "task" twice, and one "task" remains.
    for (const QString& key : functions) {
        if (std::find(c.listFunction.begin(), c.listFunction.end(), key) == c.listFunction.end())
            c.listFunction.push_back(key);
    }
    return c;
}

}  // namespace auth
