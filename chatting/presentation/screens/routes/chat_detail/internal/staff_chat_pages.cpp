/*
 * Opens further pages and a sheet from a staff conversation. The first three functions reduce what
 * the conversation has at hand to the parameters of a group or profile page and push it. The
 * reaction sheet is the one that reports back into the feed, through a guarded callback. Input
 * that matches nothing opens nothing, with no message to the user.
 */
#include "chatting/presentation/screens/routes/chat_detail/internal/staff_chat_pages.h"

#include <QDateTime>
#include <QPointer>

#include "chatting/presentation/blocs/conversation/internal_conversation_feed.h"
#include "chatting/presentation/screens/routes/chat_detail/info/internal_chat_info.h"
#include "chatting/presentation/screens/routes/chat_detail/list_member_react/list_member_react.h"
#include "chatting/presentation/screens/routes/user/user_detail.h"
#include "chatting/presentation/widgets/items/bubble_message.h"
#include "chatting/utils/open_page.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/bottom_sheet.h"

namespace chatting::staff_chat_pages {

void openGroupPage(QWidget* from, const core::ChatInfo& chat, QVariant heroTag,
                   std::function<void(const core::ChatInfo&)> onUpdated) {
    InternalChatInfo::Params p;
    p.chatInfo = chat;
    // Without a valid tag the current milliseconds make one, so opening at 1500 ms gives
    // "hero_1500" and a later opening gets another.
    p.heroTag = heroTag.isValid()
                    ? heroTag
                    : QVariant(QStringLiteral("hero_%1").arg(QDateTime::currentMSecsSinceEpoch()));
    p.onUpdated = std::move(onUpdated);
    pushChatPage(from, [p](foundation::Navigator* nav) { return new InternalChatInfo(p, nav); });
}

void openMember(QWidget* from, const std::vector<core::ChatUserSuggested>& members,
                const QString& username) {
    for (const auto& member : members) {
        // An entry with id -1 stands for no single person and is skipped even when its name
        // matches. "ANNA" finds "anna", and the first match ends the search.
        if (member.id == -1 || member.username.compare(username, Qt::CaseInsensitive) != 0)
            continue;
        UserDetail::open(from, {member.id, member.name, member.username, member.avatar,
                                QVariant::fromValue(quint64(foundation::json::hashOf(member)))});
        return;
    }
}

void openSender(QWidget* from, const BubbleMessage& message) {
    // A negative user id has no profile to show; 0 still passes.
    if (message.userId < 0) return;
    UserDetail::open(from, {message.userId, message.senderName, message.username, message.avatar,
                            QVariant::fromValue(message.id)});
}

void openWhoReacted(QWidget* from, InternalConversationFeed* feed, qint64 messageId) {
    const core::ChatDetail* m = feed ? feed->message(messageId) : nullptr;
    // A null feed, a message the feed does not hold and a negative message id all end here.
    if (!m || m->id < 0) return;
    ListMemberReact::Params p;
    p.detailReacts = m->detailReacts;
    p.message = *m;
    p.repository = &feed->repository();
    p.signedInUserId = feed->user.id;
    // Without an emote holder in scope, p.emote keeps its default.
    if (auto* emotes = foundation::Scope::of(from).findOrBuild<core::EmoteBloc>())
        p.emote = std::visit([](const auto& s) { return s.emote; }, emotes->state());
    // The sheet may still be open when the feed is gone; the callback then does nothing.
    QPointer<InternalConversationFeed> guard(feed);
    // The sheet posted the reaction; the row follows once the server took it.
    p.onEmojiSelected = [guard](const core::ChatDetail& message, const QString& code) {
        if (guard) guard->toggleReaction(message.id, code);
    };
    user_interface::MyBottomSheet::showMemberReact(
        from, [p](QWidget* parent) { return new ListMemberReact(p, parent); },
        user_interface::Scale::current());
}

}  // namespace chatting::staff_chat_pages
