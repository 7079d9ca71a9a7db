/*
 * Turns an answer into a JSON object, or throws BadJsonBody. The content type is checked before
 * the body is parsed, so an HTML page is reported by its type and not as a parse failure.
 */
#include "foundation/net/json_body.h"

#include "foundation/json/codec.h"

namespace foundation::net {

boost::json::object parseJsonObject(const QByteArray& bytes) {
    if (bytes.trimmed().isEmpty()) throw BadJsonBody("the answer has no body");
    boost::json::value value;
    try {
        value = foundation::json::parse(bytes);
    } catch (const foundation::json::DecodeError&) {
        throw BadJsonBody("the answer is not JSON");
    }
    if (!value.is_object()) throw BadJsonBody("the answer is not a JSON object");
    return std::move(value.as_object());
}

bool isJsonAnswer(const HttpResponse& response) {
    const auto header = response.header("Content-Type");
    if (!header) return true;
    // "Application/Problem+JSON; charset=utf-8" becomes "application/problem+json" and passes by
    // its suffix.
    const QByteArray type = header->split(';').front().trimmed().toLower();
    return type.isEmpty() || type == "application/json" || type == "text/json" ||
           type.endsWith("+json");
}

void requireJsonAnswer(const HttpResponse& response) {
    // A missing header counts as JSON, so the header dereferenced for the message is present here.
    if (!isJsonAnswer(response))
        throw BadJsonBody("the answer is not JSON (" +
                          response.header("Content-Type")->left(64).toStdString() + ")");
}

boost::json::object jsonObjectBody(const HttpResponse& response) {
    requireJsonAnswer(response);
    return parseJsonObject(response.body);
}

}  // namespace foundation::net
