#pragma once

#include "core/data/models/id_name.h"
#include "core/data/models/user.h"
#include "foundation/json/model.h"

namespace dashboard {

// The customer a contract belongs to, as the contract list names it.
struct CustomerContract {
    qint64 id = -1;
    QString name;
    QString code;

    bool operator==(const CustomerContract&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerContract,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code))
    // clang-format on
};

// One contract of the read-only contract list. Times are epoch seconds; `signedAt` 0
// means not signed. `file` holds the links of the attached files, in order.
struct Contract {
    qint64 id = -1;
    qint64 value = -1;
    bool autoRenew = false;
    bool isActive = false;
    qint64 startDate = 0;
    qint64 endDate = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    qint64 signedAt = 0;
    QString name;
    QString code;
    QString content;
    std::vector<QString> file;
    CustomerContract customer;
    core::IdName type;
    core::IdName plan;
    core::User createdBy;
    core::User updatedBy;
    QString signedBy;

    bool operator==(const Contract&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Contract,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("value", value),
        PELM_JSON_FIELD("auto_renew", autoRenew),
        PELM_JSON_FIELD("is_active", isActive),
        PELM_JSON_FIELD("start_date", startDate),
        PELM_JSON_FIELD("end_date", endDate),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("signed_at", signedAt),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("file", file),
        PELM_JSON_FIELD("customer", customer),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("plan", plan),
        PELM_JSON_FIELD("created_by", createdBy),
        PELM_JSON_FIELD("updated_by", updatedBy),
        PELM_JSON_FIELD("signed_by", signedBy))
    // clang-format on
};

}  // namespace dashboard
