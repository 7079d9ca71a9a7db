/*
 * Fetches an http or https address into memory with a hard limit on the bytes kept. `get` sends
 * the request through a manager of the calling thread, a `readyRead` handler gathers the body and
 * aborts past the limit, and the coroutine resumes when the reply finishes to build the result.
 * The handler and the coroutine share the body and the truncated flag.
 */
#include "chatting/presentation/widgets/media_fetch.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

namespace chatting {

namespace {

QNetworkAccessManager* manager() {
    // A QNetworkAccessManager may only be used from the thread it lives in, hence one for each
    // thread.
    static thread_local QNetworkAccessManager* m = [] {
        auto* n = new QNetworkAccessManager();
        n->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        n->setCookieJar(nullptr);
        return n;
    }();
    return m;
}

bool fetchable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace

QCoro::Task<std::optional<BoundedFetch::Result>> BoundedFetch::get(
    QUrl url, qint64 maxBytes, QList<QPair<QByteArray, QByteArray>> headers, int timeoutMs) {
    if (!fetchable(url)) co_return std::nullopt;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // This limits the time without any transfer, not the length of the whole download.
    request.setTransferTimeout(timeoutMs);
    for (const auto& h : headers) request.setRawHeader(h.first, h.second);
    QPointer<QNetworkReply> reply = manager()->get(request);
    auto body = std::make_shared<QByteArray>();
    auto truncated = std::make_shared<bool>(false);
    QNetworkReply* raw = reply.data();
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, body, truncated, maxBytes] {
        if (*truncated) return;
        // Reads up to one byte past the limit to tell a full body from a longer one: with
        // `maxBytes` 10, a 10-byte body is complete, while an 11th byte marks it truncated and is
        // cut off.
        body->append(raw->read(std::max<qint64>(0, maxBytes + 1 - body->size())));
        if (body->size() > maxBytes) {
            body->truncate(maxBytes);
            *truncated = true;
            // `abort` emits `finished` at once, so the body and flag must be settled before it.
            raw->abort();
        }
    });
    co_await reply.data();
    if (!reply) co_return std::nullopt;
    if (!*truncated && reply->bytesAvailable() > 0) {
        body->append(reply->read(std::max<qint64>(0, maxBytes + 1 - body->size())));
        if (body->size() > maxBytes) {
            body->truncate(maxBytes);
            *truncated = true;
        }
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool failed = reply->error() != QNetworkReply::NoError && !*truncated;
    reply->deleteLater();
    // A 404 counts as an error but still gives a result with its status; only a failure without
    // any HTTP status gives `nullopt`.
    if (failed && status == 0) co_return std::nullopt;
    Result r;
    r.status = status;
    r.body = *body;
    r.truncated = *truncated;
    co_return r;
}

}  // namespace chatting
