#pragma once

#include <QCoroTask>
#include <boost/json/object.hpp>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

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

// The most records the app takes of one answer's list. Pages are asked for tens
// of records and lookup lists hold hundreds; an answer far past that (a server
// sending its whole table) keeps its first records only, cut on the worker that
// decoded it, so no holder merges, stores or shows the rest on the UI thread. A
// paged list goes on from the next page as the answer's meta says.
inline constexpr std::size_t kMaxRecordsPerAnswer = 10000;

// Cuts a list to `bound` records; yields how many went. Anything that is not a
// list is left as it is.
template <class T>
std::size_t capRecords(T&, std::size_t) {
    return 0;
}
template <class T>
std::size_t capRecords(std::vector<T>& list, std::size_t bound) {
    if (list.size() <= bound) return 0;
    const std::size_t dropped = list.size() - bound;
    list.erase(list.begin() + std::ptrdiff_t(bound), list.end());
    list.shrink_to_fit();
    return dropped;
}
template <class T>
std::size_t capRecords(std::optional<std::vector<T>>& list, std::size_t bound) {
    return list ? capRecords(*list, bound) : 0;
}

// The records of the envelope's `data` list past `bound`, cut (envelopes without
// one are left alone).
template <class T>
std::size_t capAnswer(T& answer, std::size_t bound) {
    if constexpr (requires { answer.data; })
        return capRecords(answer.data, bound);
    else
        return 0;
}

namespace detail {
template <class T>
struct Capped {
    T value;
    std::size_t dropped = 0;
};
template <class T>
Capped<T> decodeCapped(const QByteArray& body) {
    Capped<T> out{decodeObjectBytes<T>(body)};
    out.dropped = capAnswer(out.value, kMaxRecordsPerAnswer);
    return out;
}
void noteCappedAnswer(const foundation::net::HttpRequest& request, std::size_t dropped);
}  // namespace detail

// Sends `request` and reads the answer's object as T; a large answer is parsed
// and decoded off the user-interface thread, and its list bounded there
// (kMaxRecordsPerAnswer).
template <class T>
QCoro::Task<T> fetch(std::shared_ptr<foundation::net::HttpClient> http,
                     foundation::net::HttpRequest request) {
    request.expectsJson = true;
    const auto response = co_await http->send(std::move(request));
    auto read = co_await foundation::net::readBody<detail::Capped<T>>(response.body,
                                                                      &detail::decodeCapped<T>);
    if (read.dropped > 0) detail::noteCappedAnswer(response.request, read.dropped);
    co_return std::move(read.value);
}

}  // namespace core::rest
