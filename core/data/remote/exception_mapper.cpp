/*
 * Sorts a caught exception into the AppException family by rethrowing it and letting the catch
 * clauses tell its type. An HttpError is split further by kind, and a refused answer goes to
 * fromBadResponse, which looks at its status and body. rethrowMapped throws the result, so a
 * coroutine can end its catch block with it and needs no co_return there.
 */
#include "core/data/remote/exception_mapper.h"

#include "core/data/models/error_model.h"
#include "foundation/json/codec.h"
#include "foundation/net/http_error.h"

namespace core {

namespace {

std::shared_ptr<AppException> fromBadResponse(const foundation::net::HttpError& error) {
    ErrorModel model;
    try {
        model = foundation::json::decode<ErrorModel>(error.body());
    } catch (const std::exception&) {
        // Not a JSON object, or a "message" of the wrong kind (an HTML error page, an
        // empty body): the server still refused, so it is a server failure without text.
        model = ErrorModel{};
    }
    NetworkExceptionType type = model.code && *model.code == QLatin1String("USER_INVALID")
                                    ? NetworkExceptionType::userInvalid
                                    : NetworkExceptionType::moduleError;
    // The status outranks the body: a 401 whose code is "USER_INVALID" still becomes expiredToken,
    // not userInvalid.
    if (error.status() == 401) type = NetworkExceptionType::expiredToken;
    return std::make_shared<NetworkException>(type, model.message.value_or(QString()));
}

}  // namespace

std::shared_ptr<AppException> ExceptionMapper::mapException(std::exception_ptr error) {
    using foundation::net::HttpError;
    using foundation::net::HttpErrorKind;
    try {
        // A null pointer is not rethrown, so the try block ends normally and the last return gives
        // an UnknownException, as it does for exceptions of foreign types.
        if (error) std::rethrow_exception(error);
    } catch (const AppException& already) {
        // A failure already in the family is cloned, not wrapped, so the UnknownException a
        // repository throws inside its own try block can pass through here.
        return already.clone();
    } catch (const HttpError& http) {
        switch (http.kind()) {
            case HttpErrorKind::connectionTimeout:
            case HttpErrorKind::sendTimeout:
            case HttpErrorKind::receiveTimeout:
                return std::make_shared<NoConnectionException>(FailureCause::noAnswer);
            case HttpErrorKind::connectionError:
                return std::make_shared<NoConnectionException>(FailureCause::noConnection);
            case HttpErrorKind::badResponse:
                return fromBadResponse(http);
            case HttpErrorKind::badCertificate:
                return std::make_shared<UnknownException>(FailureCause::untrustedCertificate);
            case HttpErrorKind::cancelled:
                return std::make_shared<UnknownException>(FailureCause::cancelled);
            case HttpErrorKind::unknown:
                return std::make_shared<UnknownException>();
        }
    } catch (...) {
    }
    return std::make_shared<UnknownException>();
}

void ExceptionMapper::rethrowMapped(std::exception_ptr error) {
    mapException(std::move(error))->raise();
    throw UnknownException();  // not reached: raise() always throws
}

}  // namespace core
