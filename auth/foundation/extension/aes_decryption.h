#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

namespace auth {

// Why a provisioning payload or its settings were refused.
class ProvisioningError : public std::runtime_error {
  public:
    enum class Reason { badKey, badBase64, badLength, badPadding, badUtf8, badDomain };
    ProvisioningError(Reason reason, const char* what)
        : std::runtime_error(what), _reason(reason) {}
    Reason reason() const { return _reason; }

  private:
    Reason _reason;
};

// Decrypts provisioning payloads: standard base64 of AES-256-CBC ciphertext with
// PKCS#7 padding, holding UTF-8 text. The key and the IV are build settings
// (PELM_PROVISION_AES_KEY, PELM_PROVISION_AES_IV), never part of the source.
class AESDecryption {
  public:
    // `key` 32 bytes, `iv` 16 bytes; throws ProvisioningError(badKey) otherwise.
    AESDecryption(QByteArray key, QByteArray iv);

    // The build's settings; throws ProvisioningError(badKey) when they are not set.
    static AESDecryption fromBuildSettings();
    // A setting's bytes: 2*size hexadecimal digits, or `size` printable ASCII
    // characters taken as they are; nothing for any other text.
    static std::optional<QByteArray> settingBytes(const QString& text, int size);

    QString decryptAES(const QString& text) const;
    QByteArray decryptBytes(const QByteArray& cipher) const;
    // Strict PKCS#7: the last byte n is 1 to 16, at most the length, and the last
    // n bytes all equal n.
    static QByteArray removePadding(const QByteArray& bytes);

  private:
    QByteArray _key;
    QByteArray _iv;
};

// The account's domain as the session store keeps it: "https://" and one trailing
// "/" dropped. Nothing when it is empty (nothing to store). Throws
// ProvisioningError(badDomain) unless the result is a server address as the base
// address takes it: host[:port] and an optional path.
std::optional<QString> normalizeProvisionDomain(const QString& domain);
bool isBareHostAndPort(const QString& text);
bool isServerDomain(const QString& text);

}  // namespace auth
