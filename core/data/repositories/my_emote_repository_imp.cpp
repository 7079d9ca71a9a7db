/*
 * Fetches the emotes through a client built for that one call and held until the answer arrives.
 */
#include "core/data/repositories/my_emote_repository_imp.h"

#include "core/data/remote/clients/my_emote_client.h"

namespace core {

MyEmoteRepositoryImp::MyEmoteRepositoryImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<MyEmote> MyEmoteRepositoryImp::fetchEmote() {
    const auto client = _api.client<MyEmoteClient>();
    co_return co_await client.fetchEmote();
}

}  // namespace core
