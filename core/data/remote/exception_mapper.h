#pragma once

#include <exception>
#include <memory>

#include "core/data/remote/app_exception.h"

namespace core {

// Turns whatever a REST call threw into a member of the AppException family.
//   time-outs, connection errors            -> NoConnectionException
//   bad response (status outside 200-299)   -> NetworkException: expiredToken for
//        401, else userInvalid when the body's "code" is "USER_INVALID", else
//        moduleError; the body's "message" as message
//   cancelled, bad certificate, anything else (decoding failures included)
//                                           -> UnknownException
// An error body that is not a JSON object, or whose "message" is not a text, still
// gives a NetworkException (message ""): the mapping always yields an AppException.
class ExceptionMapper {
  public:
    static std::shared_ptr<AppException> mapException(std::exception_ptr error);
    // Throws the mapped failure.
    [[noreturn]] static void rethrowMapped(std::exception_ptr error);
};

}  // namespace core
