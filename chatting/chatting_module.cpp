#include "chatting/chatting_module.h"

#include "chatting/data/repositories/internal_chat_repository_imp.h"
#include "chatting/data/repositories/social_chat_repository_imp.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "chatting/presentation/blocs/quick_replies/quick_replies_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/blocs/transfer_chat_group/transfer_chat_group_bloc.h"
#include "chatting/presentation/blocs/transfer_chat_user/transfer_chat_user_bloc.h"
#include "chatting/services/chat_views_imp.h"
#include "foundation/di/provider.h"
#include "foundation/di/scope.h"

namespace chatting {

using foundation::Provider;
using foundation::Scope;

ChattingModule& ChattingModule::instance() {
    static ChattingModule module;
    return module;
}

std::vector<Provider> ChattingModule::repositoryProviders() const {
    return {
        Provider::of<InternalChatRepository>(
            [](QWidget*) { return std::make_unique<InternalChatRepositoryImp>(); }),
        Provider::of<SocialChatRepository>(
            [](QWidget*) { return std::make_unique<SocialChatRepositoryImp>(); }),
    };
}

std::vector<Provider> ChattingModule::blocProviders() const {
    return {
        Provider::of<InternalChatBloc>([](QWidget* w) {
            return std::make_unique<InternalChatBloc>(Scope::of(w).get<InternalChatRepository>());
        }),
        Provider::of<QuickRepliesBloc>([](QWidget* w) {
            return std::make_unique<QuickRepliesBloc>(Scope::of(w).get<SocialChatRepository>());
        }),
        Provider::of<SocialChatBloc>([](QWidget* w) {
            return std::make_unique<SocialChatBloc>(Scope::of(w).get<SocialChatRepository>());
        }),
        Provider::of<TransferChatGroupBloc>([](QWidget* w) {
            return std::make_unique<TransferChatGroupBloc>(
                Scope::of(w).get<SocialChatRepository>());
        }),
        Provider::of<TransferChatUserBloc>([](QWidget* w) {
            return std::make_unique<TransferChatUserBloc>(Scope::of(w).get<SocialChatRepository>());
        }),
        Provider::of<PinChatBloc>([](QWidget* w) {
            return std::make_unique<PinChatBloc>(Scope::of(w).get<InternalChatRepository>());
        }),
        // The views the dashboard's chat panel places.
        Provider::of<core::ChatViews>([](QWidget*) { return std::make_unique<ChatViewsImp>(); }),
    };
}

}  // namespace chatting
