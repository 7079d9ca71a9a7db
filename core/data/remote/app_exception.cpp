/*
 * Builds the failures that repositories raise and gives each a text form. A concrete constructor
 * stores its data first, then copies toText() into the base, so what() can return a pointer
 * without building anything.
 */
#include "core/data/remote/app_exception.h"

namespace core {

// A placeholder: toText() is pure virtual and cannot be called from here, so each concrete
// constructor replaces it through setWhat().
AppException::AppException(QString message) : _message(std::move(message)) {
    _what = "AppException";
}

AppException::~AppException() = default;

QString networkExceptionTypeText(NetworkExceptionType type) {
    switch (type) {
        case NetworkExceptionType::userInvalid:
            return QStringLiteral("NetworkExceptionType.userInvalid");
        case NetworkExceptionType::moduleError:
            return QStringLiteral("NetworkExceptionType.moduleError");
        case NetworkExceptionType::expiredToken:
            return QStringLiteral("NetworkExceptionType.expiredToken");
    }
    // Reached only by a value outside the enum; the text is then empty.
    return {};
}

NetworkException::NetworkException(NetworkExceptionType type, QString message)
    : _type(type), _serverMessage(std::move(message)) {
    setWhat(toText());
}

std::shared_ptr<AppException> NetworkException::clone() const {
    // Copies the concrete type, so nothing is sliced off; a new subclass needs its own clone().
    return std::make_shared<NetworkException>(*this);
}

QString NetworkException::toText() const {
    return QStringLiteral("NetworkException(") + networkExceptionTypeText(_type) +
           QStringLiteral(", ") + _serverMessage + QLatin1Char(')');
}

NoConnectionException::NoConnectionException(FailureCause cause) {
    // The text leaves the cause out, so AppFailure treats two of these with different causes as
    // equal.
    setWhat(toText());
    setCause(cause);
}

std::shared_ptr<AppException> NoConnectionException::clone() const {
    return std::make_shared<NoConnectionException>(*this);
}

UnknownException::UnknownException(FailureCause cause) {
    setWhat(toText());
    setCause(cause);
}

std::shared_ptr<AppException> UnknownException::clone() const {
    return std::make_shared<UnknownException>(*this);
}

}  // namespace core
