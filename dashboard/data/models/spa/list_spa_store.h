#pragma once

#include "dashboard/data/models/spa/spa_shapes.h"

namespace dashboard::list_spa_store {

// A spa store of the store list; its hours may be absent.
struct StoreData {
    qint64 idStore = 0;
    QString storeCode;
    QString name;
    std::optional<qint64> bookingDuration;
    std::optional<qint64> openTimeHour;
    std::optional<qint64> closeTimeHour;
    bool isActive = false;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bool operator==(const StoreData&) const = default;
    // clang-format off
    PELM_JSON_MODEL(StoreData,
        PELM_JSON_FIELD("id_store", idStore),
        PELM_JSON_FIELD("store_code", storeCode),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("booking_duration", bookingDuration),
        PELM_JSON_FIELD("open_time_hour", openTimeHour),
        PELM_JSON_FIELD("close_time_hour", closeTimeHour),
        PELM_JSON_FIELD("is_active", isActive),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("updated_at", updatedAt))
    // clang-format on
};

}  // namespace dashboard::list_spa_store

namespace dashboard {

// The answer of the spa store list (success true when missing).
struct ListSpaStore {
    bool success = true;
    std::optional<QString> errors;
    std::optional<std::vector<list_spa_store::StoreData>> data;
    bool operator==(const ListSpaStore&) const = default;
    // clang-format off
    PELM_JSON_MODEL(ListSpaStore,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
