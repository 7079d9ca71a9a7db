#pragma once

#include "core/base/plain_module.h"

namespace chatting {

// The module object of the chat module.
class ChattingModule : public core::PlainModule {
  public:
    static ChattingModule& instance();

    // InternalChatRepository and SocialChatRepository, each built on its first
    // lookup below the home screen.
    std::vector<foundation::Provider> repositoryProviders() const override;
    // InternalChatBloc, QuickRepliesBloc, SocialChatBloc, TransferChatGroupBloc,
    // TransferChatUserBloc and PinChatBloc, each built (and its stored entry read)
    // on its first lookup.
    std::vector<foundation::Provider> blocProviders() const override;

  private:
    ChattingModule() : PlainModule("chatting") {}
};

}  // namespace chatting
