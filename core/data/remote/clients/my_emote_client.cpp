#include "core/data/remote/clients/my_emote_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

MyEmoteClient::MyEmoteClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<MyEmote> MyEmoteClient::fetchEmote() const {
    return rest::fetch<MyEmote>(_http,
                                rest::get(_baseUrl, QStringLiteral("/internal-chat/get-reacts")));
}

}  // namespace core
