#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <optional>

namespace chatting {

// A plain GET of an outside address (never with the session's credentials, http and https
// only, redirects only to equally safe schemes) that stops reading at `maxBytes`, whatever
// the server sends. `truncated` tells that the body went on past the bound.
struct BoundedFetch {
    struct Result {
        int status = 0;
        QByteArray body;
        bool truncated = false;
    };
    static QCoro::Task<std::optional<Result>> get(QUrl url, qint64 maxBytes,
                                                  QList<QPair<QByteArray, QByteArray>> headers = {},
                                                  int timeoutMs = 30000);
};

}  // namespace chatting
