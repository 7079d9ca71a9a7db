#pragma once

#include <QString>
#include <vector>

#include "foundation/json/model.h"

namespace core {

// One organisation (brand) of the client firm.
struct OrganizationData {
    qint64 id = 0;
    QString name;

    bool operator==(const OrganizationData&) const = default;

    // Any number, truncated toward zero (5.9 reads 5); a text id fails the answer.
    PELM_JSON_MODEL(OrganizationData, PELM_JSON_FIELD("id", id), PELM_JSON_FIELD("name", name))
};

// The client firm's organisations, in the order the server lists them.
struct OrganizationModel {
    std::vector<OrganizationData> data;

    bool operator==(const OrganizationModel&) const = default;

    PELM_JSON_MODEL(OrganizationModel, PELM_JSON_FIELD("data", data))
};

}  // namespace core
