/*
 * Keeps a request's headers as an ordered list of pairs whose names match without regard to case,
 * and stores a JSON body together with its content type.
 */
#include "foundation/net/http_request.h"

namespace foundation::net {

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    // Removing each match first leaves one entry: setting "range" replaces an earlier "Range".
    removeHeader(name);
    headers.append({name, value});
}

void HttpRequest::removeHeader(const QByteArray& name) {
    headers.removeIf([&](const QPair<QByteArray, QByteArray>& h) {
        return h.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

std::optional<QByteArray> HttpRequest::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return std::nullopt;
}

void HttpRequest::setJsonBody(QByteArray json) {
    body = std::move(json);
    contentType = "application/json";
}

}  // namespace foundation::net
