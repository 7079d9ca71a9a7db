#pragma once

#include "core/base/plain_module.h"

namespace chatting {

// The module object of the chat module.
class ChattingModule : public core::PlainModule {
  public:
    static ChattingModule& instance();

    // SocialChatRepository and InternalChatRepository, each built on its first
    // lookup below the home screen.
    std::vector<foundation::Provider> repositoryProviders() const override;

  private:
    ChattingModule() : PlainModule("chatting") {}
};

}  // namespace chatting
