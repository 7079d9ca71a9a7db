#include "user_interface/presentation/widgets/media/media_backend.h"

#include "foundation/launch/lazy_module.h"

namespace user_interface {

namespace {
foundation::LazyModule& mediaModule() {
    static foundation::LazyModule module(QStringLiteral("libpelm_media.so"));
    return module;
}
}  // namespace

MediaBackend* mediaBackend() { return mediaModule().get<MediaBackend>(); }

bool mediaBackendLoaded() { return mediaModule().isLoaded(); }

}  // namespace user_interface
