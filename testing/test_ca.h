#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace testing {

// A certificate authority made when first used (nothing is committed), and a
// server certificate it signed for DNS:localhost and IP:127.0.0.1. The CA is
// written to a PEM file in a temporary folder of this process.
class TestCa {
  public:
    static const TestCa& instance();

    const QSslCertificate& caCertificate() const { return _ca; }
    const QSslCertificate& serverCertificate() const { return _serverCert; }
    const QSslKey& serverKey() const { return _serverKey; }
    QString caFilePath() const { return _caFile; }

    // Points the app's trust (the PELM_EXTRA_CA_FILE setting) at the CA file.
    static void trust();

    // A second, unrelated CA and server certificate: a server the app must refuse.
    static TestCa makeForeign();

  private:
    TestCa();
    QSslCertificate _ca;
    QSslCertificate _serverCert;
    QSslKey _serverKey;
    QString _caFile;
};

}  // namespace testing
