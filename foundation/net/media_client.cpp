#include "foundation/net/media_client.h"

namespace foundation::net {

class MediaClient::Transport : public HttpClient {
  public:
    using HttpClient::HttpClient;
    QCoro::Task<HttpResponse> fetch(HttpRequest request) {
        co_return co_await transport(std::move(request), true);
    }
};

MediaClient::MediaClient(HttpOptions options, QObject* parent)
    : QObject(parent), _transport(new Transport(std::move(options), this)) {}

QCoro::Task<HttpResponse> MediaClient::get(QUrl url,
                                           std::optional<std::chrono::milliseconds> timeLimit) {
    HttpRequest request;
    request.method = "GET";
    request.path = url.toString(QUrl::FullyEncoded);
    request.url = url;
    if (timeLimit) {
        request.connectTimeout = timeLimit;
        request.receiveTimeout = timeLimit;
    }
    co_return co_await _transport->fetch(std::move(request));
}

QCoro::Task<QByteArray> MediaClient::download(QUrl url) {
    HttpResponse response = co_await get(std::move(url));
    co_return std::move(response.body);
}

}  // namespace foundation::net
