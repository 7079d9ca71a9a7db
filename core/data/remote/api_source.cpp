/*
 * Builds the request source that repositories start from.
 */
#include "core/data/remote/api_source.h"

#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"

namespace core {

// An unregistered client gives a null http, which client() later turns into NoServerDomain.
ApiSource ApiSource::fromLocator() {
    auto& locator = foundation::Locator::instance();
    return ApiSource{locator.isRegistered<foundation::net::HttpClient>()
                         ? locator.shared<foundation::net::HttpClient>()
                         : nullptr};
}

}  // namespace core
