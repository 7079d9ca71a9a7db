/*
 * Condenses the reactions to a message into a short ranking with a total, and turns reaction codes
 * within a text into what is shown for them.
 */
#include "chatting/presentation/widgets/popup/reaction_summary.h"

#include <algorithm>

namespace chatting {

// Counts sit in a list in first-met order, which the stable sort preserves among ties: b, a, a, c,
// d gives a, b, c with a total of 5.
ReactionSummary summarizeReactions(const std::vector<core::DetailReact>& reacts) {
    std::vector<std::pair<QString, int>> counts;
    ReactionSummary s;
    for (const auto& r : reacts) {
        for (const auto& code : r.reacts) {
            ++s.total;
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const auto& c) { return c.first == code; });
            if (it == counts.end())
                counts.emplace_back(code, 1);
            else
                ++it->second;
        }
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (size_t i = 0; i < counts.size() && i < 3; ++i) s.topCodes.push_back(counts[i].first);
    return s;
}

QString replaceEmoteCodes(const QString& text,
                          const std::vector<std::pair<QString, QString>>& emotes) {
    if (text.isEmpty()) return text;
    QString out = text;
    // An empty code is skipped because replacing an empty string would insert `shown` between all
    // characters. Later codes also see text inserted by earlier ones.
    for (const auto& [code, shown] : emotes)
        if (!code.isEmpty()) out.replace(code, shown);
    return out;
}

}  // namespace chatting
