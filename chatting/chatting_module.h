#pragma once

#include "core/base/base_module.h"

namespace chatting {

// The module object of the chat module. Its providers join the lists as its state
// holders and repositories are built.
class ChattingModule : public core::BaseModule {
public:
    static ChattingModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;
    const core::LocalizationsDelegate* localizationsDelegate() const override;
    QCoro::Task<> inject() override;

private:
    ChattingModule() = default;
};

}  // namespace chatting
