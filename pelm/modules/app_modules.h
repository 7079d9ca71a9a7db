#pragma once

#include <QCoro/QCoroTask>
#include <vector>

#include "core/base/base_module.h"

namespace pelm {

// The ordered list of the application's modules.
class AppModules {
  public:
    // Registers the controllers and fills the list: core, auth, calling,
    // chatting, dashboard, menu, notifications. Called once.
    void initEnv();

    // Starts every module's inject() (each before the next one is made, none
    // awaited on its own), then waits for all of them; fails with the first
    // failure once every module has completed.
    QCoro::Task<> inject();

    // Appends a module (initEnv, tests).
    void append(core::BaseModule& module) { _modules.push_back(&module); }
    const std::vector<core::BaseModule*>& modules() const { return _modules; }

    // The modules' string-table delegates in module order (those they have).
    std::vector<const core::LocalizationsDelegate*> localizationsDelegates() const;

  private:
    std::vector<core::BaseModule*> _modules;
};

}  // namespace pelm
