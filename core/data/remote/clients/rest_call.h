#pragma once

#include <QCoroTask>
#include <boost/json/object.hpp>
#include <memory>
#include <optional>
#include <stdexcept>

#include "foundation/json/codec.h"
#include "foundation/net/http_client.h"
#include "foundation/net/http_request.h"
#include "foundation/net/http_response.h"
#include "foundation/net/json_body.h"

namespace core::rest {

// An envelope came back without the `data` the operation returns. Its text is
// "response.data is null" for every such operation.
class MissingDataError : public std::runtime_error {
  public:
    MissingDataError() : std::runtime_error("response.data is null") {}
};

// The envelope's `data`, or MissingDataError.
template <class T>
T dataOf(std::optional<T> data) {
    if (!data) throw MissingDataError();
    return std::move(*data);
}

// The small pieces every core REST client builds its requests from.
foundation::net::HttpRequest get(const QString& baseUrl, const QString& path,
                                 foundation::net::QueryParams query = {});
foundation::net::HttpRequest postJson(const QString& baseUrl, const QString& path,
                                      const boost::json::object& body);
// A multipart form-data POST (its files streamed when sent) that asks for JSON.
foundation::net::HttpRequest postForm(const QString& baseUrl, const QString& path,
                                      foundation::net::MultipartBody form);

// The answer's body, which must be a JSON object, read as T (BadJsonBody for an
// empty or non-object body, DecodeError for a record that does not read).
template <class T>
T decodeObject(const foundation::net::HttpResponse& response) {
    return foundation::json::decodeObject<T>(foundation::net::jsonObjectBody(response));
}

// The bytes of an answer's object read as T (any thread).
template <class T>
T decodeObjectBytes(const QByteArray& body) {
    return foundation::json::decodeObject<T>(foundation::net::parseJsonObject(body));
}

// Sends `request` and reads the answer's object as T; a large answer is parsed
// and decoded off the user-interface thread.
template <class T>
QCoro::Task<T> fetch(std::shared_ptr<foundation::net::HttpClient> http,
                     foundation::net::HttpRequest request) {
    const auto response = co_await http->send(std::move(request));
    co_return co_await foundation::net::readBody<T>(response.body, &decodeObjectBytes<T>);
}

}  // namespace core::rest
