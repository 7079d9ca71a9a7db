/*
 * Chooses the one PEM file that media libraries read. With extra certificates it is written anew
 * on each call from the app's whole TLS list, since a reader of one file sees no other store; if
 * that fails, the system's path is returned.
 */
#include "user_interface/presentation/widgets/media/ca_bundle.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>

#include "foundation/net/tls_trust.h"

namespace user_interface {

namespace {
Q_LOGGING_CATEGORY(lcCaBundle, "pelm.user_interface.media", QtInfoMsg)
}  // namespace

QString mediaCaBundle() {
    const QString system = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
    if (foundation::net::TlsTrust::extraCertificates().isEmpty())
        return QFileInfo::exists(system) ? system : QString();
    QByteArray pem;
    for (const QSslCertificate& c : foundation::net::TlsTrust::configuration().caCertificates())
        pem += c.toPem();
    // The cache folder does not exist yet on a fresh profile.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!QDir().mkpath(folder)) {
        qCWarning(lcCaBundle) << "No cache folder for the certificate bundle; media trust the "
                                 "system store only";
        return system;
    }
    const QString path = folder + QStringLiteral("/media-ca-bundle.pem");
    QSaveFile out(path);
    // QSaveFile puts the new file in place only at commit(), so after a short write the previous
    // bundle stays whole.
    if (!out.open(QIODevice::WriteOnly) || out.write(pem) != pem.size() || !out.commit())
        return system;
    return path;
}

}  // namespace user_interface
