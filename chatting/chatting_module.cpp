#include "chatting/chatting_module.h"

#include "chatting/data/repositories/internal_chat_repository_imp.h"
#include "chatting/data/repositories/social_chat_repository_imp.h"
#include "foundation/di/provider.h"

namespace chatting {

ChattingModule& ChattingModule::instance() {
    static ChattingModule module;
    return module;
}

std::vector<foundation::Provider> ChattingModule::repositoryProviders() const {
    return {
        foundation::Provider::of<SocialChatRepository>(
            [](QWidget*) { return std::make_unique<SocialChatRepositoryImp>(); }),
        foundation::Provider::of<InternalChatRepository>(
            [](QWidget*) { return std::make_unique<InternalChatRepositoryImp>(); }),
    };
}

}  // namespace chatting
