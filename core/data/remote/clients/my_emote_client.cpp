#include "core/data/remote/clients/my_emote_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

MyEmoteClient::MyEmoteClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : m_http(std::move(http)), m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<MyEmote> MyEmoteClient::fetchEmote() const {
    return rest::fetch<MyEmote>(m_http,
                                rest::get(m_baseUrl, QStringLiteral("/internal-chat/get-reacts")));
}

}  // namespace core
