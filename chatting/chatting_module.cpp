#include "chatting/chatting_module.h"

namespace chatting {

ChattingModule& ChattingModule::instance()
{
    static ChattingModule module;
    return module;
}

std::vector<foundation::Provider> ChattingModule::blocProviders() const { return {}; }

std::vector<foundation::Provider> ChattingModule::repositoryProviders() const { return {}; }

const core::LocalizationsDelegate* ChattingModule::localizationsDelegate() const { return nullptr; }

QCoro::Task<> ChattingModule::inject() { co_return; }

}  // namespace chatting
