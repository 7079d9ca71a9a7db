/*
 * Sends HTTP requests as coroutines in two layers. send() ties a request to the current session,
 * runs it through the interceptors, calls transport() and reports whether the server could be
 * reached; on failure the interceptors may still supply an answer. transport() makes one network
 * exchange: it checks the request, starts the reply under a ReplyWatch, collects the body in
 * memory, up to a bound or in a file, and turns the outcome into an HttpResponse or a thrown
 * HttpError. A status outside 200-299 counts as a failure.
 */
#include "foundation/net/http_client.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>

#include "foundation/async/agent_session.h"
#include "foundation/net/cancel_token.h"
#include "foundation/net/json_body.h"
#include "foundation/net/reply_watch.h"
#include "foundation/net/tls_trust.h"

namespace foundation::net {

HttpClient::HttpClient(HttpOptions options, QObject* parent)
    : QObject(parent), _options(std::move(options)), _manager(new QNetworkAccessManager(this)) {
    // Cookies are not part of any protocol of the app; keep none between requests.
    _manager->setCookieJar(nullptr);
}

// Made at the first request that is neither GET nor HEAD. Each QNetworkAccessManager has its own
// connections, so such requests do not queue behind reads.
QNetworkAccessManager* HttpClient::writeManager() {
    if (!_writeManager) {
        _writeManager = new QNetworkAccessManager(this);
        _writeManager->setCookieJar(nullptr);
    }
    return _writeManager;
}

HttpClient::~HttpClient() = default;

// A blank own base gives the shared one and an absolute own base wins outright. Otherwise URL
// resolution applies: a shared path /api/ with v2/ gives /api/v2/, but with /v2 gives /v2, and
// /api without its last slash loses that segment.
QString HttpClient::joinBase(const QString& sharedBase, const QString& ownBase) {
    const QString own = ownBase.trimmed();
    if (own.isEmpty()) return sharedBase;
    const QUrl ownUrl(own);
    if (ownUrl.isValid() && !ownUrl.isRelative()) return own;
    return QUrl(sharedBase).resolved(ownUrl).toString();
}

QUrl HttpClient::resolveUrl(const HttpRequest& request) const {
    QString address;
    const QUrl pathUrl(request.path);
    if (!request.path.isEmpty() && pathUrl.isValid() && !pathUrl.isRelative()) {
        address = request.path;
    } else {
        QString base = joinBase(_options.baseUrl, request.baseUrl);
        if (base.endsWith(QLatin1Char('/')) && request.path.startsWith(QLatin1Char('/')))
            base.chop(1);
        // Plain joining, not URL resolution: /api/ and /users give /api/users after the chop
        // above. No slash is added, so the base or the path must bring one.
        address = base + request.path;
    }
    QUrl url(address);
    if (!request.query.isEmpty()) {
        QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
        if (!query.isEmpty()) query.append('&');
        query.append(request.query.encoded());
        // Both parts are already percent-encoded; StrictMode takes them as they are instead of
        // repairing them. A query a=1 in the address and b=2 in the request give a=1&b=2.
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return url;
}

// The parameters are taken by value so that they live in the coroutine's frame while it is
// suspended.
QCoro::Task<HttpResponse> HttpClient::get(QString baseUrl, QString path, QueryParams query) {
    HttpRequest request;
    request.baseUrl = std::move(baseUrl);
    request.path = std::move(path);
    request.query = std::move(query);
    co_return co_await send(std::move(request));
}

namespace {
HttpError sessionEnded(HttpRequest request) {
    return HttpError(HttpErrorKind::cancelled, std::move(request),
                     QStringLiteral("the session it was made in has ended"));
}
}  // namespace

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
    // A request belongs to the agent's session it is made in; a re-send keeps it.
    if (request.session == 0) request.session = AgentSession::current();
    // A copy, so that a change to the list during a co_await neither disturbs the loops nor
    // destroys an interceptor in use.
    const QList<std::shared_ptr<HttpInterceptor>> chain = _interceptors;
    request.url = resolveUrl(request);
    for (const auto& interceptor : chain) {
        request = co_await interceptor->onRequest(std::move(request));
        // An interceptor may have changed the path, base or query, so the address is built again
        // for the next one and for transport(). A url set directly by an interceptor is
        // overwritten here.
        request.url = resolveUrl(request);
    }

    // C++ forbids co_await inside a catch handler, so the error is kept here and the interceptors
    // run after the try block.
    std::optional<HttpError> failure;
    try {
        HttpResponse response = co_await transport(request, false);
        Q_EMIT serverAnswered();
        if (!AgentSession::isCurrent(request.session)) throw sessionEnded(request);
        if (request.expectsJson) requireJsonAnswer(response);
        co_return response;
    } catch (const HttpError& error) {
        failure = error;
    }
    // Signals go out before the interceptors run, so listeners hear of an outage even if one of
    // them recovers. Cancelled, certificate and unknown failures say nothing about reachability
    // and emit nothing.
    switch (failure->kind()) {
        case HttpErrorKind::badResponse:
            Q_EMIT serverAnswered();
            break;
        case HttpErrorKind::connectionTimeout:
        case HttpErrorKind::sendTimeout:
        case HttpErrorKind::receiveTimeout:
        case HttpErrorKind::connectionError:
            Q_EMIT serverUnreachable();
            break;
        default:
            break;
    }
    // The failure of a request of an ended session is that request's own: no
    // interceptor retries it under the session running now.
    if (!AgentSession::isCurrent(request.session)) throw *failure;
    // Asked in the same order as for onRequest(), each with the original failure. The first to
    // return a response ends the loop; if none does, the failure is thrown.
    for (const auto& interceptor : chain) {
        std::optional<HttpResponse> resolved = co_await interceptor->onError(*failure);
        if (resolved) co_return std::move(*resolved);
    }
    throw *failure;
}

namespace {

QString errorName(QNetworkReply::NetworkError error) {
    return QString::fromLatin1(
        QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

// A failure of the connection itself (Qt's ranges 1-99 connection, 101-199 proxy),
// e.g. the server closing the socket in the middle of an answer.
bool isConnectionError(QNetworkReply::NetworkError error) {
    // Content errors start at 201, so ContentNotFoundError (203) is not a connection failure,
    // while RemoteHostClosedError (2) is.
    const int code = static_cast<int>(error);
    return code >= 1 && code <= 199;
}

HttpErrorKind kindOf(QNetworkReply::NetworkError error, bool sslFailed) {
    if (sslFailed) return HttpErrorKind::badCertificate;
    switch (error) {
        case QNetworkReply::SslHandshakeFailedError:
            return HttpErrorKind::badCertificate;
        case QNetworkReply::OperationCanceledError:
            return HttpErrorKind::cancelled;
        case QNetworkReply::TimeoutError:
        case QNetworkReply::ProxyTimeoutError:
            return HttpErrorKind::connectionTimeout;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
            return HttpErrorKind::connectionError;
        default:
            return HttpErrorKind::unknown;
    }
}

}  // namespace

QCoro::Task<HttpResponse> HttpClient::transport(HttpRequest request, bool followRedirects) {
    if (request.url.isEmpty()) request.url = resolveUrl(request);
    // Checked before the manager sees the address, because QNetworkAccessManager also serves other
    // schemes, such as file and data.
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw HttpError(HttpErrorKind::unknown, request, QStringLiteral("not an http(s) address"));
    // A token emits cancelled() just once, so one cancelled earlier has to be noticed by its flag.
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpError(HttpErrorKind::cancelled, request);
    // The session may have ended while an interceptor was awaited. No co_await lies between this
    // check and the connection to AgentSession::ended below.
    if (request.session != 0 && !AgentSession::isCurrent(request.session))
        throw sessionEnded(request);

    QNetworkRequest qreq(request.url);
    if (scheme == QLatin1String("https")) qreq.setSslConfiguration(TlsTrust::configuration());
    // Without following, a 3xx status comes back as it is and ends as badResponse. With following,
    // a redirect from https to http is still refused.
    qreq.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                      : QNetworkRequest::ManualRedirectPolicy);
    qreq.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    qreq.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    qreq.setTransferTimeout(0);  // time-outs are ours (see ReplyWatch)
    for (const auto& h : request.headers) qreq.setRawHeader(h.first, h.second);

    const bool read = request.method == "GET" || request.method == "HEAD";
    QNetworkAccessManager* manager = read ? _manager : writeManager();
    QNetworkReply* reply = nullptr;
    if (!request.multipart.isEmpty()) {
        QHttpMultiPart* multi = nullptr;
        try {
            // Built without a parent because the reply does not exist yet. A build failure becomes
            // an HttpError, the one type that send() catches and passes to the interceptors.
            multi = request.multipart.build(nullptr);
        } catch (const std::exception& e) {
            throw HttpError(HttpErrorKind::unknown, request, QString::fromUtf8(e.what()));
        }
        reply = manager->sendCustomRequest(qreq, request.method, multi);
        // The parts must last as long as the upload reads them; as a child of the reply they are
        // deleted with it.
        multi->setParent(reply);
    } else {
        if (!request.contentType.isEmpty())
            qreq.setHeader(QNetworkRequest::ContentTypeHeader,
                           QString::fromLatin1(request.contentType));
        if (request.body.isEmpty() && read)
            reply = manager->sendCustomRequest(qreq, request.method);
        else
            reply = manager->sendCustomRequest(qreq, request.method, request.body);
    }

    if (request.uploadProgress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, request.uploadProgress);
    const bool hasBody = !request.multipart.isEmpty() || !request.body.isEmpty();
    const bool toFile = !request.saveTo.isEmpty();
    const qint64 bodyBound = request.maxBodyBytes.value_or(_options.maxBodyBytes);
    // Saving to a file takes precedence over cutting, and a bound of 0 turns cutting off. The
    // watch below gets the bound just for bodies that are kept whole in memory.
    const bool cutting = request.cutAtBound && !toFile && bodyBound > 0;
    ReplyWatch watch(reply, hasBody, request.connectTimeout.value_or(_options.connectTimeout),
                     request.sendTimeout.value_or(_options.sendTimeout),
                     request.receiveTimeout.value_or(_options.receiveTimeout), request.cancelToken,
                     (toFile || cutting) ? 0 : bodyBound);
    // The end of its session cancels the request at once: a sign-out never waits
    // for the answers of the agent who left, nor does the next sign-in behind them.
    if (request.session != 0)
        QObject::connect(&AgentSession::instance(), &AgentSession::ended, &watch,
                         [&watch] { watch.cancel(); });

    // A body wanted only up to the bound is taken as it arrives and the answer
    // ended once the bound is passed (an abort drops what the reply holds).
    QByteArray head;
    bool cut = false;
    const auto takeHead = [&head, &cut, bodyBound, reply] {
        if (cut || !reply->isOpen()) return;
        // Asks for one byte beyond the bound to tell a full answer from a longer one. With a bound
        // of 10 and 6 bytes held it reads up to 5: reaching 11 cuts back to 10, while exactly 10
        // is left uncut.
        head.append(reply->read(std::max<qint64>(0, bodyBound + 1 - head.size())));
        if (head.size() > bodyBound) {
            head.truncate(bodyBound);
            // Set before abort(), which can emit signals before it returns; a nested call then
            // stops at the first check.
            cut = true;
            reply->abort();
        }
    };
    QMetaObject::Connection headFeed;
    if (cutting) headFeed = QObject::connect(reply, &QNetworkReply::readyRead, reply, takeHead);

    // A body headed for a file goes there as it arrives; only accepted answers are
    // written (an error page is read into memory like any other answer).
    std::unique_ptr<QSaveFile> sink;
    bool sinkFailed = false;
    QMetaObject::Connection sinkFeed;
    if (toFile) {
        sink = std::make_unique<QSaveFile>(request.saveTo);
        sinkFeed =
            QObject::connect(reply, &QNetworkReply::readyRead, reply, [&sink, &sinkFailed, reply] {
                const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (code < 200 || code > 299 || sinkFailed) return;
                // Opened at the first accepted data, so an error answer never touches the file.
                if (!sink->isOpen() && !sink->open(QIODevice::WriteOnly)) {
                    sinkFailed = true;
                    reply->abort();
                    return;
                }
                const QByteArray chunk = reply->readAll();
                if (sink->write(chunk) != chunk.size()) {
                    sinkFailed = true;
                    reply->abort();
                }
            });
    }
    co_await qCoro(reply).waitForFinished();
    // Both handlers refer to locals of this coroutine, while the reply outlives them through
    // deleteLater(), so they are disconnected first.
    QObject::disconnect(sinkFeed);
    QObject::disconnect(headFeed);
    // Picks up bytes left in the reply when it finished; this call can still set cut.
    if (cutting) takeHead();

    // Released through deleteLater() on every way out below, since this code may be running inside
    // one of the reply's own signals.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> hold(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();

    // An aborted reply reports OperationCanceledError, which kindOf() would turn into cancelled.
    // The causes recorded here and by the watch are therefore tested before the reply's own error.
    if (sinkFailed)
        throw HttpError(HttpErrorKind::unknown, request, QStringLiteral("cannot write the file"));
    if (watch.tooLarge()) {
        const qint64 bound = request.maxBodyBytes.value_or(_options.maxBodyBytes);
        throw HttpError(HttpErrorKind::unknown, request,
                        QStringLiteral("the answer is larger than %1 bytes").arg(bound), status, {},
                        true);
    }
    if (watch.reason()) throw HttpError(*watch.reason(), request);
    const bool accepted = status >= 200 && status <= 299;
    // The error on the reply is then our own abort, so a cut answer leaves here, ahead of the
    // connection check.
    if (cut && status != 0) {
        HttpResponse response;
        response.status = status;
        for (const auto& pair : reply->rawHeaderPairs()) response.headers.append(pair);
        response.request = request;
        response.truncated = true;
        if (!accepted)
            throw HttpError(HttpErrorKind::badResponse, std::move(request), {}, status,
                            std::move(head));
        response.body = std::move(head);
        co_return response;
    }
    // Status 0 means no HTTP answer came. A 200 followed by RemoteHostClosedError is a broken-off
    // body and must not pass as whole, whereas a 404 with ContentNotFoundError goes on and becomes
    // badResponse with its body.
    if (status == 0 || (accepted && error != QNetworkReply::NoError && isConnectionError(error)))
        throw HttpError(error == QNetworkReply::NoError ? HttpErrorKind::unknown
                                                        : kindOf(error, watch.sslFailed()),
                        request, errorName(error));

    if (sink && accepted) {
        if (reply->isOpen() && reply->bytesAvailable() > 0) {
            const QByteArray rest = reply->readAll();
            if (!sink->isOpen() && !sink->open(QIODevice::WriteOnly)) sinkFailed = true;
            if (!sinkFailed && sink->write(rest) != rest.size()) sinkFailed = true;
        }
        // An accepted answer with an empty body has not opened the file yet; this makes it an
        // empty file.
        if (!sinkFailed && !sink->isOpen() && !sink->open(QIODevice::WriteOnly)) sinkFailed = true;
        // QSaveFile replaces the target at commit(). Every earlier exit drops the temporary data
        // and leaves an existing file as it was.
        if (sinkFailed || !sink->commit())
            throw HttpError(HttpErrorKind::unknown, request,
                            QStringLiteral("cannot write the file"));
    }
    // An answer saved to a file returns an empty body. An error answer to such a request was not
    // written, so it is read into memory here.
    QByteArray body = cutting                                    ? std::move(head)
                      : (reply->isOpen() && !(sink && accepted)) ? reply->readAll()
                                                                 : QByteArray();
    HttpResponse response;
    response.status = status;
    for (const auto& pair : reply->rawHeaderPairs()) response.headers.append(pair);
    response.body = std::move(body);
    response.request = request;
    // The error carries the status and the body, so interceptors and callers can read what the
    // server said.
    if (!accepted)
        throw HttpError(HttpErrorKind::badResponse, std::move(request), {}, status,
                        std::move(response.body));
    co_return response;
}

}  // namespace foundation::net

#include "moc_http_client.cpp"
