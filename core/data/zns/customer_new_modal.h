#pragma once

#include "core/data/models/meta.h"
#include "foundation/json/model.h"

namespace core {

// The campaign contacts to whom a ZNS connection message was sent, as the server lists
// them. Every key of a contact may be absent: each is optional here.
namespace zns {

struct ContactCustomer {
    std::optional<qint64> idCustomer;

    bool operator==(const ContactCustomer&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactCustomer,
        PELM_JSON_FIELD("id_customer", idCustomer))
    // clang-format on
};

struct ContactZalo {
    // Kept as received (a text or a number): only its presence is read.
    boost::json::value socialId;

    bool operator==(const ContactZalo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactZalo,
        PELM_JSON_FIELD("social_id", socialId))
    // clang-format on
};

struct ContactInfo {
    std::optional<ContactCustomer> customer;
    std::optional<ContactZalo> zalo;

    bool operator==(const ContactInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactInfo,
        PELM_JSON_FIELD("customer", customer),
        PELM_JSON_FIELD("zalo", zalo))
    // clang-format on
};

struct ZnsSender {
    std::optional<QString> fullName;

    bool operator==(const ZnsSender&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ZnsSender,
        PELM_JSON_FIELD("full_name", fullName))
    // clang-format on
};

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

struct CustomerDataList {
    std::optional<qint64> idCampaignPhonestock;
    std::optional<QString> contactName;
    std::optional<QString> encryptedPhone;
    std::optional<QString> campaignName;
    std::optional<ContactInfo> contactInfo;
    std::optional<CheckZnsConnect> checkZnsConnect;

    bool operator==(const CustomerDataList&) const = default;

    // The linked CRM customer's id, when every step to it is present.
    std::optional<qint64> customerId() const {
        if (!contactInfo || !contactInfo->customer) return std::nullopt;
        return contactInfo->customer->idCustomer;
    }
    bool hasZaloSocialId() const {
        return contactInfo && contactInfo->zalo && !contactInfo->zalo->socialId.is_null();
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

struct CustomerNewModal {
    std::optional<Meta> meta;
    boost::json::value displayButton;
    std::optional<std::vector<CustomerDataList>> data;

    bool operator==(const CustomerNewModal&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerNewModal,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("display_button", displayButton),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// The answer of sending a ZNS connection message. `success` stays absent when the
// answer has none: such an answer is not a sent message.
struct ZnsTemplate {
    std::optional<qint64> idTemplate;
    QString name;
    QString code;
    boost::json::value sendType;
    QString content;

    bool operator==(const ZnsTemplate&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ZnsTemplate,
        PELM_JSON_FIELD("id_template", idTemplate),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("send_type", sendType),
        PELM_JSON_FIELD("content", content))
    // clang-format on
};

struct SendZnsModel {
    std::optional<bool> success;
    boost::json::value errors;
    std::vector<ZnsTemplate> data;

    bool operator==(const SendZnsModel&) const = default;

    bool sent() const { return success.value_or(false); }

    // clang-format off
    PELM_JSON_MODEL(SendZnsModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace zns

using zns::CustomerDataList;
using zns::CustomerNewModal;
using zns::SendZnsModel;

}  // namespace core
