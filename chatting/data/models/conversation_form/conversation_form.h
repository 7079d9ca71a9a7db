#pragma once

#include "foundation/json/model.h"

namespace chatting {

// One status form of the customer conversation list: `form` is the filter value,
// `label` the chip's text. An empty `form` stands for "no form chosen".
struct ConversationForm {
    QString form;
    QString label;
    bool isDefault = false;

    bool operator==(const ConversationForm&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConversationForm,
        PELM_JSON_FIELD("form", form),
        PELM_JSON_FIELD("label", label),
        PELM_JSON_FIELD("is_default", isDefault))
    // clang-format on
};

}  // namespace chatting
