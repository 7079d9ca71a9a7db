/*
 * Looks up the stored server domain afresh on each call and joins a domain with the API version.
 */
#include "core/data/remote/stored_domain.h"

#include "core/config/env.h"
#include "core/data/local/session_store.h"

namespace core {

std::optional<QString> storedDomain() { return SessionStore().serverDomain(); }

QString apiBaseFor(const QString& domain) {
    return QStringLiteral("https://") + domain + QLatin1Char('/') + Env::apiVersion();
}

}  // namespace core
