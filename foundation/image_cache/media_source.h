#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace foundation {

// A failed media download. `status` is the HTTP status when the server
// answered (0 otherwise).
class MediaFetchError : public std::runtime_error {
  public:
    enum class Kind { timeout, connection, status, refused, io, other };
    MediaFetchError(Kind kind, const QString& message, int status = 0)
        : std::runtime_error(message.toStdString()), kind(kind), status(status) {}
    Kind kind;
    int status;
};

// Where media (pictures, videos, recordings) come from. The app's
// implementation goes through the media client, which never carries the
// session's credentials. Every operation throws MediaFetchError on failure.
class MediaSource {
  public:
    virtual ~MediaSource() = default;
    // The body of a 200 answer; timeoutMs 0 waits as long as it takes.
    virtual QCoro::Task<QByteArray> fetch(QUrl url, int timeoutMs) = 0;
    // Streams the body of a 200 answer into the file at `path` (created or
    // truncated) without holding it in memory; yields the byte count.
    virtual QCoro::Task<qint64> download(QUrl url, QString path) = 0;

    // The process-wide source the views use: the one set, else (once) the media client.
    static std::shared_ptr<MediaSource> instance();
    static void setInstance(std::shared_ptr<MediaSource> source);
};

}  // namespace foundation
