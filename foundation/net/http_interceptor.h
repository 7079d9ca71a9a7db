#pragma once

#include <QCoroTask>
#include <optional>

#include "foundation/net/http_error.h"
#include "foundation/net/http_request.h"
#include "foundation/net/http_response.h"

namespace foundation::net {

// A step every request of a client passes through. `onRequest` may change the
// request before it is sent. `onError` sees each failure in turn: it returns an
// answer to complete the request with it, nothing to pass the failure on, or
// throws an HttpError to fail the request with that one instead.
class HttpInterceptor {
  public:
    virtual ~HttpInterceptor() = default;

    virtual QCoro::Task<HttpRequest> onRequest(HttpRequest request) { co_return request; }
    virtual QCoro::Task<std::optional<HttpResponse>> onError(HttpError error) {
        Q_UNUSED(error);
        co_return std::nullopt;
    }
};

}  // namespace foundation::net
