/*
 * Maps a paged list of exception requests between JSON and plain structs. ConfirmUserList pairs
 * the paging record with the rows, and each row may carry the user who made the request. The
 * structs own their values and have no behaviour beyond comparison and the JSON mapping.
 */
#pragma once

#include "foundation/json/model.h"

namespace dashboard {

// The request list's own paging record.
struct MetaData {
    qint64 total = 0;
    // The defaults describe a single page with no rows, counted from 1 rather than 0.
    qint64 page = 1;
    qint64 totalPage = 1;
    qint64 pageSize = 15;
    qint64 from = 0;
    qint64 to = 0;
    // An unset link is distinct from an empty text, in operator== as well.
    std::optional<QString> next;
    std::optional<QString> prev;

    bool operator==(const MetaData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(MetaData,
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("page", page),
        PELM_JSON_FIELD("totalPage", totalPage),
        PELM_JSON_FIELD("pageSize", pageSize),
        PELM_JSON_FIELD("from", from),
        PELM_JSON_FIELD("to", to),
        PELM_JSON_FIELD("next", next),
        PELM_JSON_FIELD("prev", prev))
    // clang-format on
};

struct UserRequest {
    qint64 userId = 0;
    QString userName;

    bool operator==(const UserRequest&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UserRequest,
        PELM_JSON_FIELD("user_id", userId),
        PELM_JSON_FIELD("user_name", userName))
    // clang-format on
};

// An exception request awaiting approval; the carousel reads its campaign.
struct ConfirmUser {
    qint64 idException = 0;
    qint64 idCampaign = 0;
    QString requestNote;
    qint64 createdAt = 0;
    // Check that it is set before reading the name; a default UserRequest (id 0, empty name) does
    // not equal an unset one.
    std::optional<UserRequest> userRequest;

    bool operator==(const ConfirmUser&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConfirmUser,
        PELM_JSON_FIELD("id_exception", idException),
        PELM_JSON_FIELD("id_campaign", idCampaign),
        PELM_JSON_FIELD("request_note", requestNote),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("user_request", userRequest))
    // clang-format on
};

struct ConfirmUserList {
    // Nothing here ties meta.total to data.size().
    MetaData meta;
    std::vector<ConfirmUser> data;

    bool operator==(const ConfirmUserList&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConfirmUserList,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
