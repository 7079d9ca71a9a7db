/*
 * Returns the process-wide configuration; the bundle id and STUN server are build macros, and
 * compilation stops when either is missing.
 */
#include "core/config/env.h"

#ifndef PELM_APP_BUNDLE_ID
#error "PELM_APP_BUNDLE_ID must be set by the build"
#endif
#ifndef PELM_STUN_SERVER
#error "PELM_STUN_SERVER must be set by the build"
#endif

namespace core {

QString Env::apiVersion() { return QStringLiteral("apiv2"); }

QString Env::appBundleId() { return QStringLiteral(PELM_APP_BUNDLE_ID); }

QString Env::stunServer() { return QStringLiteral(PELM_STUN_SERVER); }

}  // namespace core
