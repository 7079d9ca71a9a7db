/*
 * Opens libcrypto on demand and defines, under OpenSSL's own names, the functions the app calls,
 * which share the one handle kept by libcrypto(). Each definition ends with its result for a
 * library that did not load: null for pointers, an empty string for the certificate folder, and 0
 * for most int functions. X509_verify_cert gives -1 instead, because its 0 means a chain that was
 * checked and rejected. The OPENSSL_sk functions are needed because the typed stack helpers of the
 * OpenSSL headers expand to them.
 */
#include "foundation/openssl/openssl_library.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/stack.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <QByteArray>

#include "foundation/launch/lazy_library.h"

namespace foundation {

namespace {

// Gives the libcrypto handle, or null when the library cannot be opened. Both statics are
// initialized on the first call, in this order, since the handle's initializer reads the name;
// other threads calling meanwhile wait for it. A null handle is kept like any other, so a failed
// load is not tried again in this process.
void* libcrypto() {
    // The library of the headers built against (libcrypto.so.3 for OpenSSL 3).
    static const QByteArray name = "libcrypto.so." + QByteArray::number(OPENSSL_SHLIB_VERSION);
    // The file name carries the ABI number of the headers in use, as functions and types may
    // differ between major versions. No unversioned name is given as a second choice, so a system
    // with only another major version gets null here.
    static void* const handle = openLazyLibrary({name.constData()}, "The crypto library");
    return handle;
}

}  // namespace

// Later calls only compare the stored handle with null, so this also serves as a cheap test for
// whether the library is there.
bool OpenSslLibrary::load() { return libcrypto() != nullptr; }

}  // namespace foundation

// Decryption.
PELM_LAZY_FUNCTION(foundation::libcrypto, EVP_CIPHER_CTX*, EVP_CIPHER_CTX_new, (void), (), nullptr)
PELM_LAZY_FUNCTION(foundation::libcrypto, void, EVP_CIPHER_CTX_free, (EVP_CIPHER_CTX * ctx),
                   (ctx), )
PELM_LAZY_FUNCTION(foundation::libcrypto, const EVP_CIPHER*, EVP_aes_256_cbc, (void), (), nullptr)
PELM_LAZY_FUNCTION(foundation::libcrypto, int, EVP_DecryptInit_ex,
                   (EVP_CIPHER_CTX * ctx, const EVP_CIPHER* cipher, ENGINE* impl,
                    const unsigned char* key, const unsigned char* iv),
                   (ctx, cipher, impl, key, iv), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, int, EVP_CIPHER_CTX_set_padding,
                   (EVP_CIPHER_CTX * c, int pad), (c, pad), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, int, EVP_DecryptUpdate,
                   (EVP_CIPHER_CTX * ctx, unsigned char* out, int* outl, const unsigned char* in,
                    int inl),
                   (ctx, out, outl, in, inl), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, int, EVP_DecryptFinal_ex,
                   (EVP_CIPHER_CTX * ctx, unsigned char* outm, int* outl), (ctx, outm, outl), 0)

// Certificates and their chains.
PELM_LAZY_FUNCTION(foundation::libcrypto, X509*, d2i_X509,
                   (X509 * *a, const unsigned char** in, long len), (a, in, len), nullptr)
PELM_LAZY_FUNCTION(foundation::libcrypto, void, X509_free, (X509 * a), (a), )
PELM_LAZY_FUNCTION(foundation::libcrypto, X509_STORE*, X509_STORE_new, (void), (), nullptr)
PELM_LAZY_FUNCTION(foundation::libcrypto, void, X509_STORE_free, (X509_STORE * v), (v), )
PELM_LAZY_FUNCTION(foundation::libcrypto, int, X509_STORE_add_cert, (X509_STORE * xs, X509* x),
                   (xs, x), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, X509_STORE_CTX*, X509_STORE_CTX_new, (void), (), nullptr)
PELM_LAZY_FUNCTION(foundation::libcrypto, void, X509_STORE_CTX_free, (X509_STORE_CTX * ctx),
                   (ctx), )
PELM_LAZY_FUNCTION(foundation::libcrypto, int, X509_STORE_CTX_init,
                   (X509_STORE_CTX * ctx, X509_STORE* trust_store, X509* target,
                    STACK_OF(X509) * untrusted),
                   (ctx, trust_store, target, untrusted), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, X509_VERIFY_PARAM*, X509_STORE_CTX_get0_param,
                   (const X509_STORE_CTX* ctx), (ctx), nullptr)
PELM_LAZY_FUNCTION(foundation::libcrypto, int, X509_VERIFY_PARAM_set_purpose,
                   (X509_VERIFY_PARAM * param, int purpose), (param, purpose), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, void, X509_VERIFY_PARAM_set_hostflags,
                   (X509_VERIFY_PARAM * param, unsigned int flags), (param, flags), )
PELM_LAZY_FUNCTION(foundation::libcrypto, int, X509_VERIFY_PARAM_set1_host,
                   (X509_VERIFY_PARAM * param, const char* name, size_t namelen),
                   (param, name, namelen), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, int, X509_VERIFY_PARAM_set1_ip_asc,
                   (X509_VERIFY_PARAM * param, const char* ipasc), (param, ipasc), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, int, X509_verify_cert, (X509_STORE_CTX * ctx), (ctx), -1)
PELM_LAZY_FUNCTION(foundation::libcrypto, const char*, X509_get_default_cert_dir, (void), (), "")
PELM_LAZY_FUNCTION(foundation::libcrypto, OPENSSL_STACK*, OPENSSL_sk_new_null, (void), (), nullptr)
PELM_LAZY_FUNCTION(foundation::libcrypto, int, OPENSSL_sk_push,
                   (OPENSSL_STACK * st, const void* data), (st, data), 0)
PELM_LAZY_FUNCTION(foundation::libcrypto, void, OPENSSL_sk_pop_free,
                   (OPENSSL_STACK * st, void (*func)(void*)), (st, func), )
