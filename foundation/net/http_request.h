#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/net/multipart_body.h"
#include "foundation/net/query_params.h"

namespace foundation::net {

class CancelToken;

// One request as REST clients describe it: the client's own base address, a path
// (absolute addresses replace the base), query pairs, headers and a body.
struct HttpRequest {
    QByteArray method = "GET";
    QString baseUrl;  // the REST client's own base; may be empty or relative
    QString path;
    QueryParams query;
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray body;  // raw body (JSON or form), used when `multipart` is empty
    QByteArray contentType;
    MultipartBody multipart;

    // Flags interceptors set on the request (the re-sent mark of a 401 re-send).
    QVariantMap extra;

    // Per-request overrides of the client's options.
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    std::optional<qint64> maxBodyBytes;
    // With it, a body longer than the bound is cut there and the answer ends as
    // it is (the response is marked `truncated`) instead of failing: for callers
    // that need only the first bytes (a preview).
    bool cutAtBound = false;

    // When set, an accepted answer's body is streamed into this file (created or
    // truncated, replaced only once the answer is complete) instead of being held
    // in memory; the response's body then stays empty and no size bound applies.
    QString saveTo;

    QPointer<CancelToken> cancelToken;

    // The caller reads the answer as JSON: an accepted answer under a content type that
    // is not JSON (an HTML page, text) fails the request with BadJsonBody, whatever its
    // body holds; one that names no content type is read as JSON. Every REST request of
    // the app is one; media and files are not.
    bool expectsJson = false;

    // The agent's session the request was made in (AgentSession), set by the
    // shared client when it is first sent and kept by a re-send; 0 for requests
    // that belong to no session (media). Once that session has ended the request
    // is cancelled, and its answer or failure is never retried or taken.
    std::uint64_t session = 0;

    // Called while the body goes out with the bytes sent so far and the body's total
    // length (0 or less when unknown). Kept on a re-send, which starts again from 0.
    std::function<void(qint64 sent, qint64 total)> uploadProgress;

    // The full address, filled in by the client before the interceptors run.
    QUrl url;

    void setHeader(const QByteArray& name, const QByteArray& value);
    void removeHeader(const QByteArray& name);
    std::optional<QByteArray> header(const QByteArray& name) const;

    void setJsonBody(QByteArray json);
};

}  // namespace foundation::net
