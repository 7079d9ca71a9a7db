#pragma once

#include <boost/json/value.hpp>

#include "foundation/json/model.h"

namespace dashboard {

// The answer of get-number, asked right after a call to a campaign contact: the parent
// id that the call's saved record keeps.
struct GetNumber {
    bool success = false;
    QString message;
    std::optional<qint64> idParent;

    bool operator==(const GetNumber&) const = default;

    // clang-format off
    PELM_JSON_MODEL(GetNumber,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("id_parent", idParent))
    // clang-format on
};

// The answer of the approval, exception-request and transfer calls.
struct TranfersAgent {
    bool success = false;
    boost::json::value message;  // as received; the server sends a text

    bool operator==(const TranfersAgent&) const = default;

    // The message as plain text: a text as it is, anything else (a number, a list) as
    // its JSON, nothing as "".
    QString messageText() const;

    // clang-format off
    PELM_JSON_MODEL(TranfersAgent,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message))
    // clang-format on
};

// One employee of a store.
struct UserStoreList {
    std::optional<qint64> userId;
    std::optional<QString> userName;
    std::optional<QString> userCode;

    bool operator==(const UserStoreList&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UserStoreList,
        PELM_JSON_FIELD("user_id", userId),
        PELM_JSON_FIELD("user_name", userName),
        PELM_JSON_FIELD("user_code", userCode))
    // clang-format on
};

// The employees of one store; no list (null) is not an empty list.
struct UserStore {
    std::optional<std::vector<UserStoreList>> data;

    bool operator==(const UserStore&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UserStore,
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// One store of "/feedback/get-stores".
struct StoreItem {
    qint64 id = 0;
    QString name;

    bool operator==(const StoreItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL(StoreItem,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

struct ListStoreModel {
    bool success = true;
    boost::json::value errors;  // as received; null when missing
    std::vector<StoreItem> data;

    bool operator==(const ListStoreModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ListStoreModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
