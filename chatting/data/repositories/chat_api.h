#pragma once

#include "core/data/remote/api_source.h"

namespace chatting {

// The shared HTTP client of the service locator (whose interceptor adds the
// credentials) with the stored domain, read again for every request.
core::ApiSource sharedChatApi();

}  // namespace chatting
