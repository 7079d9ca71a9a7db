/*
 * Decrypts provisioning payloads built on the spot and checks either the resulting text or the
 * exact reason for refusal, then covers how key settings are read and how a domain is normalized
 * before it is stored. Padding is added here by hand with pkcs7, which is what allows payloads
 * with broken padding to be made. The refusal and domain slots run once per row of their _data
 * functions.
 */
#include <QtTest>

#include "auth/foundation/extension/aes_decryption.h"
#include "testing/cipher_support.h"

using namespace auth;
using Reason = ProvisioningError::Reason;

namespace {
const QByteArray kKey = "t3st-only-key-0123456789abcdefgh";  // 32 bytes, this test's own
const QByteArray kIv = "t3st-only-iv-012";                   // 16 bytes

// The caller must supply whole blocks of 16 bytes, either through pkcs7 or by building exactly 16
// bytes.
QByteArray encryptRaw(const QByteArray& plain) { return encryptForTest(kKey, kIv, plain, false); }

// The pad length n is between 1 and 16 and is also the value of each added byte. 13 bytes get
// three bytes of value 3, and 16 bytes get a further block of value 16, so the last byte can tell
// how much to strip.
QByteArray pkcs7(QByteArray plain) {
    const int n = 16 - int(plain.size() % 16);
    plain.append(QByteArray(n, char(n)));
    return plain;
}
}  // namespace

// Lets Reason be carried in a QVariant, as a test data column needs. The macro belongs at global
// scope, hence the fully qualified name.
Q_DECLARE_METATYPE(auth::ProvisioningError::Reason)

class TestProvisioning : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void decrypts() {
        // The accented letters take several bytes each, so the comparison fails if the decrypted
        // bytes are read as anything but UTF-8.
        const QByteArray json =
            R"({"username":"lan.nguyen","password":"Mật khẩu","full_name":"Nguyễn Thị Lan","domain":"https://crm.hoasen.vn/"})";
        const QString payload = QString::fromLatin1(encryptRaw(pkcs7(json)).toBase64());
        QCOMPARE(AESDecryption(kKey, kIv).decryptAES(payload), QString::fromUtf8(json));
        // A full block of padding (the plain text is a whole number of blocks).
        const QByteArray sixteen = "0123456789abcdef";
        QCOMPARE(AESDecryption(kKey, kIv).decryptAES(
                     QString::fromLatin1(encryptRaw(pkcs7(sixteen)).toBase64())),
                 QString::fromLatin1(sixteen));
    }

    void refusesMalformedPayloads_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<Reason>("reason");
        // 15 bytes, so that one more character completes a block and becomes the byte read as the
        // padding length.
        const QByteArray block = "abcdefghijklmno";
        QTest::newRow("not base64") << "@@not*base64@@" << Reason::badBase64;
        // An empty payload is reported as bad base64, not as a bad length.
        QTest::newRow("empty") << "" << Reason::badBase64;
        // Valid base64, but 40 bytes are two blocks and a half.
        QTest::newRow("40 bytes") << QString::fromLatin1(QByteArray(40, 'x').toBase64())
                                  << Reason::badLength;
        // A padding length of 0 is invalid, because padding is at least one byte even after a full
        // block.
        QTest::newRow("last byte 0")
            << QString::fromLatin1(encryptRaw(block + char(0)).toBase64()) << Reason::badPadding;
        QTest::newRow("last byte beyond a block")
            << QString::fromLatin1(encryptRaw(block + char(17)).toBase64()) << Reason::badPadding;
        // The last byte claims three bytes of padding, but those bytes are 1, 3, 3. A check of the
        // last byte alone would let this through.
        QTest::newRow("padding bytes differ")
            << QString::fromLatin1(
                   encryptRaw(QByteArray("abcdefghijklm") + char(1) + char(3) + char(3)).toBase64())
            << Reason::badPadding;
        // 0xC3 opens a two-byte sequence that 0x28 cannot continue. The padding is right, so the
        // refusal has to come from the text step after decryption.
        QTest::newRow("not utf-8")
            << QString::fromLatin1(encryptRaw(pkcs7(QByteArray("\xC3\x28 invalid"))).toBase64())
            << Reason::badUtf8;
    }
    void refusesMalformedPayloads() {
        QFETCH(QString, payload);
        QFETCH(Reason, reason);
        try {
            AESDecryption(kKey, kIv).decryptAES(payload);
            // Reached only if nothing was thrown. The explicit try is needed to compare the
            // reason, since QVERIFY_THROWS_EXCEPTION checks only the exception's type.
            QFAIL("decrypted a malformed payload");
        } catch (const ProvisioningError& e) {
            QCOMPARE(e.reason(), reason);
        }
    }

    void settings() {
        // The same 32 bytes may be given as 32 plain characters or as 64 hex digits.
        QCOMPARE(AESDecryption::settingBytes(QString::fromLatin1(kKey), 32), std::optional(kKey));
        QCOMPARE(AESDecryption::settingBytes(QString::fromLatin1(kKey.toHex()), 32),
                 std::optional(kKey));
        QCOMPARE(AESDecryption::settingBytes(QStringLiteral("short"), 32), std::nullopt);
        // 16 characters, but each takes two bytes in UTF-8, so a matching character count is not
        // enough.
        QCOMPARE(AESDecryption::settingBytes(QString(16, QChar(0x00E9)), 16), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(ProvisioningError, AESDecryption(QByteArray(31, 'k'), kIv));
    }

    void domains_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");  // "!" for refused, "-" for nothing to store
        QTest::newRow("scheme and slash") << "https://crm.hoasen.vn/"
                                          << "crm.hoasen.vn";
        QTest::newRow("bare host") << "crm.hoasen.vn"
                                   << "crm.hoasen.vn";
        QTest::newRow("host and port") << "127.0.0.1:8443"
                                       << "127.0.0.1:8443";
        QTest::newRow("ipv6") << "https://[::1]:8443"
                              << "[::1]:8443";
        QTest::newRow("empty") << ""
                               << "-";
        // Only one trailing slash is removed, so one of the two remains.
        QTest::newRow("two slashes") << "crm.hoasen.vn//"
                                     << "crm.hoasen.vn/";
        // An https scheme is stripped, but a plain http one is refused and not silently dropped.
        QTest::newRow("plain http") << "http://crm.hoasen.vn"
                                    << "!";
        // The path stays part of the stored domain, while the scheme and the final slash go.
        QTest::newRow("path") << "https://crm.hoasen.vn/pelm/"
                              << "crm.hoasen.vn/pelm";
        QTest::newRow("port and path") << "crm.hoasen.vn:8443/pelm/v1"
                                       << "crm.hoasen.vn:8443/pelm/v1";
        QTest::newRow("dot segment") << "crm.hoasen.vn/../admin"
                                     << "!";
        QTest::newRow("fragment") << "crm.hoasen.vn/pelm#x"
                                  << "!";
        QTest::newRow("backslash") << "crm.hoasen.vn\\pelm"
                                   << "!";
        // In a URL the text before "@" is user info and the host would be what follows it.
        QTest::newRow("user info") << "admin@evil.vn"
                                   << "!";
        QTest::newRow("query") << "crm.hoasen.vn?x=1"
                               << "!";
        QTest::newRow("space") << "crm hoasen.vn"
                               << "!";
        // Port numbers end at 65535.
        QTest::newRow("port out of range") << "crm.hoasen.vn:70000"
                                           << "!";
        // Differs from the empty input above: a scheme with no host is an error, while empty input
        // means there is nothing to store.
        QTest::newRow("scheme only") << "https://"
                                     << "!";
    }
    void domains() {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        // Turns the markers of the data table into the three outcomes: an exception, an empty
        // optional, or the normalized text.
        if (stored == QLatin1String("!")) {
            QVERIFY_THROWS_EXCEPTION(ProvisioningError, normalizeProvisionDomain(given));
        } else if (stored == QLatin1String("-")) {
            QCOMPARE(normalizeProvisionDomain(given), std::nullopt);
        } else {
            QCOMPARE(normalizeProvisionDomain(given), std::optional(stored));
        }
    }
};

QTEST_GUILESS_MAIN(TestProvisioning)
#include "tst_provisioning.moc"
