/*
 * Gives the rest of the application its way into the chat screens without including their classes.
 * Two methods build widgets for a given parent; the other two start from a widget, find its scope
 * and reach blocs or a repository through it. When something is not found there, they do nothing
 * or answer false.
 */
#include "chatting/services/chat_views_imp.h"

#include <QPointer>

#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/chatting_tabs/social_chat.h"
#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_screen.h"
#include "core/presentation/blocs/app_bloc.h"
#include "foundation/di/scope.h"

namespace chatting {

QWidget* ChatViewsImp::socialChatList(QWidget* parent) { return new SocialChat(parent); }

QWidget* ChatViewsImp::znsCustomers(QWidget* parent) {
    return new ZnsCustomerScreen(std::nullopt, std::nullopt, false, parent);
}

void ChatViewsImp::clearSocialSearch(QWidget* context) {
    auto* scope = foundation::Scope::maybeOf(context);
    if (auto* bloc = scope ? scope->findBuilt<SocialChatBloc>() : nullptr)
        bloc->add(SearchSocialChatEvent{QString(), false});
}

// True means that both events were handed to the application bloc, not that the conversation is
// already on screen. A null context, a failed request or an empty answer gives false.
QCoro::Task<bool> ChatViewsImp::openSocialConversation(QWidget* context, qint64 socialId,
                                                       qint64 socialType) {
    // The widget can be destroyed while the request runs, so its scope is looked up again
    // afterwards instead of reusing the earlier pointer.
    const QPointer<QWidget> alive(context);
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    auto* chats = scope ? scope->findOrBuild<SocialChatRepository>() : nullptr;
    if (!chats) co_return false;
    std::optional<qint64> conversation;
    try {
        const auto answer = co_await chats->getConversationDetail2(socialId, socialType);
        if (answer.data && !answer.data->empty())
            conversation = answer.data->front().conversationId;
    } catch (const std::exception&) {
        co_return false;
    }
    if (!alive || !conversation) co_return false;
    scope = foundation::Scope::maybeOf(alive);
    auto* app = scope ? scope->findOrBuild<core::AppBloc>() : nullptr;
    if (!app) co_return false;
    app->add(core::GoToSocialChat{*conversation});
    app->add(core::ChangeIndex{0});  // the customer chat tab
    co_return true;
}

}  // namespace chatting
