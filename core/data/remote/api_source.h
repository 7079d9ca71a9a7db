#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/data/remote/stored_domain.h"

namespace foundation::net {
class HttpClient;
}

namespace core {

// Thrown by the repositories whose failures are not mapped when no server domain
// is stored: nothing is sent.
class NoServerDomain : public std::runtime_error {
  public:
    NoServerDomain() : std::runtime_error("no server domain is stored") {}
};

// What a core repository sends its requests through: the shared HTTP client (its
// interceptor adds the credentials) and the source of the server domain, read
// again for every request.
struct ApiSource {
    std::shared_ptr<foundation::net::HttpClient> http;
    DomainSource domain = storedDomain;

    // The shared HTTP client of the service locator (none while it is not registered).
    static ApiSource fromLocator();

    // "https://" + the domain stored now + "/apiv2", or nothing when no domain is stored.
    std::optional<QString> base() const {
        const auto d = domain ? domain() : std::nullopt;
        if (!d || d->isEmpty()) return std::nullopt;
        return apiBaseFor(*d);
    }

    // A REST client on base(); NoServerDomain when no domain is stored (or there is
    // no HTTP client), before anything is sent.
    template <class Client>
    Client client() const {
        const auto b = base();
        if (!b || !http) throw NoServerDomain();
        return Client(http, *b);
    }
};

}  // namespace core
