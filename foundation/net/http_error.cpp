#include "foundation/net/http_error.h"

#include <QUrl>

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

QString loggablePath(const QString& path) {
    const QUrl url(path);
    if (url.isValid() && !url.isRelative()) {
        // An outside address (media, a pasted link): its path and query may be
        // signed or personal, so only the host is told.
        return url.scheme() + QStringLiteral("://") + url.host() + QStringLiteral("/...");
    }
    const qsizetype cut = path.indexOf(QLatin1Char('?'));
    return cut < 0 ? path : path.left(cut);
}

HttpError::HttpError(HttpErrorKind kind, HttpRequest request, QString detail, int status,
                     QByteArray body, bool tooLarge)
    : _kind(kind),
      _request(std::move(request)),
      _detail(std::move(detail)),
      _status(status),
      _body(std::move(body)),
      _tooLarge(tooLarge) {
    // The text names the kind, the method, the path and the status only: never the
    // query, the headers or the body, which may hold credentials.
    QString text = httpErrorKindName(_kind) + QLatin1Char(' ') +
                   QString::fromLatin1(_request.method) + QLatin1Char(' ') +
                   loggablePath(_request.path);
    if (_status != 0) text += QStringLiteral(" status ") + QString::number(_status);
    if (!_detail.isEmpty()) text += QStringLiteral(": ") + _detail;
    _what = text.toStdString();
}

}  // namespace foundation::net
