/*
 * Builds the TLS settings for a request from Qt's defaults plus the extra CA certificates, which
 * are cached for the path they came from.
 */
#include "foundation/net/tls_trust.h"

#include <QFile>
#include <QLoggingCategory>

namespace foundation::net {

namespace {
Q_LOGGING_CATEGORY(lcTls, "pelm.net.tls", QtInfoMsg)

struct ExtraCache {
    QString path;
    QList<QSslCertificate> certificates;
};
}  // namespace

QList<QSslCertificate> TlsTrust::extraCertificates() {
    static ExtraCache cache;
    const QString path = qEnvironmentVariable(extraCaVariable);
    // With the variable unset from the start, empty equals empty and the empty list comes back
    // without opening a file.
    if (path == cache.path) return cache.certificates;
    // Stored before the file is read, so a failing file is tried and logged once until the path
    // changes, not on each call.
    cache.path = path;
    cache.certificates.clear();
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTls) << "cannot read the extra CA file" << path;
        return {};
    }
    cache.certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (cache.certificates.isEmpty())
        qCWarning(lcTls) << "no certificate in the extra CA file" << path;
    return cache.certificates;
}

QSslConfiguration TlsTrust::configuration() {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QList<QSslCertificate> extra = extraCertificates();
    if (!extra.isEmpty()) conf.addCaCertificates(extra);
    return conf;
}

}  // namespace foundation::net
