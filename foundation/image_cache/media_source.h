#pragma once

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace foundation {

// Where the image cache gets the bytes of an address it does not hold yet.
// The app's implementation goes through the media client, which never carries
// the session's credentials. fetch() throws on any failure.
class MediaSource {
public:
    virtual ~MediaSource() = default;
    virtual QCoro::Task<QByteArray> fetch(QUrl url) = 0;
};

}  // namespace foundation
