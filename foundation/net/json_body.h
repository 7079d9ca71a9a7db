#pragma once

#include <QByteArray>
#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "foundation/net/http_response.h"

namespace foundation::net {

// The answer is not the JSON the caller needs (no body, not JSON, not an object).
class BadJsonBody : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether the answer's content type is a JSON type ("application/json", "text/json", any
// "…+json", parameters aside), or the answer names none.
bool isJsonAnswer(const HttpResponse& response);
// BadJsonBody when the answer's content type is not JSON (see isJsonAnswer).
void requireJsonAnswer(const HttpResponse& response);

// The answer's body as a JSON object, parsed by the codec's bounded parse (the
// same nesting bound as every other JSON the app reads); throws BadJsonBody, also
// for a body under a content type that is not JSON.
boost::json::object jsonObjectBody(const HttpResponse& response);
boost::json::object parseJsonObject(const QByteArray& bytes);

// Bodies at least this long are read on a worker thread (see readBody).
inline constexpr qsizetype kBackgroundReadBytes = 256 * 1024;

namespace detail {
template <class T>
struct ReadOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};
}  // namespace detail

// Reads `body` with `read` (a plain function of the bytes, safe on any thread:
// parse and decode, no Qt objects): a small body at once, a large one on a
// worker thread so a big answer never stalls the user-interface thread. Either
// way the caller resumes on its own thread with the value, or the failure `read`
// raised is raised there.
//
//     co_return co_await readBody<Page>(response.body, &decodePage);
template <class T, class Read>
QCoro::Task<T> readBody(QByteArray body, Read read) {
    if (body.size() < kBackgroundReadBytes) co_return read(body);
    QFuture<std::shared_ptr<detail::ReadOutcome<T>>> future = QtConcurrent::run([body, read] {
        auto outcome = std::make_shared<detail::ReadOutcome<T>>();
        try {
            outcome->value.emplace(read(body));
        } catch (...) {
            outcome->error = std::current_exception();
        }
        return outcome;
    });
    std::shared_ptr<detail::ReadOutcome<T>> outcome = co_await future;
    if (outcome->error) std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

}  // namespace foundation::net
