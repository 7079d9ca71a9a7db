#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <stdexcept>

#include "foundation/net/http_response.h"

namespace foundation::net {

// The answer is not the JSON the caller needs (no body, not JSON, not an object).
class BadJsonBody : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The answer's body as a JSON object; throws BadJsonBody.
boost::json::object jsonObjectBody(const HttpResponse& response);
boost::json::object parseJsonObject(const QByteArray& bytes);

}  // namespace foundation::net
