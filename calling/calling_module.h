#pragma once

#include "core/base/plain_module.h"

namespace calling {

// The module object of the calling module: the calling repository and the two
// call-log and phonebook holders above the home window's tabs, and the call
// placer every module places its calls through.
class CallingModule : public core::PlainModule {
  public:
    static CallingModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;
    QCoro::Task<> inject() override;

  private:
    CallingModule() : PlainModule("calling") {}
};

}  // namespace calling
