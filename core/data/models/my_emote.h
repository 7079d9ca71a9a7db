#pragma once

#include "foundation/json/model.h"

namespace core {

// The reaction catalogue: reaction key to the emoji shown for it, in the server's order.
struct MyEmote {
    bool success = false;
    boost::json::value errors;
    foundation::json::OrderedMap<QString> data;

    bool operator==(const MyEmote&) const = default;

    // The catalogue is a handful of reactions, each a short key and an emoji or two.
    // What an answer holds past that (thousands of entries, a megabyte-long text)
    // is no reaction a bubble can show: only the first kMaxReactions entries whose
    // key and emoji are both at most kMaxReactionLength long are kept.
    static constexpr std::size_t kMaxReactions = 100;
    static constexpr qsizetype kMaxReactionLength = 64;
    MyEmote bounded() && {
        MyEmote out;
        out.success = success;
        out.errors = std::move(errors);
        for (const auto& [key, emoji] : data) {
            if (out.data.size() >= kMaxReactions) break;
            if (key.size() <= kMaxReactionLength && emoji.size() <= kMaxReactionLength)
                out.data.insert(key, emoji);
        }
        return out;
    }

    // clang-format off
    PELM_JSON_MODEL(MyEmote,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
