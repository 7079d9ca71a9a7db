/*
 * Runs one single-shot timer through the phases of a reply, restarting it with the limit of each
 * phase that has one, while the reply's signals move the phase forward. Time-outs, a cancel and an
 * oversized body all end in fail(), which records the first reason and aborts the reply. Once
 * finished arrives the phase is done and later failures are ignored, so the reason stays as it
 * was.
 */
#include "foundation/net/reply_watch.h"

#include <QNetworkReply>

#include "foundation/net/cancel_token.h"

namespace foundation::net {

ReplyWatch::ReplyWatch(QNetworkReply* reply, bool hasBody, std::chrono::milliseconds connectTimeout,
                       std::chrono::milliseconds sendTimeout,
                       std::chrono::milliseconds receiveTimeout, QPointer<CancelToken> cancelToken,
                       qint64 maxBodyBytes)
    : _reply(reply),
      _hasBody(hasBody),
      _sendTimeout(sendTimeout),
      _receiveTimeout(receiveTimeout),
      _maxBodyBytes(maxBodyBytes) {
    _timer.setSingleShot(true);
    // One timer serves all three limits, so the phase at the moment it expires names the error.
    connect(&_timer, &QTimer::timeout, this, [this] {
        switch (_phase) {
            case Phase::connecting:
                fail(HttpErrorKind::connectionTimeout);
                break;
            case Phase::sending:
                fail(HttpErrorKind::sendTimeout);
                break;
            case Phase::receiving:
                fail(HttpErrorKind::receiveTimeout);
                break;
            case Phase::done:
                break;
        }
    });
    if (connectTimeout.count() > 0) _timer.start(connectTimeout);

    connect(reply, &QNetworkReply::encrypted, this, &ReplyWatch::connected);
    // Emitted once the request head is written: without a body that is all there is.
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        connected();
        if (!_hasBody) sent();
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        if (done <= 0) return;
        connected();
        // Each report short of the total restarts the send limit, which makes it a limit on
        // stalls, not on the whole upload.
        if (total > 0 && done >= total)
            sent();
        else if (_phase == Phase::sending && _sendTimeout.count() > 0)
            _timer.start(_sendTimeout);
    });
    // The headers of an answer count as the end of sending, so the phase catches up here even if
    // no earlier signal moved it.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        connected();
        sent();
        progress();
        if (_reply) {
            const QVariant length = _reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid()) checkSize(length.toLongLong());
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        progress();
        // The total is -1 while the length is unknown, and the larger number is then the bytes
        // received; a known total over the limit aborts before that much has arrived.
        checkSize(qMax(received, total));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] { progress(); });
    connect(reply, &QNetworkReply::sslErrors, this, [this] { _sslFailed = true; });
    connect(reply, &QNetworkReply::finished, this, [this] {
        _phase = Phase::done;
        _timer.stop();
    });
    if (cancelToken) {
        connect(cancelToken.data(), &CancelToken::cancelled, this,
                [this] { fail(HttpErrorKind::cancelled); });
    }
}

void ReplyWatch::connected() {
    if (_phase != Phase::connecting) return;
    _phase = Phase::sending;
    _timer.stop();
    if (_sendTimeout.count() > 0) _timer.start(_sendTimeout);
}

void ReplyWatch::sent() {
    connected();
    if (_phase != Phase::sending) return;
    _phase = Phase::receiving;
    _timer.stop();
    if (_receiveTimeout.count() > 0) _timer.start(_receiveTimeout);
}

void ReplyWatch::progress() {
    if (_phase == Phase::receiving && _receiveTimeout.count() > 0) _timer.start(_receiveTimeout);
}

void ReplyWatch::checkSize(qint64 bytes) {
    // A limit of 0 or less means none, and a body of exactly the limit passes.
    if (_maxBodyBytes <= 0 || bytes <= _maxBodyBytes || _reason) return;
    _tooLarge = true;
    fail(HttpErrorKind::unknown);
}

void ReplyWatch::fail(HttpErrorKind kind) {
    if (_phase == Phase::done || _reason) return;
    // Set before abort(), which emits finished and so moves the phase to done while this call is
    // still running.
    _reason = kind;
    _timer.stop();
    if (_reply) _reply->abort();
}

}  // namespace foundation::net

#include "moc_reply_watch.cpp"
