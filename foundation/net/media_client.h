#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include "foundation/net/http_client.h"

namespace foundation::net {

// Fetches media and other outside addresses (images, videos, recordings, pasted
// links, provisioning addresses, the remote error log). It has no interceptors
// and never adds the session's credentials or cookies, whatever the address; only
// http and https addresses are fetched, and redirects are followed only to an
// equally safe scheme. The app has one, in the Locator (shared()).
class MediaClient : public QObject {
    Q_OBJECT

  public:
    explicit MediaClient(HttpOptions options = {}, QObject* parent = nullptr);
    ~MediaClient() override;

    // The app's media client: the one registered in the Locator, else one made on
    // first use and registered there. Its network objects go with the application.
    static std::shared_ptr<MediaClient> shared();

    // GET `url`; throws HttpError like the shared client. `timeLimit`, when
    // given, bounds connecting and each wait for more of the answer in place of
    // the client's options. The body is bounded like every answer held in memory.
    QCoro::Task<HttpResponse> get(QUrl url,
                                  std::optional<std::chrono::milliseconds> timeLimit = {});
    QCoro::Task<QByteArray> download(QUrl url);
    // GET the first `maxBytes` of `url` (a preview, a pasted picture): the body
    // stops there whatever the server sends, and the response says when it went
    // on (`truncated`). `askRange` also asks the server for only those bytes.
    // Throws HttpError like get().
    QCoro::Task<HttpResponse> getFirst(QUrl url, qint64 maxBytes, bool askRange = false,
                                       std::optional<std::chrono::milliseconds> timeLimit = {});
    // GET `url` and stream its body into the file at `path` (the file is replaced
    // only once the whole answer arrived); yields the byte count. Nothing of the
    // body is held in memory, so it has no size bound.
    QCoro::Task<qint64> downloadTo(QUrl url, QString path,
                                   std::optional<std::chrono::milliseconds> timeLimit = {});
    // Sends `request` with only the headers it carries (e.g. the error report's
    // own Authorization); a request carrying headers never follows a redirect, so
    // they reach no other host.
    QCoro::Task<HttpResponse> send(HttpRequest request);

  private:
    class Transport;
    void _shutDown();
    static void _shutDownShared();
    QPointer<Transport> _transport;
};

}  // namespace foundation::net
