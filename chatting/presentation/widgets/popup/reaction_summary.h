#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "core/data/models/detail_react.h"

namespace chatting {

// The chip under a staff bubble: the three most used reaction codes (ties in the order
// first met) and the number of all reactions of all users.
struct ReactionSummary {
    std::vector<QString> topCodes;
    int total = 0;
};

ReactionSummary summarizeReactions(const std::vector<core::DetailReact>& reacts);

// Every code of the reaction set in `text` replaced by its shown text, in the set's order.
QString replaceEmoteCodes(const QString& text,
                          const std::vector<std::pair<QString, QString>>& emotes);

}  // namespace chatting
