/*
 * Looks up the shared HTTP client on each call, checking its registration first; without one, the
 * source gets a null client.
 */
#include "chatting/data/repositories/chat_api.h"

#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"

namespace chatting {

core::ApiSource sharedChatApi() {
    auto& locator = foundation::Locator::instance();
    return core::ApiSource{locator.isRegistered<foundation::net::HttpClient>()
                               ? locator.shared<foundation::net::HttpClient>()
                               : nullptr};
}

}  // namespace chatting
