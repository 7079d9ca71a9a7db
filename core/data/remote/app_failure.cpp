/*
 * Turns a caught exception into a family member, a display text or a yes/no answer about
 * reachability.
 */
#include "core/data/remote/app_failure.h"

#include "core/data/remote/exception_mapper.h"

namespace core {

AppFailure AppFailure::of(std::exception_ptr error) {
    return AppFailure{ExceptionMapper::mapException(std::move(error))};
}

// The pointer must not be null, since rethrowing a null one is undefined. AppException is caught
// first because it is a std::exception too.
QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const AppException& e) {
        return e.toText();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown failure");
}

// Tests the mapped type only, not its cause.
bool serverUnreachable(std::exception_ptr error) {
    return AppFailure::of(std::move(error)).as<NoConnectionException>() != nullptr;
}

}  // namespace core
