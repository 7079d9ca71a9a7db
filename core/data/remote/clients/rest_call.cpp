/*
 * Builds the request values that the REST clients send, without sending anything. All three
 * builders keep the base address and the path separate and mark the answer as JSON; they differ in
 * method and in where the content goes.
 */
#include "core/data/remote/clients/rest_call.h"

#include <QLoggingCategory>
#include <boost/json/serialize.hpp>

#include "foundation/log/categories.h"

namespace core::rest {

foundation::net::HttpRequest get(const QString& baseUrl, const QString& path,
                                 foundation::net::QueryParams query) {
    foundation::net::HttpRequest r;
    r.method = "GET";
    r.baseUrl = baseUrl;
    r.path = path;
    r.query = std::move(query);
    r.expectsJson = true;
    return r;
}

foundation::net::HttpRequest postJson(const QString& baseUrl, const QString& path,
                                      const boost::json::object& body) {
    foundation::net::HttpRequest r;
    r.method = "POST";
    r.baseUrl = baseUrl;
    r.path = path;
    // Serialised at once, so the request holds its own bytes and the caller's object may be
    // destroyed afterwards.
    r.setJsonBody(QByteArray::fromStdString(boost::json::serialize(body)));
    r.expectsJson = true;
    return r;
}

foundation::net::HttpRequest postForm(const QString& baseUrl, const QString& path,
                                      foundation::net::MultipartBody form) {
    foundation::net::HttpRequest r;
    r.method = "POST";
    r.baseUrl = baseUrl;
    r.path = path;
    // The form is moved in, which avoids copying its parts.
    r.multipart = std::move(form);
    r.setHeader("Accept", "application/json");
    r.expectsJson = true;
    return r;
}

namespace detail {
// Only logs; the records are cut elsewhere. The query is left out of the message, and dropped
// counts the records beyond the limit, not the total.
void noteCappedAnswer(const foundation::net::HttpRequest& request, std::size_t dropped) {
    qCWarning(foundation::lcCore).noquote()
        << "An answer of" << foundation::net::loggablePath(request.path) << "held" << dropped
        << "records past the" << kMaxRecordsPerAnswer << "kept";
}
}  // namespace detail

}  // namespace core::rest
