#include "chatting/services/chat_views_imp.h"

#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/chatting_tabs/social_chat.h"
#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_screen.h"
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

}  // namespace chatting
