/*
 * Holds the text rules for mentions, without any widget or stored state. While typing, query finds
 * the unfinished name, suggestions filters the members by it and insert writes the chosen one
 * back. For received messages, indexes applies mentions to each one down to the last read.
 */
#include "chatting/presentation/screens/routes/chat_detail/internal/mentions.h"

#include <QStringList>
#include <algorithm>

#include "core/utils/string_extension.h"
#include "foundation/text/fuzzy_matcher.h"

namespace chatting::mentions {

core::ChatUserSuggested all() {
    core::ChatUserSuggested u;
    u.id = -1;
    u.name = QStringLiteral("All");
    u.username = QStringLiteral("all");
    return u;
}

bool isAll(const core::ChatUserSuggested& user) { return user.username == QLatin1String("all"); }

std::optional<QString> query(const QString& text) {
    // Only the last "@" counts: "@binh hi @an" gives "an", while "hi @an " gives none because of
    // the space.
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (at < 0) return std::nullopt;
    const QString last = text.mid(at + 1);
    if (!core::StringExtension::isNotContainSpecialChar(last)) return std::nullopt;
    return last;
}

std::vector<core::ChatUserSuggested> suggestions(const std::vector<core::ChatUserSuggested>& users,
                                                 const QString& query, qint64 signedInUserId) {
    foundation::FuzzyOptions options;
    options.foldDiacritics = false;  // user names are ASCII as stored
    const foundation::FuzzyMatcher matcher(query, options);
    std::vector<core::ChatUserSuggested> out;
    bool hasAll = false;
    for (const auto& u : users) {
        if (u.id == signedInUserId) continue;
        // An empty query skips the matcher, so members without a user name are offered then and
        // only then.
        if (!query.isEmpty() && (u.username.isEmpty() || !matcher.matches(u.username))) continue;
        hasAll |= isAll(u);
        out.push_back(u);
    }
    if (!hasAll) out.insert(out.begin(), all());
    return out;
}

std::optional<QString> insert(const QString& text, const QString& username) {
    // Without a mention being typed, the last "@" may belong to finished text, which must not be
    // overwritten. "hi @bi" with "binh" becomes "hi @binh ", and the added space ends the mention
    // for query.
    if (!query(text)) return std::nullopt;
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    const QString name = username == QLatin1String("all") ? QStringLiteral("All") : username;
    return text.left(at + 1) + name + QLatin1Char(' ');
}

namespace {

bool continuesName(const QString& text, qsizetype at) {
    if (at >= text.size()) return false;
    const QChar c = text.at(at);
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool mentionsAll(const QString& content) {
    static const QString tag = QStringLiteral("@all");
    // The search goes on after a rejected hit: in "@allison @all" the first is followed by "i",
    // the second ends the text and counts.
    for (qsizetype at = content.indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
         at = content.indexOf(tag, at + 1, Qt::CaseInsensitive))
        if (!continuesName(content, at + tag.size())) return true;
    return false;
}

}  // namespace

bool mentions(const QString& content, const QString& username) {
    if (!content.contains(QLatin1Char('@'))) return false;
    if (!username.isEmpty() && content.contains(QLatin1Char('@') + username)) return true;
    return mentionsAll(content);
}

std::vector<int> indexes(const std::deque<core::ChatDetail>& newestFirst, const QString& username,
                         std::optional<int> lastReadIndex) {
    std::vector<int> out;
    // Must come before the clamp, whose upper limit would otherwise be -1, below its lower one.
    if (newestFirst.empty()) return out;
    const int last = int(newestFirst.size()) - 1;
    // The bound is inclusive. With 5 messages, no index gives 4, 2 scans 0 to 2, -1 scans only 0
    // and 9 is held to 4.
    const int bound = std::clamp(lastReadIndex.value_or(last), 0, last);
    for (int i = 0; i <= bound; ++i)
        if (mentions(newestFirst[size_t(i)].content, username)) out.push_back(i);
    return out;
}

}  // namespace chatting::mentions
