#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <optional>

#include "foundation/net/http_client.h"

namespace foundation::net {

// Fetches media and other outside addresses (images, videos, recordings, pasted
// links, provisioning addresses). It has no interceptors and never sends the
// session's credentials or cookies, whatever the address; only http and https
// addresses are fetched, and redirects are followed only to an equally safe scheme.
class MediaClient : public QObject {
    Q_OBJECT

  public:
    explicit MediaClient(HttpOptions options = {}, QObject* parent = nullptr);

    // GET `url`; throws HttpError like the shared client. `timeLimit`, when
    // given, bounds connecting and each wait for more of the answer in place of
    // the client's options.
    QCoro::Task<HttpResponse> get(QUrl url,
                                  std::optional<std::chrono::milliseconds> timeLimit = {});
    QCoro::Task<QByteArray> download(QUrl url);

  private:
    class Transport;
    Transport* _transport;
};

}  // namespace foundation::net
