#pragma once

#include "core/data/models/meta.h"
#include "foundation/json/model.h"

namespace dashboard {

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
    core::Meta meta;
    std::vector<ConfirmUser> data;

    bool operator==(const ConfirmUserList&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConfirmUserList,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
