#pragma once

#include <optional>

#include "foundation/json/model.h"

namespace core {

// A customer's account on one social channel of a campaign contact.
struct ContactSocial {
    std::optional<QString> socialId;  // a whole number, as text
    std::optional<qint64> socialType;

    bool operator==(const ContactSocial&) const = default;

    PELM_JSON_MODEL(ContactSocial, PELM_JSON_FIELD("social_id", socialId),
                    PELM_JSON_FIELD("social_type", socialType))
};

struct CampaignContactInfo {
    std::optional<QString> phone;
    std::optional<ContactSocial> zalo;
    std::optional<ContactSocial> facebook;

    bool operator==(const CampaignContactInfo&) const = default;

    PELM_JSON_MODEL(CampaignContactInfo, PELM_JSON_FIELD("phone", phone),
                    PELM_JSON_FIELD("zalo", zalo), PELM_JSON_FIELD("facebook", facebook))
};

// One contact of an outbound campaign, as the dashboard's copy of the customer summary
// reads it. The empty record has every field absent.
struct CustomerDataList {
    std::optional<qint64> idCampaignPhonestock;
    std::optional<QString> contactName;
    std::optional<CampaignContactInfo> contactInfo;

    bool operator==(const CustomerDataList&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerDataList,
        PELM_JSON_FIELD("id_campaign_phonestock", idCampaignPhonestock),
        PELM_JSON_FIELD("contact_name", contactName),
        PELM_JSON_FIELD("contact_info", contactInfo))
    // clang-format on
};

}  // namespace core
