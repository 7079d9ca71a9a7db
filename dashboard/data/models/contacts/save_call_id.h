#pragma once

#include <vector>

#include "foundation/json/model.h"

namespace dashboard {

// The call ids get-number handed out after each call to one contact, oldest first.
struct SaveCallIdModel {
    qint64 idCampaignPhonestock = 0;
    QString message;
    std::vector<qint64> idParent;
    bool success = false;

    bool operator==(const SaveCallIdModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(SaveCallIdModel,
        PELM_JSON_FIELD("id_campaign_phonestock", idCampaignPhonestock),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("id_parent", idParent),
        PELM_JSON_FIELD("success", success))
    // clang-format on
};

}  // namespace dashboard
