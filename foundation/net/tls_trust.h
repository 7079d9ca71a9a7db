#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

namespace foundation::net {

// The certificates every connection of the app trusts: the system store plus the
// PEM file named by the installation setting PELM_EXTRA_CA_FILE (when set).
// Peer verification is always on.
class TlsTrust {
  public:
    static constexpr const char* extraCaVariable = "PELM_EXTRA_CA_FILE";

    // The configuration to put on each request. The extra file is read again when
    // the setting names another file.
    static QSslConfiguration configuration();
    static QList<QSslCertificate> extraCertificates();
};

}  // namespace foundation::net
