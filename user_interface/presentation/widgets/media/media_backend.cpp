#include "user_interface/presentation/widgets/media/media_backend.h"

#include "foundation/launch/lazy_module.h"
#include "foundation/net/tls_trust.h"
#include "user_interface/presentation/widgets/media/ca_bundle.h"

namespace user_interface {

namespace {
foundation::LazyModule& mediaModule() {
    static foundation::LazyModule module(QStringLiteral("libpelm_media.so"));
    return module;
}
}  // namespace

MediaBackend* mediaBackend() {
    MediaBackend* backend = mediaModule().get<MediaBackend>();
    // The installation's extra authorities reach the module's network sources too (the
    // system's alone are its libraries' own), again when the setting names others.
    static QList<QSslCertificate> trusted;
    if (backend) {
        const QList<QSslCertificate> extra = foundation::net::TlsTrust::extraCertificates();
        if (!extra.isEmpty() && extra != trusted) {
            trusted = extra;
            backend->trustAuthorities(mediaCaBundle());
        }
    }
    return backend;
}

bool mediaBackendLoaded() { return mediaModule().isLoaded(); }

}  // namespace user_interface
