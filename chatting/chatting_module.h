#pragma once

#include "core/base/plain_module.h"

namespace chatting {

// The module object of the chat module.
class ChattingModule : public core::PlainModule {
  public:
    static ChattingModule& instance();

  private:
    ChattingModule() : PlainModule("chatting") {}
};

}  // namespace chatting
