#include "core/data/remote/app_exception.h"

namespace core {

AppException::AppException(QString message) : m_message(std::move(message)) {
    m_what = "AppException";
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
    return {};
}

NetworkException::NetworkException(NetworkExceptionType type, QString message)
    : m_type(type), m_serverMessage(std::move(message)) {
    setWhat(toText());
}

std::shared_ptr<AppException> NetworkException::clone() const {
    return std::make_shared<NetworkException>(*this);
}

QString NetworkException::toText() const {
    return QStringLiteral("NetworkException(") + networkExceptionTypeText(m_type) +
           QStringLiteral(", ") + m_serverMessage + QLatin1Char(')');
}

NoConnectionException::NoConnectionException() { setWhat(toText()); }

std::shared_ptr<AppException> NoConnectionException::clone() const {
    return std::make_shared<NoConnectionException>(*this);
}

UnknownException::UnknownException() { setWhat(toText()); }

std::shared_ptr<AppException> UnknownException::clone() const {
    return std::make_shared<UnknownException>(*this);
}

}  // namespace core
