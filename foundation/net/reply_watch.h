#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <optional>

#include "foundation/net/http_error.h"

class QNetworkReply;

namespace foundation::net {

class CancelToken;

// Watches one reply for the three time-outs and for cancellation, aborting the
// reply and remembering why, so that a time-out is told apart from a cancel.
// Phases: connecting (until TLS is up or the request went out on a reused
// connection), sending (until the body is written), receiving (until finished).
class ReplyWatch : public QObject {
    Q_OBJECT

  public:
    // `hasBody`: the request uploads a body, so it is sent only once the body is.
    ReplyWatch(QNetworkReply* reply, bool hasBody, std::chrono::milliseconds connectTimeout,
               std::chrono::milliseconds sendTimeout, std::chrono::milliseconds receiveTimeout,
               QPointer<CancelToken> cancelToken, qint64 maxBodyBytes = 0);

    // Aborts the reply as cancelled (the session it belongs to ended).
    void cancel() { fail(HttpErrorKind::cancelled); }

    std::optional<HttpErrorKind> reason() const { return _reason; }
    // The answer passed `maxBodyBytes` and was aborted (reason() is `unknown`).
    bool tooLarge() const { return _tooLarge; }
    bool sslFailed() const { return _sslFailed; }

  private:
    enum class Phase { connecting, sending, receiving, done };
    void connected();
    void sent();
    void progress();
    void fail(HttpErrorKind kind);
    void checkSize(qint64 bytes);

    QPointer<QNetworkReply> _reply;
    bool _hasBody;
    std::chrono::milliseconds _sendTimeout;
    std::chrono::milliseconds _receiveTimeout;
    QTimer _timer;
    Phase _phase = Phase::connecting;
    std::optional<HttpErrorKind> _reason;
    bool _sslFailed = false;
    qint64 _maxBodyBytes = 0;
    bool _tooLarge = false;
};

}  // namespace foundation::net
