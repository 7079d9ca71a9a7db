#pragma once

#include <QCoro/QCoroTask>
#include <vector>

#include "core/base/localizations_delegate.h"
#include "foundation/di/provider.h"

namespace core {

// What a module offers the application shell.
class BaseModule {
  public:
    virtual ~BaseModule() = default;

    // Providers of the module's state holders: each built at its first lookup
    // below the providing widget and closed with it. A new list on every call.
    virtual std::vector<foundation::Provider> blocProviders() const = 0;
    // Providers of the module's repositories, built at their first lookup.
    virtual std::vector<foundation::Provider> repositoryProviders() const = 0;
    // The module's string-table delegate (lives as long as the process).
    virtual const LocalizationsDelegate* localizationsDelegate() const = 0;
    // Registers the module's services in the service locator.
    virtual QCoro::Task<> inject() = 0;
};

}  // namespace core
