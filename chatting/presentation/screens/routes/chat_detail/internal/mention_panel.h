#pragma once

#include <QListWidget>
#include <QToolButton>
#include <deque>
#include <optional>
#include <vector>

#include "core/data/models/chat_detail.h"
#include "core/data/models/chat_user_suggested.h"

namespace chatting {

// The members offered while a mention is typed in a staff chat's composer, floating
// over the bottom of the list: All first (the whole group), then the members, one row
// each with the member's avatar; a click chooses one. Hidden when nothing is offered and
// in a chat of two.
class MentionPanel : public QListWidget {
    Q_OBJECT
  public:
    explicit MentionPanel(QWidget* parent);

    // Follows the composer's text: offers the members matching the mention being typed
    // (none when there is none). True when what is offered changed.
    bool follow(const QString& text, const std::vector<core::ChatUserSuggested>& members,
                qint64 signedInUserId);
    // Offers `suggestions` (none hides the panel); a chat of `memberCount` 2 shows none.
    void offer(std::vector<core::ChatUserSuggested> suggestions, size_t memberCount);
    const std::vector<core::ChatUserSuggested>& suggestions() const { return _suggestions; }
    // The height its rows take, at most 240.
    int preferredHeight() const;

  Q_SIGNALS:
    void chosen(const QString& username);

  private:
    static QWidget* _memberRow(const core::ChatUserSuggested& member);
    std::vector<core::ChatUserSuggested> _suggestions;
};

// The red "@" button over the list: it walks the messages that mention the agent, from
// the newest, one per click (`jumpTo` with the message's index, newest first), and goes
// once the last was shown.
class MentionJump : public QToolButton {
    Q_OBJECT
  public:
    explicit MentionJump(QWidget* parent);

    // The mentions found (indexes into the messages, newest first); the walk goes on
    // where it was when it still can.
    void setMentions(std::vector<int> indexes);
    // The mentions of the agent `username` among `newestFirst`, down to the message last
    // read (`lastReadId`; all when unknown, the newest only when it is not loaded).
    void follow(const std::deque<core::ChatDetail>& newestFirst, const QString& username,
                std::optional<qint64> lastReadId);
    const std::vector<int>& mentions() const { return _indexes; }
    int current() const { return _current; }
    // The next mention: `jumpTo` it and move on.
    void next();

  Q_SIGNALS:
    void jumpTo(int index);

  private:
    std::vector<int> _indexes;
    int _current = -1;
};

}  // namespace chatting
