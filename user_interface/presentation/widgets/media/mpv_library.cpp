/*
 * Defines the mpv_* functions the app calls and forwards each to the real one in libmpv, which is
 * opened at run time instead of being linked. The first call of a forwarder goes through symbol()
 * to libmpv(), which opens the library once and keeps the handle for the life of the process.
 * MpvLibrary exposes the same loading step and a query that does not trigger it.
 */
#include "user_interface/presentation/widgets/media/mpv_library.h"

#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <QLoggingCategory>

namespace user_interface {

namespace {

Q_LOGGING_CATEGORY(lcMpvLibrary, "pelm.user_interface.video", QtInfoMsg)

void* libmpv() {
    // The static keeps a failure as well: after a null result the library is not tried again and
    // the warning is not repeated.
    static void* const handle = []() -> void* {
        // The versioned names come first, the newer one ahead. RTLD_NOW resolves every function at
        // once, so a library with something missing fails here and the next name is tried, not in
        // the middle of a video.
        for (const char* name : {"libmpv.so.2", "libmpv.so.1", "libmpv.so"}) {
            if (void* h = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return h;
        }
        // dlerror() describes the latest failure, so the log names the reason for the last of the
        // three names.
        const char* why = dlerror();
        qCWarning(lcMpvLibrary) << "libmpv could not be loaded:" << (why ? why : "not found");
        return nullptr;
    }();
    return handle;
}

// Fn comes from the declaration in the mpv headers, so the cast pointer has the signature that
// callers were compiled against.
template <class Fn>
Fn* symbol(const char* name) {
    void* lib = libmpv();
    return lib ? reinterpret_cast<Fn*>(dlsym(lib, name)) : nullptr;
}

}  // namespace

bool MpvLibrary::load() { return libmpv() != nullptr; }

// Does not go through libmpv(), whose first call would load the library. RTLD_NOLOAD gives a
// handle only for a library that is already mapped, whoever loaded it.
bool MpvLibrary::isLoaded() {
    for (const char* name : {"libmpv.so.2", "libmpv.so.1", "libmpv.so"}) {
        if (void* h = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(h);  // NOLOAD took a reference of its own
            return true;
        }
    }
    return false;
}

}  // namespace user_interface

// Each function looks its symbol up once. Without the library, or a symbol it
// lacks, the call does nothing and gives `fallback`.
#define PELM_MPV_FORWARD(ret, name, params, args, fallback)                      \
    extern "C" ret name params {                                                 \
        static auto* const fn = user_interface::symbol<decltype(::name)>(#name); \
        if (!fn) return fallback;                                                \
        return fn args;                                                          \
    }

// The fallbacks fit the usual checks of callers: a null handle from mpv_create(), and
// MPV_ERROR_UNINITIALIZED, which is negative and so caught by `< 0`. Void functions leave the last
// argument empty, which turns the macro's line into a plain `return ;`. Another mpv function needs
// its own entry here, with the parameters its header declares.
PELM_MPV_FORWARD(mpv_handle*, mpv_create, (void), (), nullptr)
PELM_MPV_FORWARD(int, mpv_initialize, (mpv_handle * ctx), (ctx), MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(void, mpv_terminate_destroy, (mpv_handle * ctx), (ctx), )
PELM_MPV_FORWARD(const char*, mpv_error_string, (int error), (error), "libmpv missing")
PELM_MPV_FORWARD(int, mpv_set_option_string, (mpv_handle * ctx, const char* name, const char* data),
                 (ctx, name, data), MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(int, mpv_set_property_string,
                 (mpv_handle * ctx, const char* name, const char* data), (ctx, name, data),
                 MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(int, mpv_set_property,
                 (mpv_handle * ctx, const char* name, mpv_format format, void* data),
                 (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(int, mpv_get_property,
                 (mpv_handle * ctx, const char* name, mpv_format format, void* data),
                 (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(int, mpv_command, (mpv_handle * ctx, const char** args), (ctx, args),
                 MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(int, mpv_command_async,
                 (mpv_handle * ctx, uint64_t reply_userdata, const char** args),
                 (ctx, reply_userdata, args), MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(int, mpv_observe_property,
                 (mpv_handle * mpv, uint64_t reply_userdata, const char* name, mpv_format format),
                 (mpv, reply_userdata, name, format), MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(void, mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void* d), void* d),
                 (ctx, cb, d), )
PELM_MPV_FORWARD(mpv_event*, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout),
                 nullptr)
PELM_MPV_FORWARD(int, mpv_render_context_create,
                 (mpv_render_context * *res, mpv_handle* mpv, mpv_render_param* params),
                 (res, mpv, params), MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(void, mpv_render_context_free, (mpv_render_context * ctx), (ctx), )
PELM_MPV_FORWARD(int, mpv_render_context_render,
                 (mpv_render_context * ctx, mpv_render_param* params), (ctx, params),
                 MPV_ERROR_UNINITIALIZED)
PELM_MPV_FORWARD(void, mpv_render_context_set_update_callback,
                 (mpv_render_context * ctx, mpv_render_update_fn callback, void* callback_ctx),
                 (ctx, callback, callback_ctx), )
PELM_MPV_FORWARD(uint64_t, mpv_render_context_update, (mpv_render_context * ctx), (ctx), 0)
