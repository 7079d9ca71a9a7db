#pragma once

#include <cstdio>

// The engine's diagnostics go to stderr, which the app forwards to its debug
// output. Never pass passwords, keys, numbers or SIP messages to it.
#define ENGINE_LOG(...)                             \
    do {                                            \
        std::fprintf(stderr, "pelm-voip-engine: "); \
        std::fprintf(stderr, __VA_ARGS__);          \
        std::fprintf(stderr, "\n");                 \
    } while (0)
