/*
 * Keeps the quick-reply templates as a stored list: an entry with a list is read into the loaded
 * state, either state is written back in the same shape, and the reset leaves an empty list.
 */
#include "chatting/presentation/blocs/quick_replies/quick_replies_bloc.h"

#include <boost/json/object.hpp>

#include "foundation/json/codec.h"

namespace chatting {

QuickRepliesBloc::QuickRepliesBloc(SocialChatRepository&, QObject* parent)
    : PersistedBloc(QuickRepliesInitial{}, foundation::EventHandling::Concurrent, parent) {
    on(&QuickRepliesBloc::_reset);
}

const std::vector<QuickReply>& QuickRepliesBloc::quickReplyList() const {
    // Both states hold a list, so the initial one needs no case of its own.
    return std::visit(
        [](const auto& s) -> const std::vector<QuickReply>& { return s.quickReplyList; }, state());
}

std::optional<QuickRepliesState> QuickRepliesBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    const auto* list = entry ? entry->if_contains("quickReplyList") : nullptr;
    // A missing list or one that is not an array gives no state at all, while an empty array
    // restores as loaded with no replies.
    if (!list || !list->is_array()) return std::nullopt;
    return QuickRepliesLoaded{foundation::json::decode<std::vector<QuickReply>>(*list)};
}

boost::json::value QuickRepliesBloc::toJson(const QuickRepliesState& state) {
    boost::json::object o;
    o["quickReplyList"] =
        std::visit([](const auto& s) { return foundation::json::encode(s.quickReplyList); }, state);
    return o;
}

void QuickRepliesBloc::_reset(ResetQuickRepliesEvent) { emit(QuickRepliesInitial{}); }

}  // namespace chatting

#include "moc_quick_replies_bloc.cpp"
