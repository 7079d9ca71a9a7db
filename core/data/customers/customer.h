#pragma once

#include <optional>
#include <vector>

#include "core/data/models/address.h"
#include "core/data/models/id_name.h"
#include "core/data/models/type_model.h"
#include "foundation/json/model.h"

namespace core {

// The sub-records of a CRM customer. They live apart from the customer chat's records of
// the same names (core::ContactSocial of a campaign contact has other fields).
namespace crm {

// Whole numbers of the customer family read as -1 when missing, counters included.
struct PointsSummary {
    qint64 points = -1;
    qint64 valid = -1;
    qint64 gift = -1;
    qint64 cumulative = -1;

    bool operator==(const PointsSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PointsSummary,
        PELM_JSON_FIELD("points", points),
        PELM_JSON_FIELD("valid", valid),
        PELM_JSON_FIELD("gift", gift),
        PELM_JSON_FIELD("cumulative", cumulative))
    // clang-format on
};

struct OrdersSummary {
    qint64 count = -1;
    double best = -1.0;
    double total = -1.0;

    bool operator==(const OrdersSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(OrdersSummary,
        PELM_JSON_FIELD("count", count),
        PELM_JSON_FIELD("best", best),
        PELM_JSON_FIELD("total", total))
    // clang-format on
};

// The customer's tickets: the total and one counter per ticket status.
struct FeedbackSummary {
    qint64 count = -1;
    qint64 newSummary = -1;
    qint64 pending = -1;
    qint64 processing = -1;
    qint64 solved = -1;
    qint64 closed = -1;
    qint64 rework = -1;

    bool operator==(const FeedbackSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(FeedbackSummary,
        PELM_JSON_FIELD("count", count),
        PELM_JSON_FIELD("new", newSummary),
        PELM_JSON_FIELD("pending", pending),
        PELM_JSON_FIELD("processing", processing),
        PELM_JSON_FIELD("solved", solved),
        PELM_JSON_FIELD("closed", closed),
        PELM_JSON_FIELD("rework", rework))
    // clang-format on
};

// One note about the customer; the views show its content only.
struct NoteSummary {
    qint64 index = -1;
    QString background;
    QString color;
    QString content;

    bool operator==(const NoteSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(NoteSummary,
        PELM_JSON_FIELD("index", index),
        PELM_JSON_FIELD("background", background),
        PELM_JSON_FIELD("color", color),
        PELM_JSON_FIELD("content", content))
    // clang-format on
};

// The id of the customer's conversation on each social channel (-1: none there).
struct ContactSocial {
    qint64 zalo = -1;
    qint64 facebook = -1;
    qint64 telegram = -1;
    qint64 viber = -1;
    qint64 whatsapp = -1;

    bool operator==(const ContactSocial&) const = default;

    bool isNotEmpty() const {
        return zalo != -1 || facebook != -1 || telegram != -1 || viber != -1 || whatsapp != -1;
    }

    // clang-format off
    PELM_JSON_MODEL(ContactSocial,
        PELM_JSON_FIELD("zalo", zalo),
        PELM_JSON_FIELD("facebook", facebook),
        PELM_JSON_FIELD("telegram", telegram),
        PELM_JSON_FIELD("viber", viber),
        PELM_JSON_FIELD("whatsapp", whatsapp))
    // clang-format on
};

struct AddressSummary {
    Country country;
    Province province;
    District district;
    Ward ward;
    QString street;

    bool operator==(const AddressSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(AddressSummary,
        PELM_JSON_FIELD("country", country),
        PELM_JSON_FIELD("province", province),
        PELM_JSON_FIELD("district", district),
        PELM_JSON_FIELD("ward", ward),
        PELM_JSON_FIELD("street", street))
    // clang-format on
};

// A utility account code of the customer: kept, written and compared, never shown. Its
// optional texts stay absent (written as null) when the server leaves them out.
struct ContactCode {
    qint64 id = -1;
    QString code;
    std::optional<QString> codePhone;
    std::optional<QString> codeName;
    std::optional<QString> codeDescription;
    std::optional<QString> diaChi;
    std::optional<QString> loTrinh;
    std::optional<QString> dhnHieu;
    std::optional<QString> dhnSoThan;
    std::optional<QString> dhnSize;
    std::optional<QString> maSoThue;
    std::optional<QString> giaBieu;
    std::optional<QString> dinhMuc;
    std::optional<QString> soHopDong;
    std::optional<QString> diaChiTruSo;
    std::optional<QString> ngayGanDhn;
    std::optional<QString> trangThai;
    std::optional<QString> dma;

    bool operator==(const ContactCode&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactCode,
        PELM_JSON_FIELD("contact_id", id),
        PELM_JSON_FIELD("contact_code", code),
        PELM_JSON_FIELD("contact_code_phone", codePhone),
        PELM_JSON_FIELD("contact_code_name", codeName),
        PELM_JSON_FIELD("contact_code_description", codeDescription),
        PELM_JSON_FIELD("dia_chi", diaChi),
        PELM_JSON_FIELD("lo_trinh", loTrinh),
        PELM_JSON_FIELD("dhn_hieu", dhnHieu),
        PELM_JSON_FIELD("dhn_so_than", dhnSoThan),
        PELM_JSON_FIELD("dhn_size", dhnSize),
        PELM_JSON_FIELD("ma_so_thue", maSoThue),
        PELM_JSON_FIELD("gia_bieu", giaBieu),
        PELM_JSON_FIELD("dinh_muc", dinhMuc),
        PELM_JSON_FIELD("so_hop_dong", soHopDong),
        PELM_JSON_FIELD("dia_chi_truso", diaChiTruSo),
        PELM_JSON_FIELD("ngay_gan_dhn", ngayGanDhn),
        PELM_JSON_FIELD("trang_thai", trangThai),
        PELM_JSON_FIELD("dma", dma))
    // clang-format on
};

}  // namespace crm

using crm::AddressSummary;
using crm::ContactCode;
using crm::FeedbackSummary;
using crm::NoteSummary;
using crm::OrdersSummary;
using crm::PointsSummary;

// A customer of the CRM as the backend describes it: read from the list, record and
// creation answers, kept in the stored customer list, picked by the chat's link and the
// dashboard's forms. Missing or null values read as their defaults (-1, -1.0, "", empty,
// default sub-records); a value of the wrong type fails the whole record. What the writer
// writes reads back as an equal record. The one CRM customer of every module: the chat's
// stored link page and created-customer answer have shapes of their own beside it.
struct Customer {
    qint64 id = -1;
    QString name;
    std::vector<QString> phone;
    QString email;
    QString address;
    TypeModel type;
    PointsSummary pointsSummary;
    OrdersSummary ordersSummary;
    FeedbackSummary feedbackSummary;
    std::vector<QString> historySummary;
    std::vector<NoteSummary> noteSummary;
    crm::ContactSocial contactSocial;
    std::vector<ContactCode> contactCodes;
    QString source;
    QString storeName;
    QString companyName;
    QString owner;
    QString gender;
    QString contactChannel;
    AddressSummary addressSummary;
    QString identifyNumber;
    QString birthday;
    IdName career;
    IdName card;
    QString customerCode;
    QString displayAddress;

    bool operator==(const Customer&) const = default;

    // The main number, or "" when the customer has none.
    QString firstPhone() const { return phone.empty() ? QString() : phone.front(); }

    // clang-format off
    PELM_JSON_MODEL(Customer,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("phone", phone),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("address", address),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("points_summary", pointsSummary),
        PELM_JSON_FIELD("orders_summary", ordersSummary),
        PELM_JSON_FIELD("feedback_summary", feedbackSummary),
        PELM_JSON_FIELD("history_summary", historySummary),
        PELM_JSON_FIELD("note_summary", noteSummary),
        PELM_JSON_FIELD("contact_social", contactSocial),
        PELM_JSON_FIELD("contact_codes", contactCodes),
        PELM_JSON_FIELD("source", source),
        PELM_JSON_FIELD("store_name", storeName),
        PELM_JSON_FIELD("company_name", companyName),
        PELM_JSON_FIELD("owner", owner),
        PELM_JSON_FIELD("gender", gender),
        PELM_JSON_FIELD("contact_channel", contactChannel),
        PELM_JSON_FIELD("address_summary", addressSummary),
        PELM_JSON_FIELD("identify_number", identifyNumber),
        PELM_JSON_FIELD("birthday", birthday),
        PELM_JSON_FIELD("career", career),
        PELM_JSON_FIELD("card", card),
        PELM_JSON_FIELD("customer_code", customerCode),
        PELM_JSON_FIELD("display_address", displayAddress))
    // clang-format on
};

// The body of the create call: the 22 values of the creation form. Texts as typed ("" when
// untouched), ids null when not chosen; gender 1 female, 2 male; birthday "yyyy/MM/dd" or "".
struct CustomerCreatingEntity {
    QString fullName;
    QString phone1;
    QString code;
    QString phone2;
    QString companyName;
    std::optional<qint64> idType;
    std::optional<qint64> idSource;
    QString emailName;
    std::optional<qint64> idOwner;
    std::optional<qint64> idCard;
    std::optional<qint64> gender;
    QString identificationNumber;
    QString birthday;
    QString note;
    QString address;
    std::optional<qint64> idCareer;
    std::optional<qint64> idContactChannel;
    QString street;
    std::optional<qint64> idWard;
    std::optional<qint64> idDistrict;
    std::optional<qint64> idProvince;
    std::optional<qint64> idCountry;

    bool operator==(const CustomerCreatingEntity&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerCreatingEntity,
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("phone_1", phone1),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("phone_2", phone2),
        PELM_JSON_FIELD("company_name", companyName),
        PELM_JSON_FIELD("id_type", idType),
        PELM_JSON_FIELD("id_source", idSource),
        PELM_JSON_FIELD("email_name", emailName),
        PELM_JSON_FIELD("id_owner", idOwner),
        PELM_JSON_FIELD("id_card", idCard),
        PELM_JSON_FIELD("gender", gender),
        PELM_JSON_FIELD("identification_number", identificationNumber),
        PELM_JSON_FIELD("birthday", birthday),
        PELM_JSON_FIELD("note", note),
        PELM_JSON_FIELD("address", address),
        PELM_JSON_FIELD("id_career", idCareer),
        PELM_JSON_FIELD("id_contact_channel", idContactChannel),
        PELM_JSON_FIELD("street", street),
        PELM_JSON_FIELD("id_ward", idWard),
        PELM_JSON_FIELD("id_district", idDistrict),
        PELM_JSON_FIELD("id_province", idProvince),
        PELM_JSON_FIELD("id_country", idCountry))
    // clang-format on
};

}  // namespace core
