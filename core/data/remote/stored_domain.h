#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace core {

// The server domain the session store keeps (SessionStore::serverDomain), or
// nothing before the first sign-in and after sign-out. The core repositories
// read it for every request, so a new sign-in never sends its token to an old host.
std::optional<QString> storedDomain();

// "https://" + domain + "/apiv2".
QString apiBaseFor(const QString& domain);

// Where a repository takes the domain from; storedDomain() in the app.
using DomainSource = std::function<std::optional<QString>()>;

}  // namespace core
