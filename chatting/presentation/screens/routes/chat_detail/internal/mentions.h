#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "core/data/models/chat_detail.h"
#include "core/data/models/chat_user_suggested.h"

namespace chatting {

// Mentions in a staff chat's composer: "@" followed by a member's user name, or "@All"
// for the whole group, written as plain text.
namespace mentions {

// The pseudo-member that stands for the whole group (never a real member).
core::ChatUserSuggested all();
bool isAll(const core::ChatUserSuggested& user);

// What is typed after the last "@", when it can still become a user name (ASCII letters,
// digits, "_", "-", "."; possibly nothing yet); none when there is no "@" or it cannot.
std::optional<QString> query(const QString& text);

// The members offered for `query`: the chat's members but the signed-in user, matched on
// their user name by the fuzzy matcher, in member order; All first unless a member's user
// name is "all". An empty query offers every member.
std::vector<core::ChatUserSuggested> suggestions(const std::vector<core::ChatUserSuggested>& users,
                                                 const QString& query, qint64 signedInUserId);

// The composer's text with the part after the last "@" replaced by `username` ("All" for
// the group) and one space after it; none when the text has no mention being typed.
std::optional<QString> insert(const QString& text, const QString& username);

// Whether `content` mentions `username` or the whole group. "@All", as the composer
// writes it, and "@all" are the same mention; "@allison" is neither.
bool mentions(const QString& content, const QString& username);

// Indexes into `newestFirst` of the messages that mention the user, from the newest down
// to `lastReadIndex` (the whole list when none; -1 scans only the newest).
std::vector<int> indexes(const std::deque<core::ChatDetail>& newestFirst, const QString& username,
                         std::optional<int> lastReadIndex);

}  // namespace mentions
}  // namespace chatting
