/*
 * Encrypts one buffer in a single OpenSSL pass; key must hold 32 bytes and iv 16, because only
 * their pointers are handed over.
 */
#include "testing/cipher_support.h"

#include <openssl/evp.h>

#include <memory>

QByteArray encryptForTest(const QByteArray& key, const QByteArray& iv, const QByteArray& plain,
                          bool pad) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.constData()),
                       reinterpret_cast<const unsigned char*>(iv.constData()));
    EVP_CIPHER_CTX_set_padding(ctx.get(), pad ? 1 : 0);
    // Padding adds 1 to 16 bytes, so 32 spare bytes suffice: 16 bytes of input become 32 with
    // padding. The final resize trims the unused rest.
    QByteArray out(plain.size() + 32, Qt::Uninitialized);
    int n = 0, m = 0;
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size()));
    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &m);
    out.resize(n + m);
    return out;
}
