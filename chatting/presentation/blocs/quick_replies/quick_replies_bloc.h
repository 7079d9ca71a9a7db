/*
 * Declares the states, the event and the bloc that hold the quick-reply templates; both states
 * name their list alike, which lets the accessor and the writer visit either without telling them
 * apart.
 */
#pragma once

#include <variant>
#include <vector>

#include "chatting/data/models/quick_reply/quick_reply.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "foundation/bloc/persisted_bloc.h"

namespace chatting {

struct QuickRepliesInitial {
    std::vector<QuickReply> quickReplyList;
    bool operator==(const QuickRepliesInitial&) const = default;
};
struct QuickRepliesLoaded {
    std::vector<QuickReply> quickReplyList;
    bool operator==(const QuickRepliesLoaded&) const = default;
};
using QuickRepliesState = std::variant<QuickRepliesInitial, QuickRepliesLoaded>;

struct ResetQuickRepliesEvent {
    bool operator==(const ResetQuickRepliesEvent&) const = default;
};
using QuickRepliesEvent = std::variant<ResetQuickRepliesEvent>;

// The conversation quick-reply templates, persisted as "QuickRepliesBloc"; its
// one event is the reset of sign-out.
class QuickRepliesBloc
    : public foundation::PersistedBloc<QuickRepliesBloc, QuickRepliesEvent, QuickRepliesState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "QuickRepliesBloc";

    explicit QuickRepliesBloc(SocialChatRepository& repository, QObject* parent = nullptr);

    // The reference points into the current state, so take it again after a state change.
    const std::vector<QuickReply>& quickReplyList() const;

    // Gives nullopt when the entry has no array under "quickReplyList".
    static std::optional<QuickRepliesState> fromJson(const boost::json::value& json);
    // Gives a value for both states, so after a reset the entry to store holds an empty array.
    static boost::json::value toJson(const QuickRepliesState& state);

  private:
    void _reset(ResetQuickRepliesEvent event);
};

}  // namespace chatting
