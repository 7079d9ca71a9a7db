#pragma once

// A C library the app opens the first time one of its functions is called, not at start
// (the first window has no use for it). The functions the app calls are defined in the
// app (PELM_LAZY_FUNCTION below) and reach the library once it is open; without it they
// fail as the library reports a failure. Each library of the app that defines them has
// its own copy, seen by nothing outside it, so the real library's callers elsewhere (Qt,
// the tests) are never routed through them.
//
//     void* libfoo() {
//         static void* const handle = foundation::openLazyLibrary({"libfoo.so.1"}, "foo");
//         return handle;
//     }
//     PELM_LAZY_FUNCTION(libfoo, int, foo_open, (const char* name), (name), -1)

#include <dlfcn.h>

#include <initializer_list>

#include "foundation/log/categories.h"

namespace foundation {

// The first of `names` that loads; null, with a warning naming `what`, when none does.
inline void* openLazyLibrary(std::initializer_list<const char*> names, const char* what) {
    for (const char* name : names)
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return handle;
    const char* why = dlerror();
    qCWarning(lcFoundation) << what << "could not be loaded:" << (why ? why : "not found");
    return nullptr;
}

}  // namespace foundation

// Defines the C function `name`, declared by its library's header, on the library that
// `library()` opens: its symbol is looked up once; without the library or the symbol the
// call does nothing and gives `fallback`.
#define PELM_LAZY_FUNCTION(library, ret, name, params, args, fallback)              \
    extern "C" __attribute__((visibility("hidden"))) ret name params {              \
        static void* const lib = library();                                         \
        static auto* const fn =                                                     \
            reinterpret_cast<decltype(&::name)>(lib ? dlsym(lib, #name) : nullptr); \
        if (!fn) return fallback;                                                   \
        return fn args;                                                             \
    }
