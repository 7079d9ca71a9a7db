#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace core {

// The core module's providers, in the order the application view installs them.
// The repositories send through the HttpClient and keep their secrets in the
// SecureStore registered in the service locator.
std::vector<foundation::Provider> coreBlocProviders();
std::vector<foundation::Provider> coreRepositoryProviders();

}  // namespace core
