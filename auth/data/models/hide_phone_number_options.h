#pragma once

#include "foundation/json/model.h"

namespace auth {

// How phone numbers are masked for the agent: the first `prefix` and the last
// `suffix` characters stay visible when `enable` is true.
struct HidePhoneNumberOptions {
    bool enable = true;
    qint64 prefix = 0;
    qint64 suffix = 0;

    bool operator==(const HidePhoneNumberOptions&) const = default;

    PELM_JSON_MODEL(HidePhoneNumberOptions, PELM_JSON_FIELD("enable", enable),
                    PELM_JSON_FIELD("prefix", prefix), PELM_JSON_FIELD("suffix", suffix))
};

}  // namespace auth
