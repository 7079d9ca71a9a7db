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

// What of an address may go into a log line or an error text: a relative path
// without its query; of an absolute address only the scheme and the host.
QString loggablePath(const QString& path);

// The only failure the HTTP client raises. A bad response carries the answer's
// status and body; the request it belongs to is kept so that an interceptor can
// send it again. Its text never carries a query, and of an absolute address
// (media, outside links) only the host: signed addresses stay out of logs.
class HttpError : public std::exception {
  public:
    HttpError(HttpErrorKind kind, HttpRequest request, QString detail = {}, int status = 0,
              QByteArray body = {}, bool tooLarge = false);

    HttpErrorKind kind() const { return _kind; }
    // HTTP status of the answer; 0 when no answer arrived.
    int status() const { return _status; }
    bool hasResponse() const { return _status != 0; }
    const QByteArray& body() const { return _body; }
    const HttpRequest& request() const { return _request; }
    const QString& detail() const { return _detail; }
    // The answer was longer than the client's bound on bodies (kind `unknown`).
    bool tooLarge() const { return _tooLarge; }

    const char* what() const noexcept override { return _what.c_str(); }

  private:
    HttpErrorKind _kind;
    HttpRequest _request;
    QString _detail;
    int _status;
    QByteArray _body;
    bool _tooLarge = false;
    std::string _what;
};

}  // namespace foundation::net
