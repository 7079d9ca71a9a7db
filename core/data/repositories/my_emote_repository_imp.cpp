#include "core/data/repositories/my_emote_repository_imp.h"

#include "core/data/remote/clients/my_emote_client.h"

namespace core {

MyEmoteRepositoryImp::MyEmoteRepositoryImp(ApiSource api) : m_api(std::move(api)) {}

QCoro::Task<MyEmote> MyEmoteRepositoryImp::fetchEmote() {
    const auto base = m_api.base();
    if (!base || !m_api.http) throw NoServerDomain();
    const MyEmoteClient client(m_api.http, *base);
    co_return co_await client.fetchEmote();
}

}  // namespace core
