/*
 * Fetches outside addresses through a private HttpClient subclass that calls transport directly,
 * so no interceptor runs. The public calls each prepare an HttpRequest, check that the transport
 * still exists, and await its fetch. The shared instance lives in the Locator, but its transport
 * is deleted when the application object goes; calls made after that fail as `cancelled`.
 */
#include "foundation/net/media_client.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "foundation/di/locator.h"

namespace foundation::net {

class MediaClient::Transport : public HttpClient {
  public:
    using HttpClient::HttpClient;
    // Opens the protected transport() to MediaClient and lets each call decide about redirects.
    QCoro::Task<HttpResponse> fetch(HttpRequest request, bool followRedirects) {
        co_return co_await transport(std::move(request), followRedirects);
    }
};

MediaClient::MediaClient(HttpOptions options, QObject* parent)
    : QObject(parent), _transport(new Transport(std::move(options), this)) {}

MediaClient::~MediaClient() = default;

namespace {
// Holds the client for the post routine, which takes no arguments. The QPointer owns nothing and
// turns null if the client is destroyed first.
QPointer<MediaClient>& madeShared() {
    static QPointer<MediaClient> client;
    return client;
}
}  // namespace

std::shared_ptr<MediaClient> MediaClient::shared() {
    Locator& locator = Locator::instance();
    // A client registered beforehand is used as it is and gets no post routine; only one made here
    // is shut down with the application.
    if (!locator.isRegistered<MediaClient>()) {
        auto client = std::make_shared<MediaClient>();
        // Its network objects go while the application still exists (the Locator
        // itself lives until static destruction).
        if (QCoreApplication::instance()) {
            madeShared() = client.get();
            qAddPostRoutine(&MediaClient::_shutDownShared);
        }
        locator.registerSingleton<MediaClient>(client);
    }
    return locator.shared<MediaClient>();
}

void MediaClient::_shutDownShared() {
    if (MediaClient* client = madeShared().data()) client->_shutDown();
}

// Deletes the transport but keeps the client, which others may still hold. The QPointer then reads
// null, which is what each request method tests.
void MediaClient::_shutDown() { delete _transport.data(); }

namespace {
HttpRequest getRequest(const QUrl& url, std::optional<std::chrono::milliseconds> timeLimit) {
    HttpRequest request;
    request.method = "GET";
    // The absolute address goes in as the path, where it replaces any base address.
    request.path = url.toString(QUrl::FullyEncoded);
    request.url = url;
    // Without a limit the overrides stay unset and the client's options apply. The send time-out
    // is not touched in either case.
    if (timeLimit) {
        request.connectTimeout = timeLimit;
        request.receiveTimeout = timeLimit;
    }
    return request;
}
HttpError closed(HttpRequest request) {
    return HttpError(HttpErrorKind::cancelled, std::move(request),
                     QStringLiteral("the application is closing"));
}
}  // namespace

QCoro::Task<HttpResponse> MediaClient::get(QUrl url,
                                           std::optional<std::chrono::milliseconds> timeLimit) {
    HttpRequest request = getRequest(url, timeLimit);
    if (!_transport) throw closed(std::move(request));
    co_return co_await _transport->fetch(std::move(request), true);
}

QCoro::Task<QByteArray> MediaClient::download(QUrl url) {
    HttpResponse response = co_await get(std::move(url));
    co_return std::move(response.body);
}

QCoro::Task<HttpResponse> MediaClient::getFirst(
    QUrl url, qint64 maxBytes, bool askRange, std::optional<std::chrono::milliseconds> timeLimit) {
    HttpRequest request = getRequest(url, timeLimit);
    // Must come before the range is built: a bound of 0 would give "bytes=0--1".
    if (maxBytes <= 0)
        throw HttpError(HttpErrorKind::unknown, std::move(request),
                        QStringLiteral("no bytes asked for"));
    // Range ends are inclusive, so 100 bytes are asked for as "bytes=0-99". The cut at the bound
    // still applies when the server ignores the header and sends the whole body.
    request.maxBodyBytes = maxBytes;
    request.cutAtBound = true;
    // The client's own header: it carries nothing another host must not see, so
    // redirects are still followed.
    if (askRange) request.setHeader("Range", "bytes=0-" + QByteArray::number(maxBytes - 1));
    if (!_transport) throw closed(std::move(request));
    co_return co_await _transport->fetch(std::move(request), true);
}

QCoro::Task<qint64> MediaClient::downloadTo(QUrl url, QString path,
                                            std::optional<std::chrono::milliseconds> timeLimit) {
    HttpRequest request = getRequest(url, timeLimit);
    request.saveTo = path;
    if (!_transport) throw closed(std::move(request));
    co_await _transport->fetch(std::move(request), true);
    // The response's body is empty when saving to a file, so the count is read from the finished
    // file.
    co_return QFileInfo(path).size();
}

QCoro::Task<HttpResponse> MediaClient::send(HttpRequest request) {
    if (!_transport) throw closed(std::move(request));
    // Must be read before the request is moved into fetch. One header is enough to turn redirects
    // off.
    const bool follow = request.headers.isEmpty();
    co_return co_await _transport->fetch(std::move(request), follow);
}

}  // namespace foundation::net

#include "moc_media_client.cpp"
