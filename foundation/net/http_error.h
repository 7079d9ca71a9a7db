#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <string>

#include "foundation/net/http_request.h"

namespace foundation::net {

// What went wrong with one HTTP exchange. A time-out is always one of the three
// time-out kinds, never `cancelled`: only the caller cancels.
enum class HttpErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancelled,
    connectionError,
    unknown,
};

QString httpErrorKindName(HttpErrorKind kind);

// The only failure the HTTP client raises. A bad response carries the answer's
// status and body; the request it belongs to is kept so that an interceptor can
// send it again.
class HttpError : public std::exception {
  public:
    HttpError(HttpErrorKind kind, HttpRequest request, QString detail = {}, int status = 0,
              QByteArray body = {});

    HttpErrorKind kind() const { return kind_; }
    // HTTP status of the answer; 0 when no answer arrived.
    int status() const { return status_; }
    bool hasResponse() const { return status_ != 0; }
    const QByteArray& body() const { return body_; }
    const HttpRequest& request() const { return request_; }
    const QString& detail() const { return detail_; }

    const char* what() const noexcept override { return what_.c_str(); }

  private:
    HttpErrorKind kind_;
    HttpRequest request_;
    QString detail_;
    int status_;
    QByteArray body_;
    std::string what_;
};

}  // namespace foundation::net
