/*
 * Builds two environments on demand as function-local statics and hands out whichever one was
 * selected last.
 */
#include "pelm/environments/environment.h"

#include <stdexcept>

namespace pelm {

namespace {
// Not owned: an environment passed to select() must outlive every later env() call, as the statics
// below do.
Environment* g_selected = nullptr;
}

Environment& AppEnv::dev() {
    static Environment environment(QStringLiteral("development"));
    return environment;
}

Environment& AppEnv::uat() {
    static Environment environment(QStringLiteral("uat"));
    return environment;
}

void FlavorConfig::select(Environment& environment) { g_selected = &environment; }

Environment& FlavorConfig::env() {
    if (!g_selected) throw std::runtime_error("Environment not set");
    return *g_selected;
}

void FlavorConfig::reset() { g_selected = nullptr; }

}  // namespace pelm
