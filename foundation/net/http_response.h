#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

#include "foundation/net/http_request.h"

namespace foundation::net {

struct HttpResponse {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    HttpRequest request;
    // The body went on past the request's bound and was cut there (cutAtBound).
    bool truncated = false;

    std::optional<QByteArray> header(const QByteArray& name) const {
        for (const auto& h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
        return std::nullopt;
    }
};

}  // namespace foundation::net
