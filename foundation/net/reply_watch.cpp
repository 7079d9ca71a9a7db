#include "foundation/net/reply_watch.h"

#include <QNetworkReply>

#include "foundation/net/cancel_token.h"

namespace foundation::net {

ReplyWatch::ReplyWatch(QNetworkReply* reply, bool hasBody, std::chrono::milliseconds connectTimeout,
                       std::chrono::milliseconds sendTimeout,
                       std::chrono::milliseconds receiveTimeout, QPointer<CancelToken> cancelToken)
    : reply_(reply), hasBody_(hasBody), sendTimeout_(sendTimeout), receiveTimeout_(receiveTimeout) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        switch (phase_) {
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
    if (connectTimeout.count() > 0) timer_.start(connectTimeout);

    connect(reply, &QNetworkReply::encrypted, this, &ReplyWatch::connected);
    // Emitted once the request head is written: without a body that is all there is.
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        connected();
        if (!hasBody_) sent();
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        if (done <= 0) return;
        connected();
        if (total > 0 && done >= total)
            sent();
        else if (phase_ == Phase::sending && sendTimeout_.count() > 0)
            timer_.start(sendTimeout_);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        connected();
        sent();
        progress();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this] { progress(); });
    connect(reply, &QNetworkReply::readyRead, this, [this] { progress(); });
    connect(reply, &QNetworkReply::sslErrors, this, [this] { sslFailed_ = true; });
    connect(reply, &QNetworkReply::finished, this, [this] {
        phase_ = Phase::done;
        timer_.stop();
    });
    if (cancelToken) {
        connect(cancelToken.data(), &CancelToken::cancelled, this,
                [this] { fail(HttpErrorKind::cancelled); });
    }
}

void ReplyWatch::connected() {
    if (phase_ != Phase::connecting) return;
    phase_ = Phase::sending;
    timer_.stop();
    if (sendTimeout_.count() > 0) timer_.start(sendTimeout_);
}

void ReplyWatch::sent() {
    connected();
    if (phase_ != Phase::sending) return;
    phase_ = Phase::receiving;
    timer_.stop();
    if (receiveTimeout_.count() > 0) timer_.start(receiveTimeout_);
}

void ReplyWatch::progress() {
    if (phase_ == Phase::receiving && receiveTimeout_.count() > 0) timer_.start(receiveTimeout_);
}

void ReplyWatch::fail(HttpErrorKind kind) {
    if (phase_ == Phase::done || reason_) return;
    reason_ = kind;
    timer_.stop();
    if (reply_) reply_->abort();
}

}  // namespace foundation::net
