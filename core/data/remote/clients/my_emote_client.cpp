#include "core/data/remote/clients/my_emote_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

namespace {
// Decoded and bounded on the worker that reads a large answer.
MyEmote readEmote(const QByteArray& body) {
    return rest::decodeObjectBytes<MyEmote>(body).bounded();
}
}  // namespace

QCoro::Task<MyEmote> MyEmoteClient::fetchEmote() const {
    auto http = _http;
    const auto response =
        co_await http->send(rest::get(_baseUrl, QStringLiteral("/internal-chat/get-reacts")));
    co_return co_await foundation::net::readBody<MyEmote>(response.body, &readEmote);
}

}  // namespace core
