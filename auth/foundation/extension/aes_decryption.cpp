#include "auth/foundation/extension/aes_decryption.h"

#include <openssl/evp.h>

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringDecoder>
#include <memory>

namespace auth {

using Reason = ProvisioningError::Reason;

AESDecryption::AESDecryption(QByteArray key, QByteArray iv)
    : _key(std::move(key)), _iv(std::move(iv)) {
    if (_key.size() != 32 || _iv.size() != 16)
        throw ProvisioningError(Reason::badKey,
                                "the provisioning key must be 32 bytes and the IV 16");
}

std::optional<QByteArray> AESDecryption::settingBytes(const QString& text, int size) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (text.size() == 2 * size && hex.match(text).hasMatch())
        return QByteArray::fromHex(text.toLatin1());
    if (text.size() == size) {
        for (QChar c : text) {
            if (c.unicode() < 0x20 || c.unicode() > 0x7E) return std::nullopt;
        }
        return text.toLatin1();
    }
    return std::nullopt;
}

AESDecryption AESDecryption::fromBuildSettings() {
    const auto key = settingBytes(QStringLiteral(PELM_PROVISION_AES_KEY), 32);
    const auto iv = settingBytes(QStringLiteral(PELM_PROVISION_AES_IV), 16);
    if (!key || !iv) throw ProvisioningError(Reason::badKey, "this build has no provisioning key");
    return AESDecryption(*key, *iv);
}

QByteArray AESDecryption::removePadding(const QByteArray& bytes) {
    if (bytes.isEmpty()) throw ProvisioningError(Reason::badPadding, "no padding");
    const int n = static_cast<unsigned char>(bytes.back());
    if (n < 1 || n > 16 || n > bytes.size())
        throw ProvisioningError(Reason::badPadding, "bad padding length");
    for (qsizetype i = bytes.size() - n; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) != n)
            throw ProvisioningError(Reason::badPadding, "bad padding bytes");
    }
    return bytes.left(bytes.size() - n);
}

QByteArray AESDecryption::decryptBytes(const QByteArray& cipher) const {
    if (cipher.isEmpty() || cipher.size() % 16 != 0)
        throw ProvisioningError(Reason::badLength, "the payload is not whole AES blocks");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(_key.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(_iv.constData());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv) != 1)
        throw ProvisioningError(Reason::badKey, "cannot set up AES");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);  // checked below, strictly
    QByteArray out(cipher.size(), Qt::Uninitialized);
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                          reinterpret_cast<const unsigned char*>(cipher.constData()),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written,
                            &last) != 1)
        throw ProvisioningError(Reason::badLength, "AES decryption failed");
    out.resize(written + last);
    return removePadding(out);
}

QString AESDecryption::decryptAES(const QString& text) const {
    const auto decoded = QByteArray::fromBase64Encoding(
        text.trimmed().toLatin1(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.trimmed().isEmpty())
        throw ProvisioningError(Reason::badBase64, "the payload is not base64");
    const QByteArray plain = decryptBytes(*decoded);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = utf8.decode(plain);
    if (utf8.hasError()) throw ProvisioningError(Reason::badUtf8, "the payload is not UTF-8");
    return result;
}

bool isBareHostAndPort(const QString& text) {
    // host: a DNS name or an IPv4 address, or an IPv6 address in brackets; then an
    // optional port of 1 to 65535. Nothing else: no scheme, user, path or query.
    static const QRegularExpression form(
        QStringLiteral("^(?:(?<name>[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9]("
                       "?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)"
                       "|\\[(?<v6>[0-9A-Fa-f:.]+)\\])(?::(?<port>[0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return false;
    if (!m.captured(QStringLiteral("v6")).isEmpty() &&
        QHostAddress(m.captured(QStringLiteral("v6"))).protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    const QString port = m.captured(QStringLiteral("port"));
    if (!port.isEmpty()) {
        const int p = port.toInt();
        if (p < 1 || p > 65535) return false;
    }
    return true;
}

bool isServerDomain(const QString& text) {
    // host[:port], then path segments as the base address takes them
    // ("https://" + domain + "/apiv2"): unreserved characters, a few delimiters and
    // percent escapes; no "." or ".." segment, no query, fragment or user.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (!isBareHostAndPort(slash < 0 ? text : text.left(slash))) return false;
    if (slash < 0) return true;
    static const QRegularExpression segment(
        QStringLiteral("^(?:[A-Za-z0-9._~!$&'()*+,;=:@-]|%[0-9A-Fa-f]{2})*$"));
    const QStringList segments = text.mid(slash + 1).split(QLatin1Char('/'));
    for (const QString& s : segments) {
        if (s == QLatin1String(".") || s == QLatin1String("..")) return false;
        if (!segment.match(s).hasMatch()) return false;
    }
    return true;
}

std::optional<QString> normalizeProvisionDomain(const QString& domain) {
    if (domain.isEmpty()) return std::nullopt;
    QString d = domain;
    if (d.startsWith(QLatin1String("https://"))) d = d.mid(8);
    if (d.endsWith(QLatin1Char('/'))) d.chop(1);
    if (!isServerDomain(d))
        throw ProvisioningError(Reason::badDomain,
                                "the provisioned domain is not a server address");
    return d;
}

}  // namespace auth
