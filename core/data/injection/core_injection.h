#pragma once

#include <QCoro/QCoroTask>

namespace core {

// The core module's service registrations in the process-wide locator.
class CoreInjection {
  public:
    static CoreInjection& instance();

    // Local services (the persisted state storage, box "GlobalCache" as
    // CoreLocalService), then remote services (GlobalRepository, built at its
    // first lookup). Runs once per process (a second run finds the services
    // registered and throws foundation::LocatorError).
    QCoro::Task<> inject();

  private:
    CoreInjection() = default;
    QCoro::Task<> _injectLocal();
    void _injectRemote();
};

}  // namespace core
