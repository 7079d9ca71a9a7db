#pragma once

#include <vector>

#include "foundation/json/model.h"

namespace auth {

// What the signed-in agent may do per module, as the backend sends it: one list
// of permission codes per module, in the order received, duplicates kept. A value
// that is not a list of texts fails the decode.
struct Permissions {
    std::vector<QString> ticket;
    std::vector<QString> task;
    std::vector<QString> customer;
    std::vector<QString> campaign;
    std::vector<QString> contract;
    std::vector<QString> order;
    std::vector<QString> booking;
    std::vector<QString> checkIn;
    std::vector<QString> internalChat;
    std::vector<QString> conversation;

    bool operator==(const Permissions&) const = default;

    PELM_JSON_MODEL(Permissions, PELM_JSON_FIELD("ticket", ticket), PELM_JSON_FIELD("task", task),
                    PELM_JSON_FIELD("customer", customer), PELM_JSON_FIELD("campaign", campaign),
                    PELM_JSON_FIELD("contract", contract), PELM_JSON_FIELD("order", order),
                    PELM_JSON_FIELD("booking", booking), PELM_JSON_FIELD("check-in", checkIn),
                    PELM_JSON_FIELD("internal-chat", internalChat),
                    PELM_JSON_FIELD("conversation", conversation))
};

}  // namespace auth
