#pragma once

#include "foundation/json/model.h"

namespace core {

// One user's reactions in the answer to a reaction; unlike DetailReact every key is
// optional.
struct ReactData {
    qint64 userId = 0;
    QString reactSenderName;
    std::vector<QString> reacts;

    bool operator==(const ReactData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ReactData,
        PELM_JSON_FIELD("user_id", userId),
        PELM_JSON_FIELD("react_sender_name", reactSenderName),
        PELM_JSON_FIELD("reacts", reacts))
    // clang-format on
};

// The backend's answer to a reaction on a message.
struct SendReactModel {
    bool success = false;
    boost::json::value errors;
    std::vector<ReactData> data;

    bool operator==(const SendReactModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(SendReactModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
