#include "chatting/chatting_module.h"

namespace chatting {

ChattingModule& ChattingModule::instance() {
    static ChattingModule module;
    return module;
}

}  // namespace chatting
