/*
 * Builds a throwaway certificate authority and a localhost server certificate in memory with
 * OpenSSL, then passes them to Qt as PEM. The constructor drives the helpers in order: CA key,
 * self-signed CA, server key, server certificate signed with the CA key, PEM text, Qt objects, CA
 * file. The OpenSSL objects are freed when it returns, leaving the Qt objects and the file path.
 * One shared authority serves the process, and a foreign one comes from running the same steps
 * again with new keys.
 */
#include "testing/test_ca.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace testing {

namespace {

// One overload for each OpenSSL type, so that Owned calls the matching free function; another type
// held by Owned needs its own overload here.
struct Deleter {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Deleter>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

Owned<EVP_PKEY> makeKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "EC key generation failed");
    return Owned<EVP_PKEY>(key);
}

// The value parser reads both certificates: "hash" is computed from the public key of cert, and
// "keyid" is taken from the subject key identifier of issuer. Both must be in place before the
// call.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "certificate extension failed");
    // X509_add_ext stores a copy, so ext still belongs to this function and is freed next; -1
    // appends it.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// With a null issuer the certificate names itself as issuer, and with a null issuerKey it is
// signed with its own key.
Owned<X509> makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                     bool isCa) {
    Owned<X509> cert(X509_new());
    // Versions count from 0, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("PELM test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* issuerCert = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuerCert));
    if (isCa) {
        addExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert.get(), issuerCert, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), issuerCert, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), issuerCert, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), issuerCert, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        addExtension(cert.get(), issuerCert, NID_authority_key_identifier, "keyid");
    }
    // The signature covers the names, dates, key and extensions, so signing comes after all of
    // them are set.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing failed");
    return cert;
}

QByteArray certPem(X509* cert) {
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char* data = nullptr;
    // data points into the buffer of the BIO; the QByteArray copies the bytes before the BIO is
    // freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

QByteArray keyPem(EVP_PKEY* key) {
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

QTemporaryDir& caFolder() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pelm-test-ca-XXXXXX"));
    return dir;
}

}  // namespace

TestCa::TestCa() {
    Owned<EVP_PKEY> caKey = makeKey();
    Owned<X509> ca = makeCert(caKey.get(), "PELM test CA", nullptr, nullptr, true);
    Owned<EVP_PKEY> serverKey = makeKey();
    Owned<X509> server = makeCert(serverKey.get(), "localhost", ca.get(), caKey.get(), false);
    const QByteArray caPem = certPem(ca.get());
    _ca = QSslCertificate(caPem, QSsl::Pem);
    _serverCert = QSslCertificate(certPem(server.get()), QSsl::Pem);
    _serverKey = QSslKey(keyPem(serverKey.get()), QSsl::Ec, QSsl::Pem);
    check(!_ca.isNull() && !_serverCert.isNull() && !_serverKey.isNull(),
          "Qt cannot read the test certificates");

    // Numbers the files ca-0.pem, ca-1.pem and so on, so a foreign CA does not overwrite the
    // shared one.
    static int counter = 0;
    _caFile = caFolder().filePath(QStringLiteral("ca-%1.pem").arg(counter++));
    QFile file(_caFile);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the test CA file");
    file.write(caPem);
}

const TestCa& TestCa::instance() {
    static const TestCa ca;
    return ca;
}

// Its CA has the same subject name as the shared one but another key, so signatures do not verify
// across the two.
TestCa TestCa::makeForeign() { return TestCa(); }

void TestCa::trust() { qputenv("PELM_EXTRA_CA_FILE", QFile::encodeName(instance().caFilePath())); }

}  // namespace testing
