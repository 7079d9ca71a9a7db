#pragma once

#include <boost/json/serialize.hpp>

#include "core/data/models/meta.h"
#include "foundation/json/model.h"

namespace core {

// The contacts of an outbound campaign (phone-stock entries), as the contact list and the
// ZNS-connect list answer them. Every key of a contact may be absent: each is optional.
// A text, flag or list of another JSON type fails the whole answer.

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

    // The id as a whole number; nothing when it is absent or not one.
    std::optional<qint64> socialIdNumber() const {
        if (!socialId) return std::nullopt;
        bool ok = false;
        const qint64 id = socialId->trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }

    PELM_JSON_MODEL(ContactSocial,
                    PELM_JSON_FIELD("social_id", socialId, foundation::json::via<SocialIdText>),
                    PELM_JSON_FIELD("social_type", socialType))
};
using ZaloInfo = ContactSocial;
using FacebookInfo = ContactSocial;

namespace zns {

struct ContactCustomer {
    std::optional<qint64> idCustomer;
    std::optional<qint64> idOrganization;

    bool operator==(const ContactCustomer&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactCustomer,
        PELM_JSON_FIELD("id_customer", idCustomer),
        PELM_JSON_FIELD("id_organization", idOrganization))
    // clang-format on
};

struct ContactInfo {
    std::optional<ContactCustomer> customer;
    std::optional<ContactSocial> zalo;
    std::optional<ContactSocial> facebook;
    std::optional<QString> phone;  // the number called; no call without it

    bool operator==(const ContactInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactInfo,
        PELM_JSON_FIELD("customer", customer),
        PELM_JSON_FIELD("zalo", zalo),
        PELM_JSON_FIELD("facebook", facebook),
        PELM_JSON_FIELD("phone", phone))
    // clang-format on
};

struct ZnsSender {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> fullName;
    std::optional<QString> email;
    std::optional<QString> role;
    std::optional<QString> extension;
    std::optional<QString> extensionAlias;
    std::optional<std::vector<QString>> phones;
    std::optional<QString> avatar;

    bool operator==(const ZnsSender&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ZnsSender,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("extension", extension),
        PELM_JSON_FIELD("extension_alias", extensionAlias),
        PELM_JSON_FIELD("phones", phones),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

struct CheckZnsConnect {
    std::optional<bool> show;
    std::optional<std::vector<boost::json::value>> error;  // texts; the first is shown
    std::optional<ZnsSender> sender;
    std::optional<qint64> currentSent;
    std::optional<qint64> maxSent;

    bool operator==(const CheckZnsConnect&) const = default;

    // The first notice as text (a notice that is not a text, as its JSON); nothing
    // without notices.
    std::optional<QString> firstError() const {
        if (!error || error->empty()) return std::nullopt;
        const auto& e = error->front();
        if (e.is_string())
            return QString::fromUtf8(e.get_string().data(), qsizetype(e.get_string().size()));
        return QString::fromStdString(boost::json::serialize(e));
    }
    // No send left: the count reached the maximum (also when both are absent).
    bool limitReached() const { return currentSent == maxSent; }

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
    std::optional<qint64> phoneStockId;
    std::optional<QString> contactName;
    std::optional<qint64> idCallResultStatus;
    std::optional<QString> encryptedPhone;
    std::optional<QString> contactCode;
    std::optional<QString> membershipClass;
    std::optional<QString> nearestStore;
    std::optional<qint64> idStore;
    std::optional<QString> nameBc;
    boost::json::value compaignUserId;  // any JSON value, kept as received
    std::optional<QString> lastPurchase;
    boost::json::value latestCallResult;  // any JSON value, kept as received
    std::optional<QString> history;
    std::optional<bool> isOwner;
    std::optional<bool> setColor;
    std::optional<QString> errorMessage;
    std::optional<ContactInfo> contactInfo;
    std::optional<CheckZnsConnect> checkZnsConnect;
    std::optional<QString> campaignName;

    bool operator==(const CustomerDataList&) const = default;

    bool highlighted() const { return setColor.value_or(false); }
    std::optional<QString> phone() const { return contactInfo ? contactInfo->phone : std::nullopt; }
    // The linked CRM customer's id, when every step to it is present.
    std::optional<qint64> customerId() const {
        if (!contactInfo || !contactInfo->customer) return std::nullopt;
        return contactInfo->customer->idCustomer;
    }
    bool hasZaloSocialId() const {
        return contactInfo && contactInfo->zalo && contactInfo->zalo->socialId;
    }
    // Whether `userId` is the agent who holds the contact (the id may come as a number
    // or as its digits in a text).
    bool heldBy(qint64 userId) const {
        const auto& v = compaignUserId;
        if (v.is_int64()) return v.get_int64() == userId;
        if (v.is_uint64()) return qint64(v.get_uint64()) == userId;
        if (v.is_double())
            return qint64(v.get_double()) == userId && v.get_double() == double(userId);
        if (v.is_string()) {
            bool ok = false;
            const qint64 id =
                QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size()))
                    .trimmed()
                    .toLongLong(&ok);
            return ok && id == userId;
        }
        return false;
    }

    // clang-format off
    PELM_JSON_MODEL(CustomerDataList,
        PELM_JSON_FIELD("id_campaign_phonestock", idCampaignPhonestock),
        PELM_JSON_FIELD("phone_stock_id", phoneStockId),
        PELM_JSON_FIELD("contact_name", contactName),
        PELM_JSON_FIELD("id_call_result_status", idCallResultStatus),
        PELM_JSON_FIELD("encrypted_phone", encryptedPhone),
        PELM_JSON_FIELD("contact_code", contactCode),
        PELM_JSON_FIELD("membership_class", membershipClass),
        PELM_JSON_FIELD("nearest_store", nearestStore),
        PELM_JSON_FIELD("id_store", idStore),
        PELM_JSON_FIELD("name_bc", nameBc),
        PELM_JSON_FIELD("compaign_user_id", compaignUserId),
        PELM_JSON_FIELD("last_purchase", lastPurchase),
        PELM_JSON_FIELD("latest_call_result", latestCallResult),
        PELM_JSON_FIELD("history", history),
        PELM_JSON_FIELD("is_owner", isOwner),
        PELM_JSON_FIELD("set_color", setColor),
        PELM_JSON_FIELD("error_message", errorMessage),
        PELM_JSON_FIELD("contact_info", contactInfo),
        PELM_JSON_FIELD("checkZnsConnect", checkZnsConnect),
        PELM_JSON_FIELD("campaign_name", campaignName))
    // clang-format on
};

// Which list controls the server grants the agent.
struct DisplayButton {
    bool buttonAssign = false;
    bool buttonSearch = false;

    bool operator==(const DisplayButton&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DisplayButton,
        PELM_JSON_FIELD("button_assign", buttonAssign),
        PELM_JSON_FIELD("button_search", buttonSearch))
    // clang-format on
};

struct CustomerNewModal {
    std::optional<Meta> meta;
    DisplayButton displayButton;
    std::optional<std::vector<CustomerDataList>> data;  // in server order

    bool operator==(const CustomerNewModal&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerNewModal,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("display_button", displayButton),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// The answer of sending a ZNS connection message. `success` stays absent when the
// answer has none: such an answer counts as a sent message.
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

    // An answer that does not say otherwise went out.
    bool sent() const { return success.value_or(true); }

    // clang-format off
    PELM_JSON_MODEL(SendZnsModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// One page of a campaign's contacts. The filter keys travel bare when absent, the
// status only when given.
struct CustomerListQuery {
    qint64 idCampaign = 0;
    qint64 page = 0;  // from 0
    std::optional<QString> keyword;
    std::optional<qint64> idStore;
    std::optional<qint64> compaignUserId;
    std::optional<qint64> idCallResultStatus;
    bool operator==(const CustomerListQuery&) const = default;
};

}  // namespace zns

using zns::CustomerDataList;
using zns::CustomerListQuery;
using zns::DisplayButton;
using CustomerListMeta = Meta;
using CampaignContactInfo = zns::ContactInfo;
using CustomerRef = zns::ContactCustomer;
using zns::CustomerNewModal;
using zns::SendZnsModel;

}  // namespace core
