/*
 * Adapts the media client to the MediaSource interface. Both operations await the client inside a
 * try block and pass its HttpError to one translator, so callers see MediaFetchError and need not
 * know the network layer's types.
 */
#include "foundation/image_cache/net_media_source.h"

#include "foundation/net/http_error.h"
#include "foundation/net/media_client.h"

namespace foundation {

NetMediaSource::NetMediaSource(std::shared_ptr<net::MediaClient> client)
    : _client(client ? std::move(client) : net::MediaClient::shared()) {}

namespace {
// [[noreturn]] matters to the coroutines below: their catch blocks end with this call and have no
// co_return of their own.
[[noreturn]] void rethrowAsMediaError(const net::HttpError& e) {
    using K = net::HttpErrorKind;
    switch (e.kind()) {
        case K::connectionTimeout:
        case K::sendTimeout:
        case K::receiveTimeout:
            throw MediaFetchError(MediaFetchError::Kind::timeout,
                                  QStringLiteral("Request timeout"));
        case K::connectionError:
            throw MediaFetchError(MediaFetchError::Kind::connection, QString::fromUtf8(e.what()));
        case K::badResponse:
            throw MediaFetchError(MediaFetchError::Kind::status,
                                  QStringLiteral("Network error: %1").arg(e.status()), e.status());
        default:
            // A failed file write is recognised by its detail text alone, so this literal must
            // stay equal to the one the client uses.
            if (e.detail() == QLatin1String("cannot write the file"))
                throw MediaFetchError(MediaFetchError::Kind::io, QString::fromUtf8(e.what()));
            throw MediaFetchError(MediaFetchError::Kind::other, QString::fromUtf8(e.what()));
    }
}
}  // namespace

QCoro::Task<qint64> NetMediaSource::download(QUrl url, QString path) {
    std::shared_ptr<net::MediaClient> client = _client;  // kept alive across the wait
    try {
        co_return co_await client->downloadTo(url, path);
    } catch (const net::HttpError& e) {
        rethrowAsMediaError(e);
    }
}

NetMediaSource::~NetMediaSource() = default;

QCoro::Task<QByteArray> NetMediaSource::fetch(QUrl url, int timeoutMs) {
    std::optional<std::chrono::milliseconds> timeLimit;
    // Zero or a negative value leaves timeLimit empty, so no limit is passed on.
    if (timeoutMs > 0) timeLimit = std::chrono::milliseconds(timeoutMs);
    try {
        const net::HttpResponse response = co_await _client->get(url, timeLimit);
        // Any other status is an error, even a 204. The exception is not an HttpError, so it
        // passes the catch below unchanged.
        if (response.status != 200)
            throw MediaFetchError(MediaFetchError::Kind::status,
                                  QStringLiteral("Network error: %1").arg(response.status),
                                  response.status);
        co_return response.body;
    } catch (const net::HttpError& e) {
        rethrowAsMediaError(e);
    }
}

}  // namespace foundation
