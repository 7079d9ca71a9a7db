#pragma once

#include "foundation/json/model.h"

namespace dashboard {

// The paging record of a campaign's store list (its own: `prev` is a number here).
struct StoreMeta {
    qint64 total = 0;
    qint64 page = 0;
    qint64 totalPage = 0;
    qint64 pageSize = 0;
    qint64 from = 0;
    qint64 to = 0;
    QString next;
    qint64 prev = 0;

    bool operator==(const StoreMeta&) const = default;

    // clang-format off
    PELM_JSON_MODEL(StoreMeta,
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("page", page),
        PELM_JSON_FIELD("totalPage", totalPage),
        PELM_JSON_FIELD("pageSize", pageSize),
        PELM_JSON_FIELD("from", from),
        PELM_JSON_FIELD("to", to),
        PELM_JSON_FIELD("next", next),
        PELM_JSON_FIELD("prev", prev))
    // clang-format on
};

struct StoreManager {
    qint64 idUser = 0;
    QString userName;

    bool operator==(const StoreManager&) const = default;

    // clang-format off
    PELM_JSON_MODEL(StoreManager,
        PELM_JSON_FIELD("id_user", idUser),
        PELM_JSON_FIELD("user_name", userName))
    // clang-format on
};

struct StoreUser {
    qint64 idUser = 0;
    QString fullName;
    bool userManager = false;
    bool userSupervisor = false;

    bool operator==(const StoreUser&) const = default;

    // clang-format off
    PELM_JSON_MODEL(StoreUser,
        PELM_JSON_FIELD("id_user", idUser),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("user_manager", userManager),
        PELM_JSON_FIELD("user_supervisor", userSupervisor))
    // clang-format on
};

// One store of an outbound campaign.
struct StoreData {
    qint64 idStore = 0;
    QString storeName;
    StoreManager storeManager;
    std::vector<StoreUser> storeUsers;

    bool operator==(const StoreData&) const = default;

    // The last word of each user's full name, each followed by a space.
    QString userLine() const;

    // clang-format off
    PELM_JSON_MODEL(StoreData,
        PELM_JSON_FIELD("id_store", idStore),
        PELM_JSON_FIELD("store_name", storeName),
        PELM_JSON_FIELD("store_manager", storeManager),
        PELM_JSON_FIELD("store_users", storeUsers))
    // clang-format on
};

// The stores of one outbound campaign.
struct CampaignStore {
    StoreMeta meta;
    std::vector<StoreData> data;

    bool operator==(const CampaignStore&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignStore,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
