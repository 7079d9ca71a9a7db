/*
 * Holds one page of agents: a paging record beside a list of users, each with a record of
 * permissions. There is no success flag or error list, so an empty list is all that a page without
 * "data" shows. The namespace keeps the page's Meta apart from the link list's, which spells its
 * keys differently, and the using lines export the page and its user for callers.
 */
#pragma once

#include "foundation/json/model.h"

namespace chatting {

// One page of the agents a conversation can be transferred to. Its paging record
// and the agents' permissions are records of this page alone.
namespace transfer_list_user {

// The keys are snake_case, "total_page" and "page_size", where the link list's Meta has
// "totalPage" and "pageSize"; parsing one with the other would leave these members at their
// defaults.
struct Meta {
    qint64 total = 0;
    qint64 page = 0;
    qint64 totalPage = 0;
    // A missing size reads as 10, not 0, while the other numbers fall back to 0.
    qint64 pageSize = 10;
    qint64 from = 0;
    qint64 to = 0;
    std::optional<QString> next;  // absent on the last page
    std::optional<QString> prev;

    bool operator==(const Meta&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Meta,
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("page", page),
        PELM_JSON_FIELD("total_page", totalPage),
        PELM_JSON_FIELD("page_size", pageSize),
        PELM_JSON_FIELD("from", from),
        PELM_JSON_FIELD("to", to),
        PELM_JSON_FIELD("next", next),
        PELM_JSON_FIELD("prev", prev))
    // clang-format on
};

// One list of strings per area. A missing area is an empty list, which looks the same as an area
// received with no entries.
struct Permissions {
    std::vector<QString> ticket;
    std::vector<QString> task;
    std::vector<QString> customer;
    std::vector<QString> campaign;
    std::vector<QString> contract;
    std::vector<QString> order;
    std::vector<QString> booking;
    // This key and the next contain a hyphen, "check-in" and "internal-chat", which a C++ name
    // can't, so the table has to map them.
    std::vector<QString> checkIn;
    std::vector<QString> internalChat;
    std::vector<QString> conversation;

    bool operator==(const Permissions&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Permissions,
        PELM_JSON_FIELD("ticket", ticket),
        PELM_JSON_FIELD("task", task),
        PELM_JSON_FIELD("customer", customer),
        PELM_JSON_FIELD("campaign", campaign),
        PELM_JSON_FIELD("contract", contract),
        PELM_JSON_FIELD("order", order),
        PELM_JSON_FIELD("booking", booking),
        PELM_JSON_FIELD("check-in", checkIn),
        PELM_JSON_FIELD("internal-chat", internalChat),
        PELM_JSON_FIELD("conversation", conversation))
    // clang-format on
};

struct UserData {
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString locale;
    // Absent and empty are separate states, so handle both before loading a picture.
    std::optional<QString> avatar;
    // A number and not a bool, with 0 when the key is missing, so an agent of unknown state counts
    // as not online.
    qint64 online = 0;  // 1: online
    Permissions permissions;

    bool operator==(const UserData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UserData,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("locale", locale),
        PELM_JSON_FIELD("avatar", avatar),
        PELM_JSON_FIELD("online", online),
        PELM_JSON_FIELD("permissions", permissions))
    // clang-format on
};

// Meta and data are parsed side by side and nothing here ties them together, so total can be 25
// while data holds just the 10 users of this page.
struct TransferListUser {
    Meta meta;
    std::vector<UserData> data;

    bool operator==(const TransferListUser&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TransferListUser,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace transfer_list_user

using transfer_list_user::TransferListUser;
using transfer_list_user::UserData;

}  // namespace chatting
