#include "foundation/net/http_error.h"

namespace foundation::net {

QString httpErrorKindName(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::connectionTimeout:
            return QStringLiteral("connectionTimeout");
        case HttpErrorKind::sendTimeout:
            return QStringLiteral("sendTimeout");
        case HttpErrorKind::receiveTimeout:
            return QStringLiteral("receiveTimeout");
        case HttpErrorKind::badCertificate:
            return QStringLiteral("badCertificate");
        case HttpErrorKind::badResponse:
            return QStringLiteral("badResponse");
        case HttpErrorKind::cancelled:
            return QStringLiteral("cancelled");
        case HttpErrorKind::connectionError:
            return QStringLiteral("connectionError");
        case HttpErrorKind::unknown:
            return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

HttpError::HttpError(HttpErrorKind kind, HttpRequest request, QString detail, int status,
                     QByteArray body)
    : kind_(kind),
      request_(std::move(request)),
      detail_(std::move(detail)),
      status_(status),
      body_(std::move(body)) {
    // The text names the kind, the method, the path and the status only: never the
    // query, the headers or the body, which may hold credentials.
    QString text = httpErrorKindName(kind_) + QLatin1Char(' ') +
                   QString::fromLatin1(request_.method) + QLatin1Char(' ') + request_.path;
    if (status_ != 0) text += QStringLiteral(" status ") + QString::number(status_);
    if (!detail_.isEmpty()) text += QStringLiteral(": ") + detail_;
    what_ = text.toStdString();
}

}  // namespace foundation::net
