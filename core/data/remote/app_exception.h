#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <string>

namespace core {

// What a request that got no usable answer ran into, for texts that tell the
// agent the real cause: the server could not be reached (unknown host, refused
// connection), it did not answer in time, its certificate is not trusted, or
// the request was cancelled. `none` for every other failure.
enum class FailureCause { none, noConnection, noAnswer, untrustedCertificate, cancelled };

// The only failures repositories raise. The base `message` is empty for every
// failure the mapping builds; a NetworkException carries the server's text in
// its own `message`.
class AppException : public std::exception {
  public:
    explicit AppException(QString message = {});
    ~AppException() override;

    const QString& message() const { return _message; }
    const char* what() const noexcept override { return _what.c_str(); }

    virtual std::shared_ptr<AppException> clone() const = 0;
    [[noreturn]] virtual void raise() const = 0;
    // "NetworkException(NetworkExceptionType.expiredToken, ...)" etc.
    virtual QString toText() const = 0;
    FailureCause cause() const { return _cause; }

  protected:
    void setWhat(const QString& text) { _what = text.toStdString(); }
    void setCause(FailureCause cause) { _cause = cause; }

  private:
    QString _message;
    FailureCause _cause = FailureCause::none;
    std::string _what;
};

enum class NetworkExceptionType { userInvalid, moduleError, expiredToken };

// "NetworkExceptionType.userInvalid" ...
QString networkExceptionTypeText(NetworkExceptionType type);

// The server answered with a failure status.
class NetworkException : public AppException {
  public:
    NetworkException(NetworkExceptionType type, QString message);

    NetworkExceptionType type() const { return _type; }
    // The server's message ("" when it sent none).
    const QString& message() const { return _serverMessage; }

    std::shared_ptr<AppException> clone() const override;
    [[noreturn]] void raise() const override { throw *this; }
    QString toText() const override;

    bool operator==(const NetworkException& other) const {
        return _type == other._type && _serverMessage == other._serverMessage;
    }

  private:
    NetworkExceptionType _type;
    QString _serverMessage;
};

// The server could not be reached, or did not accept, send or answer in time.
class NoConnectionException : public AppException {
  public:
    explicit NoConnectionException(FailureCause cause = FailureCause::noConnection);
    std::shared_ptr<AppException> clone() const override;
    [[noreturn]] void raise() const override { throw *this; }
    QString toText() const override { return QStringLiteral("NoConnectionException"); }
};

// Every other failure.
class UnknownException : public AppException {
  public:
    explicit UnknownException(FailureCause cause = FailureCause::none);
    std::shared_ptr<AppException> clone() const override;
    [[noreturn]] void raise() const override { throw *this; }
    QString toText() const override { return QStringLiteral("UnknownException"); }
};

}  // namespace core
