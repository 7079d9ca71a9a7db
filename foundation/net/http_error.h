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

    HttpErrorKind kind() const { return _kind; }
    // HTTP status of the answer; 0 when no answer arrived.
    int status() const { return _status; }
    bool hasResponse() const { return _status != 0; }
    const QByteArray& body() const { return _body; }
    const HttpRequest& request() const { return _request; }
    const QString& detail() const { return _detail; }

    const char* what() const noexcept override { return _what.c_str(); }

  private:
    HttpErrorKind _kind;
    HttpRequest _request;
    QString _detail;
    int _status;
    QByteArray _body;
    std::string _what;
};

}  // namespace foundation::net
