#pragma once

#include <optional>
#include <vector>

#include "foundation/json/model.h"

namespace core {

// A social account id as the lists send it, text or a whole number, kept as text.
struct SocialIdText {
    static std::optional<QString> fromJson(const boost::json::value& v);
    static boost::json::value toJson(const std::optional<QString>& id);
};

// A customer's account on one social channel of a campaign contact.
struct ContactSocial {
    std::optional<QString> socialId;  // a whole number, as text
    std::optional<qint64> socialType;

    bool operator==(const ContactSocial&) const = default;

    PELM_JSON_MODEL(ContactSocial,
                    PELM_JSON_FIELD("social_id", socialId, foundation::json::via<SocialIdText>),
                    PELM_JSON_FIELD("social_type", socialType))
};

// The CRM customer a campaign contact is linked to.
struct ContactCustomer {
    std::optional<qint64> idCustomer;

    bool operator==(const ContactCustomer&) const = default;

    PELM_JSON_MODEL(ContactCustomer, PELM_JSON_FIELD("id_customer", idCustomer))
};

struct CampaignContactInfo {
    std::optional<QString> phone;
    std::optional<ContactSocial> zalo;
    std::optional<ContactSocial> facebook;
    std::optional<ContactCustomer> customer;

    bool operator==(const CampaignContactInfo&) const = default;

    PELM_JSON_MODEL(CampaignContactInfo, PELM_JSON_FIELD("phone", phone),
                    PELM_JSON_FIELD("zalo", zalo), PELM_JSON_FIELD("facebook", facebook),
                    PELM_JSON_FIELD("customer", customer))
};

namespace zns {

struct ZnsSender {
    std::optional<QString> fullName;

    bool operator==(const ZnsSender&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ZnsSender,
        PELM_JSON_FIELD("full_name", fullName))
    // clang-format on
};

// Whether a ZNS connection message may still be sent to a contact.
struct CheckZnsConnect {
    std::optional<bool> show;
    std::optional<std::vector<QString>> error;
    std::optional<ZnsSender> sender;
    std::optional<qint64> currentSent;
    std::optional<qint64> maxSent;

    bool operator==(const CheckZnsConnect&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CheckZnsConnect,
        PELM_JSON_FIELD("show", show),
        PELM_JSON_FIELD("error", error),
        PELM_JSON_FIELD("sender", sender),
        PELM_JSON_FIELD("current_sent", currentSent),
        PELM_JSON_FIELD("max_sent", maxSent))
    // clang-format on
};

}  // namespace zns

// One contact of an outbound campaign: as the customer summary reads it, and as the
// ZNS contact list sends it (with its campaign, masked phone and sending state). Every
// key may be absent: the empty record has every field absent.
struct CustomerDataList {
    std::optional<qint64> idCampaignPhonestock;
    std::optional<QString> contactName;
    std::optional<QString> encryptedPhone;
    std::optional<QString> campaignName;
    std::optional<CampaignContactInfo> contactInfo;
    std::optional<zns::CheckZnsConnect> checkZnsConnect;

    bool operator==(const CustomerDataList&) const = default;

    // The linked CRM customer's id, when every step to it is present.
    std::optional<qint64> customerId() const {
        if (!contactInfo || !contactInfo->customer) return std::nullopt;
        return contactInfo->customer->idCustomer;
    }
    bool hasZaloSocialId() const {
        return contactInfo && contactInfo->zalo && contactInfo->zalo->socialId.has_value();
    }

    // clang-format off
    PELM_JSON_MODEL(CustomerDataList,
        PELM_JSON_FIELD("id_campaign_phonestock", idCampaignPhonestock),
        PELM_JSON_FIELD("contact_name", contactName),
        PELM_JSON_FIELD("encrypted_phone", encryptedPhone),
        PELM_JSON_FIELD("campaign_name", campaignName),
        PELM_JSON_FIELD("contact_info", contactInfo),
        PELM_JSON_FIELD("checkZnsConnect", checkZnsConnect))
    // clang-format on
};

}  // namespace core
